// The diet projection and the diet plan through the window: every drawing of
// the projection chart refills the plan and writes the weight after the diet.
#include "app/tabs/DietPlanModel.h"
#include "widgets/PaintBox.h"
#include "support/ProgramFixture.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeView>

using welmora::DietPlanModel;
using welmora::NumericField;
using welmora::TMainForm;
using welmora::test::ProgramFixture;

namespace {

// A negative row counts from the end: with 31 rows, -1 becomes 31 - 1 = 30, the last day. Going
// through cellText compares the text the plan displays, rounding and decimal comma included,
// rather than the raw doubles.
QString cell(TMainForm& w, int row, int column) {
    const auto& rows = w.dietPlanRows();
    return DietPlanModel::cellText(rows.at(size_t(row < 0 ? int(rows.size()) + row : row)), column);
}

} // namespace

// Each test builds its own program, so it starts from the same inputs: 77 kg, 30 days and a fixed
// intake of 1000 kcal. Changes made in one test do not carry over to the next.
class TestProjection : public QObject {
    Q_OBJECT
private slots:
    void defaultDiet() {
        ProgramFixture fx;
        TMainForm& w = fx.w;
        welmora::test::WindowAccess& ui = fx.ui;
        // A diet of n days has n + 1 rows, numbered 0 to n, so 30 days give 31.
        QCOMPARE(w.dietPlanRows().size(), size_t(31));
        QCOMPARE(cell(w, 0, 0), QStringLiteral("0"));
        // Row 0 already carries one day's change. The need at 77 kg is 2107.7 kcal, so the weight
        // falls by (2107.7 - 1000) / 7000 = 0.158 kg to 76.84.
        QCOMPARE(cell(w, 0, 1), QStringLiteral("76,84"));
        QCOMPARE(cell(w, 0, 2), QStringLiteral("1000"));
        QCOMPARE(cell(w, -1, 0), QStringLiteral("30"));
        QCOMPARE(cell(w, -1, 1), QStringLiteral("72,24"));
        QCOMPARE(cell(w, -1, 2), QStringLiteral("1000"));
        QCOMPARE(fx.text(ui.GewichtZielEd), cell(w, -1, 1));
        // The list view shows the model's texts.
        const QModelIndex last = ui.ListView1->model()->index(30, 1);
        QCOMPARE(last.data().toString(), QStringLiteral("72,24"));
        QCOMPARE(ui.ListView1->model()->headerData(2, Qt::Horizontal).toString(),
                 QStringLiteral("Kalorien"));
    }

    void deficitMode() {
        ProgramFixture fx;
        TMainForm& w = fx.w;
        welmora::test::WindowAccess& ui = fx.ui;
        ui.KaloDefCheck->setChecked(true);
        // At the initial deficit of 20 % the day falls short by 0.2 * 2107.7 = 421.5 kcal, and 77
        // - 421.5 / 7000 = 76.94.
        QCOMPARE(cell(w, 0, 1), QStringLiteral("76,94"));
        QCOMPARE(cell(w, -1, 1), QStringLiteral("75,14"));
        QCOMPARE(fx.text(ui.GewichtZielEd), QStringLiteral("75,14"));
        // 80 % of the need at each row's own weight, falling from row to row.
        const auto& rows = w.dietPlanRows();
        for (size_t i = 0; i < rows.size(); ++i)
            QCOMPARE(rows[i].intake, 80 * ui.GetKal(rows[i].weight) / 100);
        QVERIFY(rows.front().intake > rows.back().intake);
        // The field of the other mode has no effect.
        ui.ZufuhrEd->setValue(3000);
        QCOMPARE(cell(w, -1, 1), QStringLiteral("75,14"));
        // Going back to the fixed intake picks up the 3000 entered while the other mode was
        // active. That is above the need of about 2108 kcal, so the weight now rises past 77.
        ui.FixedKaloCheck->setChecked(true);
        QVERIFY(w.dietPlanRows().back().weight > 77);
    }

    void deficitExtremes() {
        ProgramFixture fx;
        TMainForm& w = fx.w;
        welmora::test::WindowAccess& ui = fx.ui;
        ui.KaloDefCheck->setChecked(true);
        // Without a deficit the intake equals the need, so the daily change is exactly zero and
        // the weight can be compared with 77.0 in every row.
        ui.KaloDefPro->setValue(0);
        for (const auto& row : w.dietPlanRows()) {
            QCOMPARE(row.weight, 77.0);
            QCOMPARE(DietPlanModel::cellText(row, 2),
                     QStringLiteral("2108")); // GetKal(77) = 2107.7
        }
        ui.KaloDefPro->setValue(100);
        for (const auto& row : w.dietPlanRows())
            QCOMPARE(DietPlanModel::cellText(row, 2), QStringLiteral("0"));
        // Each day falls by that day's need / 7000.
        QCOMPARE(w.dietPlanRows().front().weight, 77 - ui.GetKal(77) / 7000);
    }

    // Qt Test pairs this with dayCounts by the _data suffix and runs that test once per row, with
    // the typed text and the row count it must produce.
    void dayCounts_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("rows");
        QTest::newRow("1 day") << "1" << 2;
        QTest::newRow("0 while typing") << "0" << 1;
        QTest::newRow("30000 days") << "30000" << 30001;
        QTest::newRow("30001 while typing") << "30001" << 30002;
    }
    void dayCounts() {
        QFETCH(QString, typed);
        QFETCH(int, rows);
        ProgramFixture fx;
        // The text is typed instead of set, so that values passing through the field during
        // editing reach the plan too: 0 leaves the single row 0, and 30001 gives 30002 rows.
        ProgramFixture::type(fx.ui.TageEd, typed);
        QCOMPARE(int(fx.w.dietPlanRows().size()), rows);
        QCOMPARE(cell(fx.w, -1, 0), QString::number(rows - 1));
        // The weight after the diet, clamped by its field (long diets at
        // 1000 kcal end below 4 kg).
        const double last = fx.w.dietPlanRows().back().weight;
        QCOMPARE(fx.ui.GewichtZielEd->value(),
                 std::round(std::clamp(last, 4.0, 1000.0) * 100) / 100);
    }

    void intakeAboveNeedRisesTowardsBalance() {
        ProgramFixture fx;
        TMainForm& w = fx.w;
        welmora::test::WindowAccess& ui = fx.ui;
        ui.ZufuhrEd->setValue(3000);
        ui.TageEd->setValue(30000);
        // The weight whose need is 3000 kcal: ((0.048 w + 3.653) * 239) * 1.2 = 3000.
        const double balance = (3000 / 1.2 / 239 - 3.653) / 0.048;
        const auto& rows = w.dietPlanRows();
        double previous = 77;
        for (const auto& row : rows) {
            QVERIFY(row.weight >= previous);
            // A day closes only about 0.2 % of the remaining gap (0.048 * 239 * 1.2 / 7000), so
            // the weight approaches the balance without overshooting it. The 1e-9 allows for
            // floating-point rounding.
            QVERIFY(row.weight <= balance + 1e-9);
            previous = row.weight;
        }
        QVERIFY(balance - rows.back().weight < 0.01);
    }

    void weightBelowMinimumShowsRawValueInPlan() {
        ProgramFixture fx;
        TMainForm& w = fx.w;
        welmora::test::WindowAccess& ui = fx.ui;
        ui.ZufuhrEd->setValue(0);
        ui.TageEd->setValue(3000);
        // The plan keeps the unclamped result, while the weight field stops at its minimum of 4.
        // With no intake the balance weight is 3.653 / 0.048 = 76.1 below zero, and 3000 days come
        // close to it.
        QVERIFY(w.dietPlanRows().back().weight < 0);
        QVERIFY(cell(w, -1, 1).startsWith(QLatin1Char('-')));
        QCOMPARE(fx.text(ui.GewichtZielEd), QStringLiteral("4,00"));
        QVERIFY(!ui.Timer1->isActive());
    }

    void everyInputRedraws() {
        welmora::test::ShownProgram fx;
        TMainForm& w = fx.w;
        welmora::test::WindowAccess& ui = fx.ui;
        ui.PageControl1->setCurrentIndex(1);
        QTest::qWait(0);
        // The chart on the screen is handed a new drawing for every input it
        // shows, by its next paint.
        int expected = ui.PaintBox2->drawings();
        // Waits until the drawing count passes the last one seen, then makes the new count the
        // baseline, so the next input has to cause a drawing of its own.
        auto redrawn = [&] {
            QCoreApplication::processEvents();
            if (!QTest::qWaitFor([&] { return ui.PaintBox2->drawings() > expected; }))
                return false;
            expected = ui.PaintBox2->drawings();
            return true;
        };
        auto untouched = [&] {
            QCoreApplication::processEvents();
            return ui.PaintBox2->drawings() == expected;
        };
        ui.ZufuhrEd->setValue(1100);
        QVERIFY(redrawn());
        ui.TageEd->setValue(40);
        QVERIFY(redrawn());
        // The percentage must redraw even though the fixed intake is still the active mode here.
        ui.KaloDefPro->setValue(25);
        QVERIFY(redrawn());
        ui.KaloDefCheck->setChecked(true);
        QVERIFY(redrawn());
        // The deficit mode has to be chosen first. The fixed intake is the initial mode, and
        // checking a button that is already checked signals no change.
        ui.FixedKaloCheck->setChecked(true);
        QVERIFY(redrawn());
        ui.KalorienEd->setValue(1900);
        QVERIFY(redrawn());
        ui.Kalorien2Ed->setValue(2500);
        QVERIFY(redrawn());
        ui.Tat2Check->setChecked(true); // changes the need range
        QVERIFY(redrawn());
        ui.SportCheck->setChecked(true);
        QVERIFY(redrawn());
        ui.PaintBox2MouseMove(200, 50);
        QVERIFY(redrawn());
        QCOMPARE(ui.mousex(), 200);
        QCOMPARE(ui.mousey(), 50);
        // A need-range write that leaves the shown text does not redraw.
        ui.CalcKalo();
        QVERIFY(untouched());
        // A typed basal rate changes the range but not the projection's numbers.
        const QString before = cell(w, -1, 1);
        ProgramFixture::type(ui.GrundEd, QStringLiteral("3000"));
        QVERIFY(redrawn());
        QCOMPARE(cell(w, -1, 1), before);
    }

    void paintShowsAChartImage() {
        ProgramFixture fx;
        // Calling the paint handler directly fills the image without the window being shown.
        fx.ui.PaintBox2Paint();
        const QImage& image = fx.ui.PaintBox2->image();
        QCOMPARE(image.size(), fx.ui.PaintBox2->size());
        QCOMPARE(image.width(), 635);
        // White background, black axis along the bottom margin.
        QCOMPARE(image.pixelColor(5, 5), QColor(Qt::white));
        QCOMPARE(image.pixelColor(100, image.height() - 30), QColor(Qt::black));
    }

    void zeroSizedSurfaceStillProjects() {
        ProgramFixture fx;
        // The plan is refilled by the drawing, so a drawing that gave up on an empty surface would
        // leave the old 31 rows instead of 11.
        fx.ui.PaintBox2->resize(0, 0);
        fx.ui.TageEd->setValue(10);
        QCOMPARE(fx.w.dietPlanRows().size(), size_t(11));
        // A height of 10 is less than the 30 pixels between the axis and the bottom edge, so the
        // chart has no room left, yet the mouse move must still draw and keep the plan.
        fx.ui.PaintBox2->resize(10, 10);
        fx.ui.PaintBox2MouseMove(5, 5);
        QCOMPARE(fx.w.dietPlanRows().size(), size_t(11));
    }
};

WELMORA_TEST_MAIN(TestProjection)
#include "tst_projection.moc"

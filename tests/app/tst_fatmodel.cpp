// The body fat the dynamic model starts from, through the window: FettEd shows
// the model's estimate read-only until "Körperfett gemessen:" is checked, then
// the typed fat starts the projection; the plan list, its CSV and the printout
// have the fat and lean mass under the dynamic model only; the measured fat
// goes into the project file and is a step of the history.
#include "calc/HallModel.h"
#include "files/ProjectFile.h"
#include "support/PdfText.h"
#include "support/ProgramFixture.h"
#include "support/TestMain.h"
#include "text/Format.h"
#include "widgets/DatePicker.h"
#include "widgets/NumericField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>

#include <cmath>

using namespace welmora;
using welmora::test::ShownProgram;

namespace {

struct Window : ShownProgram {
    Window() { showTab(1); }
    template <typename T> T* get(const char* name) {
        T* c = w.findChild<T*>(QLatin1String(name));
        if (!c)
            qFatal("no %s", name);
        return c;
    }
    void showTab(int i) {
        get<QTabWidget>("PageControl1")->setCurrentIndex(i);
        QCoreApplication::processEvents();
    }
    void click(QAbstractButton* b) {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    void chooseModel(int model) { get<QComboBox>("ModellCombo")->setCurrentIndex(model); }
    // Typed into the field and left, as a user does.
    void enter(const char* field, const QString& text) {
        NumericField* f = get<NumericField>(field);
        f->setFocus();
        f->lineEdit()->selectAll();
        QTest::keyClicks(f->lineEdit(), text);
        f->commit();
    }
    QString shown(const char* field) { return get<NumericField>(field)->lineEdit()->text(); }
    QStringList titles() {
        QAbstractItemModel* m = get<QTreeView>("ListView1")->model();
        QStringList out;
        for (int c = 0; c < m->columnCount(); ++c)
            out << m->headerData(c, Qt::Horizontal).toString();
        return out;
    }
    QString cell(int row, int column) {
        QAbstractItemModel* m = get<QTreeView>("ListView1")->model();
        return m->data(m->index(row, column)).toString();
    }
    QStringList csv(const QString& path) {
        bool written = false;
        QMetaObject::invokeMethod(w.findChild<QObject*>(QStringLiteral("TabSheet4")),
                                  "ExportToFile2", Q_RETURN_ARG(bool, written),
                                  Q_ARG(QString, path));
        QFile f(path);
        if (!written || !f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    }
};

// Jackson et al.'s estimate in percent, written out again.
double jackson(bool female, double age, double height, double weight) {
    const double bmi = weight / (height * height);
    return female ? 0.14 * age + 39.96 * std::log(bmi) - 102.01
                  : 0.14 * age + 37.31 * std::log(bmi) - 103.94;
}

// The man of the start values as the model takes him, with a measured fat.
calc::Person man(double fat) {
    calc::Person p;
    p.age = 33;
    p.activityLevel = 0;
    p.measuredFat = fat;
    return p;
}

calc::Diet startDiet() {
    calc::Diet d;
    d.startWeight = 77;
    d.days = 30;
    d.intake = 1000;
    return d;
}

} // namespace

class TestFatModel : public QObject {
    Q_OBJECT
private slots:
    // Unchecked, FettEd is the model's estimate and follows the body; it
    // cannot be typed into.
    void estimateShownReadOnly() {
        Window s;
        auto* check = s.get<QCheckBox>("FettCheck");
        auto* fat = s.get<NumericField>("FettEd");
        QCOMPARE(check->text(), QStringLiteral("Körperfett gemessen:"));
        QVERIFY(!check->isChecked());
        QVERIFY(fat->isReadOnly());
        // Tinted as the computed fields are.
        QCOMPARE(fat->palette().color(QPalette::Base),
                 s.get<NumericField>("GrundEd")->palette().color(QPalette::Base));
        QCOMPARE(s.shown("FettEd"), fmt::fixed(jackson(false, 33, 1.83, 77), 2));
        s.enter("Gewicht2Ed", QStringLiteral("95"));
        QCOMPARE(s.shown("FettEd"), fmt::fixed(jackson(false, 33, 1.83, 95), 2));
        s.click(s.get<QAbstractButton>("FrauCheck"));
        QCOMPARE(s.shown("FettEd"), fmt::fixed(jackson(true, 33, 1.83, 95), 2));
        // Typing into the read-only field changes nothing.
        const QString before = s.shown("FettEd");
        fat->setFocus();
        QTest::keyClicks(fat->lineEdit(), QStringLiteral("4"));
        QCOMPARE(s.shown("FettEd"), before);
        QVERIFY(!s.w.project().diet().fatMeasured);
    }

    // Checked, the field starts from the estimate and takes a typed fat,
    // which starts the dynamic projection; the simple model stays as it was.
    void checkingStartsFromTheMeasuredFat() {
        Window s;
        const std::vector<calc::DietPlanRow> simple = s.w.dietPlanRows();
        s.chooseModel(1);
        const std::vector<calc::DietPlanRow> estimated = s.w.dietPlanRows();
        const double estimate = jackson(false, 33, 1.83, 77);
        QVERIFY(std::fabs(estimated.front().fat - 77 * estimate / 100) < 0.5);

        s.click(s.get<QCheckBox>("FettCheck"));
        QVERIFY(s.get<QCheckBox>("FettCheck")->isChecked());
        QVERIFY(!s.get<NumericField>("FettEd")->isReadOnly());
        QCOMPARE(s.get<NumericField>("FettEd")->palette().color(QPalette::Base),
                 s.get<NumericField>("Gewicht2Ed")->palette().color(QPalette::Base));
        QCOMPARE(s.shown("FettEd"), fmt::fixed(estimate, 2));
        s.enter("FettEd", QStringLiteral("30"));
        QCOMPARE(s.w.project().diet().fatPercent, 30.0);
        const std::vector<calc::DietPlanRow>& rows = s.w.dietPlanRows();
        // About 23 kg of fat after the first day, not the estimate's 13.6.
        QVERIFY(std::fabs(rows.front().fat - 77 * 0.30) < 0.5);
        const calc::HallProjection hall = calc::hallTrajectory(
            calc::EnergyModel::of(man(30)), man(30), 1.83, startDiet());
        QCOMPARE(rows.back().weight, hall.weights.back());
        QCOMPARE(rows.back().fat, hall.fat.back());
        QVERIFY(rows.back().weight != estimated.back().weight);
        QCOMPARE(s.shown("GewichtZielEd"), fmt::fixed(hall.weights.back(), 2));

        // The simple model has no fat: its plan is the one before.
        s.chooseModel(0);
        QCOMPARE(s.w.dietPlanRows().size(), simple.size());
        for (std::size_t d = 0; d < simple.size(); ++d)
            QCOMPARE(s.w.dietPlanRows()[d].weight, simple[d].weight);
    }

    // The columns "Fett" and "Magermasse" under the dynamic model alone, in
    // the list, its CSV and the printout.
    void planColumnsUnderTheDynamicModel() {
        Window s;
        QTemporaryDir dir;
        const QStringList simpleTitles{"Tag Nr", "Gewicht", "Kalorien"};
        QCOMPARE(s.titles(), simpleTitles);
        const QStringList simpleCsv = s.csv(dir.filePath(QStringLiteral("simple.csv")));
        QCOMPARE(simpleCsv[0], QStringLiteral("Tag Nr;Gewicht;Kalorien"));
        QCOMPARE(simpleCsv[1].count(QLatin1Char(';')), 2);

        s.chooseModel(1);
        s.showTab(3);
        QCOMPARE(s.titles(), simpleTitles + QStringList({"Fett", "Magermasse"}));
        const calc::DietPlanRow& row = s.w.dietPlanRows()[5];
        QCOMPARE(s.cell(5, 3), fmt::fixed(row.fat, 2));
        QCOMPARE(s.cell(5, 4), fmt::fixed(row.weight - row.fat, 2));
        // Fat and lean mass make the weight.
        double fat = 0, lean = 0, weight = 0;
        QVERIFY(fmt::parseNumber(s.cell(5, 3), &fat) && fmt::parseNumber(s.cell(5, 4), &lean) &&
                fmt::parseNumber(s.cell(5, 1), &weight));
        QVERIFY(std::fabs(fat + lean - weight) <= 0.011);
        const QStringList csv = s.csv(dir.filePath(QStringLiteral("dynamic.csv")));
        QCOMPARE(csv[0], QStringLiteral("Tag Nr;Gewicht;Kalorien;Fett;Magermasse"));
        QCOMPARE(csv[6], QStringList({QStringLiteral("5"), fmt::fixed(row.weight, 2),
                                      QStringLiteral("1000"), fmt::fixed(row.fat, 2),
                                      fmt::fixed(row.lean, 2)})
                             .join(QLatin1Char(';')));

        // With a date the dated columns come first, the body's after them.
        s.showTab(1);
        s.click(s.get<QCheckBox>("DiaetBeginnCheck"));
        s.showTab(3);
        QCOMPARE(s.titles(), simpleTitles + QStringList({"Datum", "Gewogen", "Differenz", "Fett",
                                                         "Magermasse"}));
        QCOMPARE(s.cell(5, 6), fmt::fixed(row.fat, 2));
        QCOMPARE(s.cell(5, 7), fmt::fixed(row.weight - row.fat, 2));

        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            return;
        auto printed = [&](const QString& name) {
            QPrinter pdf(QPrinter::HighResolution);
            pdf.setOutputFormat(QPrinter::PdfFormat);
            pdf.setOutputFileName(dir.filePath(name));
            s.w.printTo(pdf);
            return test::pdfPages(dir.filePath(name)).join(QLatin1Char('\n'));
        };
        const QString dynamic = printed(QStringLiteral("dynamic.pdf"));
        QVERIFY(dynamic.contains(QStringLiteral("Magermasse")));
        QVERIFY2(dynamic.contains(QRegularExpression(
                     QRegularExpression::escape(fmt::fixed(row.fat, 2)) + QStringLiteral("\\s+") +
                     QRegularExpression::escape(fmt::fixed(row.lean, 2)))),
                 qPrintable(fmt::fixed(row.fat, 2)));
        s.chooseModel(0);
        const QString plain = printed(QStringLiteral("simple.pdf"));
        QVERIFY(!plain.contains(QStringLiteral("Magermasse")));
        QVERIFY(!plain.contains(QRegularExpression(QStringLiteral("\\bFett\\b"))));
    }

    // Saved and opened again; a project without it keeps the classic bytes;
    // checking and typing are steps undone one by one.
    void keptInTheFileAndUndone() {
        QTemporaryDir dir;
        const QString measured = dir.filePath(QStringLiteral("fat.wlm"));
        const QString plain = dir.filePath(QStringLiteral("plain.wlm"));
        {
            Window s;
            QVERIFY(s.w.savefile(plain));
            QCOMPARE(QFileInfo(plain).size(), files::kFileSize);
            s.click(s.get<QCheckBox>("FettCheck"));
            s.enter("FettEd", QStringLiteral("27,35"));
            QVERIFY(s.w.savefile(measured));
            QVERIFY(QFileInfo(measured).size() > files::kFileSize);

            // Undo: the typed fat, then the check; redo brings both back.
            QTest::keyClick(&s.w, Qt::Key_Z, Qt::ControlModifier);
            QVERIFY(s.get<QCheckBox>("FettCheck")->isChecked());
            QCOMPARE(s.shown("FettEd"), fmt::fixed(jackson(false, 33, 1.83, 77), 2));
            QTest::keyClick(&s.w, Qt::Key_Z, Qt::ControlModifier);
            QVERIFY(!s.get<QCheckBox>("FettCheck")->isChecked());
            QVERIFY(s.get<NumericField>("FettEd")->isReadOnly());
            QVERIFY(!s.w.project().diet().fatMeasured);
            QTest::keyClick(&s.w, Qt::Key_Y, Qt::ControlModifier);
            QTest::keyClick(&s.w, Qt::Key_Y, Qt::ControlModifier);
            QCOMPARE(s.shown("FettEd"), QStringLiteral("27,35"));
        }
        Window s;
        s.w.openfile(measured, true);
        QVERIFY(s.get<QCheckBox>("FettCheck")->isChecked());
        QVERIFY(!s.get<NumericField>("FettEd")->isReadOnly());
        QCOMPARE(s.shown("FettEd"), QStringLiteral("27,35"));
        QCOMPARE(s.w.project().diet().fatPercent, 27.35);
        // Saved again, the same bytes.
        const QString again = dir.filePath(QStringLiteral("again.wlm"));
        QVERIFY(s.w.savefile(again));
        QCOMPARE(*files::readWholeFile(again), *files::readWholeFile(measured));
        s.w.openfile(plain, true);
        QVERIFY(!s.get<QCheckBox>("FettCheck")->isChecked());
        QCOMPARE(s.shown("FettEd"), fmt::fixed(jackson(false, 33, 1.83, 77), 2));
        QVERIFY(s.w.savefile(again));
        QCOMPARE(*files::readWholeFile(again), *files::readWholeFile(plain));
    }

    // Checking "Körperfett gemessen" starts from the diary's body fat of the
    // two weeks up to the diet's first day (today undated), the latest of
    // them; older values, or none, leave the estimate.
    void presetFromTheDiary_data() {
        QTest::addColumn<bool>("dated");
        QTest::addColumn<int>("daysBack");
        QTest::addColumn<bool>("preset");
        QTest::newRow("dated, 9 days before") << true << 9 << true;
        QTest::newRow("dated, 14 days before") << true << 14 << true;
        QTest::newRow("dated, 15 days before") << true << 15 << false;
        QTest::newRow("undated, 3 days before today") << false << 3 << true;
        QTest::newRow("undated, 20 days before today") << false << 20 << false;
    }
    void presetFromTheDiary() {
        QFETCH(bool, dated);
        QFETCH(int, daysBack);
        QFETCH(bool, preset);
        Window s;
        const QDate first = dated ? QDate(2027, 3, 1) : QDate::currentDate();
        if (dated) {
            s.click(s.get<QCheckBox>("DiaetBeginnCheck"));
            s.get<DatePicker>("DiaetBeginnPicker")->setDate(first);
        }
        auto day = [](const QDate& d, double fat) {
            return project::DiaryEntry{diary::DiaryGrid::index(d), {0, 80}, fat};
        };
        // An older value too, which the newer one wins over.
        s.w.history().changeDiary([] { return QStringLiteral("Tage"); },
                                  s.w.project().diaryEntryChanges(
                                      {day(first.addDays(-daysBack), 31.5),
                                       day(first.addDays(-daysBack - 5), 27.0)}));
        const QString estimate = s.shown("FettEd");
        s.click(s.get<QCheckBox>("FettCheck"));
        QVERIFY(s.w.project().diet().fatMeasured);
        QCOMPARE(s.shown("FettEd"), preset ? QStringLiteral("31,50") : estimate);
    }
};

WELMORA_TEST_MAIN(TestFatModel)
#include "tst_fatmodel.moc"

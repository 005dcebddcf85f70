// A diet that begins on a date, through the window: the plan list and its
// CSV have the dates, the weighed weights and the difference to the plan; the
// diary tab shows the plan over its chart and says where the trend stands
// against it; both are steps of the history.
#include "app/window/MainForm.h"
#include "support/ProgramFixture.h"
#include "support/TestMain.h"
#include "text/Format.h"
#include "widgets/NumericField.h"
#include "widgets/DatePicker.h"
#include "widgets/PaintBox.h"

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>

#include <cmath>

using namespace welmora;
using welmora::test::ShownProgram;

namespace {

struct Window : ShownProgram {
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
    QString cell(int row, int column) {
        QAbstractItemModel* m = get<QTreeView>("ListView1")->model();
        return m->data(m->index(row, column)).toString();
    }
    // Days of the diary, as a step (the diary's own commands are tested elsewhere).
    void weigh(const QList<QPair<QDate, double>>& days) {
        std::vector<std::pair<int, diary::DiaryDay>> cells;
        for (const auto& [date, kg] : days)
            cells.push_back({diary::DiaryGrid::index(date), {0, kg}});
        w.history().changeDiary([] { return QStringLiteral("Tage"); },
                                w.project().diaryChanges(cells));
    }
};

const QDate kToday = QDate::currentDate();

} // namespace

class TestPlanDates : public QObject {
    Q_OBJECT
private slots:
    void planListHasTheDates() {
        Window s;
        s.showTab(1);
        auto* begin = s.get<QCheckBox>("DiaetBeginnCheck");
        QVERIFY(!begin->isChecked());
        QTreeView* list = s.get<QTreeView>("ListView1");
        QCOMPARE(list->model()->columnCount(), 3);
        s.weigh({{kToday.addDays(1), 76.5}});
        s.click(begin);
        QVERIFY(begin->isChecked());
        // The list, as its tab shows it.
        s.showTab(3);
        QCOMPARE(list->model()->columnCount(), 6);
        QCOMPARE(list->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Datum"));
        // The row of day k holds the weight at its end: the morning after.
        QCOMPARE(s.cell(0, 3), fmt::date(kToday.addDays(1)));
        QCOMPARE(s.cell(5, 3), fmt::date(kToday.addDays(6)));
        QCOMPARE(s.cell(1, 4), QString()); // nothing weighed that morning
        QCOMPARE(s.cell(0, 4), QStringLiteral("76,50"));
        // Day 0's row: 77 + (1000 - 1.2 x (0.048 x 77 + 3.653) x 239) / 7000,
        // 76,8418 kg, planned for tomorrow morning.
        const double planned = 77 + (1000 - 1.2 * (0.048 * 77 + 3.653) * 239) / 7000;
        QVERIFY(std::abs(s.w.dietPlanRows()[0].weight - planned) < 1e-12);
        QCOMPARE(s.cell(0, 5), fmt::fixed(-0.34, 2)); // 76,50 - 76,84, below the plan

        // The CSV has the same columns.
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("plan.csv"));
        bool written = false;
        QVERIFY(QMetaObject::invokeMethod(s.w.findChild<QObject*>(QStringLiteral("TabSheet4")),
                                          "ExportToFile2", Q_RETURN_ARG(bool, written),
                                          Q_ARG(QString, csv)));
        QVERIFY(written);
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        QCOMPARE(lines[0], QStringLiteral("Tag Nr;Gewicht;Kalorien;Datum;Gewogen;Differenz"));
        QVERIFY2(lines[1].startsWith(QStringLiteral("0;")) &&
                     lines[1].contains(QStringLiteral(";%1;76,5").arg(fmt::date(kToday.addDays(1)))),
                 qPrintable(lines[1]));

        // A step like any other.
        QTest::keyClick(s.w.focusWidget() ? s.w.focusWidget() : &s.w, Qt::Key_Z,
                        Qt::ControlModifier);
        QVERIFY(!begin->isChecked());
        QCOMPARE(list->model()->columnCount(), 3);
    }

    void diaryShowsThePlan() {
        Window s;
        s.showTab(1);
        s.click(s.get<QCheckBox>("DiaetBeginnCheck"));
        QList<QPair<QDate, double>> days;
        for (int d = -20; d <= 0; ++d)
            days.append({kToday.addDays(d), 78 - 0.05 * (d + 20)});
        s.weigh(days);
        s.showTab(2);
        auto* show = s.get<QCheckBox>("PlanZeigenCheck");
        QVERIFY(show->isEnabled());
        auto* chart = s.get<PaintBox>("PaintBox3");
        const int drawn = chart->drawings();
        const QImage before = chart->image();
        s.click(show);
        QVERIFY(show->isChecked());
        QVERIFY(chart->drawings() > drawn);
        QVERIFY(chart->image() != before);
        // Today is the diet's first morning: the plan stands at the start
        // weight, 77 kg, and smoothed from this morning on it is 77 too. The
        // trend of 78 - 0,05 kg a day over 21 days lags: 77 + 0,05 x 9 x
        // (1 - 0,9^20) = 77,395 (by the sum of the smoothing's steps), above
        // the plan by more than 0,3 kg.
        const QString label = s.get<QLabel>("TrendLabel")->text();
        QVERIFY2(label.contains(QStringLiteral("Am %1: Trend ").arg(fmt::date(kToday))),
                 qPrintable(label));
        QVERIFY2(label.contains(QStringLiteral("geglätteter Plan 77,00 Kg (Plan 77,00 Kg): ")),
                 qPrintable(label));
        QVERIFY2(label.contains(QStringLiteral("Kg über dem Plan.")), qPrintable(label));

        // Without a date there is no plan to show.
        s.showTab(1);
        s.click(s.get<QCheckBox>("DiaetBeginnCheck"));
        s.showTab(2);
        QVERIFY(!show->isEnabled());
        QVERIFY(!s.get<QLabel>("TrendLabel")->text().contains(QStringLiteral("Plan")));
    }

    // Weighed on every morning of 40 days from the diet's first, at the
    // plan's weight plus an offset: the trend starts at the first weighing,
    // offset and all, and the plan smoothed the same way at the plan's start
    // weight, so the two stay the offset apart; within 0,3 kg that reads as
    // on the plan.
    void trendAgainstThePlan_data() {
        QTest::addColumn<double>("offset");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("on the plan") << 0.0 << QStringLiteral("genau im Plan.");
        QTest::newRow("0,2 kg above") << 0.2 << QStringLiteral("im Plan (0,20 Kg darüber).");
        QTest::newRow("0,3 kg below") << -0.3 << QStringLiteral("im Plan (0,30 Kg darunter).");
        QTest::newRow("0,5 kg above") << 0.5 << QStringLiteral("0,50 Kg über dem Plan.");
        QTest::newRow("0,31 kg below") << -0.31 << QStringLiteral("0,31 Kg unter dem Plan.");
    }
    void trendAgainstThePlan() {
        QFETCH(double, offset);
        QFETCH(QString, verdict);
        Window s;
        s.showTab(1);
        const QDate begin = kToday.addDays(-40);
        s.get<DatePicker>("DiaetBeginnPicker")->setDate(begin);
        s.click(s.get<QCheckBox>("DiaetBeginnCheck"));
        QCOMPARE(s.w.project().diet().begin, begin);
        QList<QPair<QDate, double>> days;
        for (int k = 0; k <= 40; ++k)
            days.append({begin.addDays(k), *s.w.results().plannedWeight(begin.addDays(k)) + offset});
        s.weigh(days);
        s.showTab(2);
        const QString label = s.get<QLabel>("TrendLabel")->text();
        QVERIFY2(label.endsWith(verdict), qPrintable(label));
        QVERIFY2(label.contains(QStringLiteral("Am %1: ").arg(fmt::date(kToday))), qPrintable(label));
    }

    // "Gemessenen Bedarf übernehmen": the need the diary measured scales the
    // formula's for the need range and the plan, says so, and goes back.
    void measuredNeedCorrectsThePlan() {
        Window s;
        QList<QPair<QDate, double>> days;
        std::vector<std::pair<int, diary::DiaryDay>> cells;
        for (int d = -27; d <= 0; ++d)
            cells.push_back({diary::DiaryGrid::index(kToday.addDays(d)), {2500, 80}});
        s.w.history().changeDiary([] { return QStringLiteral("Tage"); },
                                  s.w.project().diaryChanges(cells));
        s.showTab(1);
        auto* button = s.get<QPushButton>("BedarfBtn");
        QCOMPARE(button->text(), QStringLiteral("Gemessenen Bedarf übernehmen"));
        QVERIFY(button->isEnabled());
        const std::optional<diary::TrendStats>& stats = s.w.results().trendStats();
        QVERIFY(stats && stats->need.realNeed);
        // The formula's need at the trend's weight, 80 kg: 1.2 x (0.048 x 80 + 3.653) x 239.
        const double factor = *stats->need.realNeed / (1.2 * (0.048 * 80 + 3.653) * 239);
        const double firstDay = s.w.dietPlanRows().front().weight;
        s.click(button);
        // The change as the field shows it: the formula's lower end 1756 x 1.2
        // = 2107 kcal, now 1756 x 1.2 x factor, in kcal and in percent of 2107.
        const double shownLow = std::nearbyint(1756 * 1.2 * factor);
        const double change = shownLow - 2107;
        QVERIFY(change != 0);
        const QString sign = change > 0 ? QStringLiteral("+") : QStringLiteral("−");
        QCOMPARE(s.get<QLabel>("BedarfLabel")->text(),
                 QStringLiteral("Bedarf an Ihr Tagebuch angepasst: %1%2 kcal (%1%3 %)")
                     .arg(sign, QString::number(std::abs(change)),
                          fmt::fixed(std::abs(change) / 2107 * 100, 1)));
        QCOMPARE(button->text(), QStringLiteral("Formel verwenden"));
        QCOMPARE(s.get<NumericField>("KalorienEd")->value(), std::nearbyint(1756 * 1.2 * factor));
        const double need77 = 1.2 * (0.048 * 77 + 3.653) * 239 * factor;
        QVERIFY(std::abs(s.w.dietPlanRows().front().weight - (77 + (1000 - need77) / 7000)) <
                1e-9);
        QVERIFY(s.w.dietPlanRows().front().weight < firstDay);
        // Back to the formula, by the button and by undo.
        s.click(button);
        QCOMPARE(s.w.dietPlanRows().front().weight, firstDay);
        QVERIFY(s.get<QLabel>("BedarfLabel")->text().isEmpty());
        QTest::keyClick(&s.w, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(button->text(), QStringLiteral("Formel verwenden"));
    }
};

WELMORA_TEST_MAIN(TestPlanDates)
#include "tst_plandates.moc"

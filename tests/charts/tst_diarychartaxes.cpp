// The diary chart's axes and read-out: the value axis's range, ticks and
// labels from the seed and the entered days, weights or calories, the day
// axis's labels for every day count, the pointer's read-out and the zone that
// selects a day; and what must not throw the chart: the calendar walked across
// month, year and leap days, days beyond the diary's grid, huge and not finite
// values, surfaces too small to draw on.
#include "../support/DiaryChartDrawing.h"
#include "ChartTestUtil.h"

#include "text/Format.h"

#include <QtTest>

#include <limits>

using namespace welmora;
using namespace welmora::charts;
using namespace welmora::test;
using namespace charttest;

// Draws the diary chart onto a recording canvas and compares the recorded ticks, texts and lines
// with pixels worked out by hand. A test takes a fresh Fixture, sets its input and entries, draws
// with or without a pointer position, and picks the results out of the recording with helpers such
// as yLabels, xLabels, curveLines and readout. A slot ending in _data supplies the rows for the
// slot of the same name, which runs once per row. The expected pixels rest on a plot 555 wide and
// 234 high, its left edge at x 40 and its day axis at y 274, with 31 days across it unless a test
// changes the span.
class TestDiaryChartAxes : public QObject {
    Q_OBJECT

private slots:
    // The expected texts have decimal commas and German dates, so the locale is fixed here instead
    // of being left to the machine's settings.
    void initTestCase() { fmt::setLocale(QLocale(QLocale::German, QLocale::Germany)); }

    // No entries: the seed 77 / 72.2 is exchanged and widened to 67..82.
    void noEntries() {
        Fixture f;
        const RecordingCanvas rc = f.draw(true, 300);
        const std::vector<Tick> ys = yTicks(rc, kR);
        // 67..82 are 16 whole values, one tick each, 234 / 16 = 14.625 pixels apart.
        QCOMPARE(int(ys.size()), 16);
        QCOMPARE(yLabels(rc, kR), (QStringList{"70", "75", "80"}));
        // A value v lies at 274 - trunc((v - 67) * 14.625): 70 gives 43.875, so y 231; 75 gives
        // 117, so 157; 80 gives 190.125, so 84. The label starts 6 pixels above its tick.
        QCOMPARE(rc.findText("70")->pos, QPoint(18, 231 - 6));
        QCOMPARE(rc.findText("75")->pos, QPoint(18, 157 - 6));
        QCOMPARE(rc.findText("80")->pos, QPoint(18, 84 - 6));
        for (const Tick& t : ys)
            QCOMPARE(t.half, t.pos == 231 || t.pos == 84 ? 5 : t.pos == 157 ? 4 : 2);
        QCOMPARE(xLabels(rc, kAxisY), numbers(0, 30, 5));
        // Day 30 lies at 40 + trunc(30 * 555 / 31) = 577. The two characters are 6 pixels wide
        // each, so starting 6 to the left centres them on the tick.
        QCOMPARE(rc.findText("30")->pos, QPoint(577 - 6, 284));
        QCOMPARE(int(xTicks(rc, kAxisY).size()), 31);
        QVERIFY(curveLines(rc).empty());
        // The pointer at 300 is inside the plot, over day 14, but a day without a value gets no
        // read-out.
        QVERIFY(!readout(rc));
        QCOMPARE(rc.findText(QStringLiteral("Gewicht in Kg"))->pos, QPoint(5, 27));
        QCOMPARE(rc.findText(QStringLiteral("Tage"))->pos, QPoint(595 - 24, 274 - 10 - 13));
    }

    // The pointer selects day trunc((mousex - 40) * 31 / 555): 578 gives 30.05 and 594 gives
    // 30.94, both day 30, while 595 gives exactly 31, past the last day. 577 gives 29.99, so the
    // pixel on which day 30 is drawn still selects day 29.
    void oneEntryHover_data() {
        QTest::addColumn<int>("mousex");
        QTest::addColumn<bool>("shown");
        QTest::newRow("578: day 30") << 578 << true;
        QTest::newRow("594: day 30") << 594 << true;
        QTest::newRow("595: beyond") << 595 << false;
        QTest::newRow("577: day 29, no value") << 577 << false;
    }
    void oneEntryHover() {
        QFETCH(int, mousex);
        QFETCH(bool, shown);
        Fixture f;
        f.enter({{kToday, 76.5}});
        const RecordingCanvas rc = f.draw(true, mousex);
        // 76 / 76 widened to 71..81; one point draws no line, but a mark.
        QCOMPARE(int(yTicks(rc, kR).size()), 11);
        QCOMPARE(yLabels(rc, kR), (QStringList{"75", "80"}));
        // Drawn again without the pointer, because the read-out's guide lines would be counted by
        // curveLines too.
        QVERIFY(curveLines(f.draw()).empty());
        QCOMPARE(int(marks(f.draw()).size()), 1);
        const auto t = readout(rc);
        QCOMPARE(bool(t), shown);
        if (!shown)
            return;
        const QString text = fmt::date(kToday) + QStringLiteral(" - 76,50 Kg");
        QCOMPARE(t->text, text);
        // Started at its point, x 577, the text of 21 characters at 6 pixels each would run to
        // 703. It is moved left to end at the plot's right edge, 595. The value's y is 274 -
        // trunc(5.5 * 234 / 11) = 157, and the text sits 13 pixels above it.
        QCOMPARE(t->pos, QPoint(595 - 6 * int(text.size()), 157 - 13));
        // The guides run from the value axis to the point and from there down to the day axis.
        QVERIFY(rc.hasLine(QPoint(40, 157), QPoint(577, 157), clBlack));
        QVERIFY(rc.hasLine(QPoint(577, 157), QPoint(577, 274), clBlack));
    }

    void calories() {
        Fixture f;
        f.enter({{kToday, 76.5, 1000}});
        f.in.showCalories = true;
        const RecordingCanvas rc = f.draw(true, 580);
        // 77..1000 widened to 72..1005: ny = 934.
        QCOMPARE(yLabels(rc, kR), numbers(200, 1000, 200));
        const std::vector<Tick> ys = yTicks(rc, kR);
        // On this range the ticks stand at the hundreds, 100 to 1000, all of full length, and
        // every second one is labelled.
        QCOMPARE(int(ys.size()), 10);
        for (const Tick& t : ys)
            QCOMPARE(t.half, 5);
        QCOMPARE(rc.findText(QStringLiteral("Kcal"))->pos, QPoint(28, 27));
        QCOMPARE(readout(rc)->text, fmt::date(kToday) + QStringLiteral(" - 1000,00 Kcal"));
    }

    // Seed 77 / 72 with one weight of 75 between them: both ends become 75.
    void reversedSeed() {
        Fixture f;
        f.enter({{kToday.addDays(-5), 75}});
        const RecordingCanvas rc = f.draw();
        QCOMPARE(yLabels(rc, kR), (QStringList{"70", "75", "80"}));
        // The range is now 70..80, so 70 is its lowest value and its label stands level with the
        // day axis.
        QCOMPARE(rc.findText("70")->pos, QPoint(18, kAxisY - 6));
        QCOMPARE(int(yTicks(rc, kR).size()), 11);
    }

    // An entry far below the seed must pull down only the lower end of the range. With the entry
    // alone the axis would stop at 65, so the label 85 shows that the seed still holds the upper
    // end.
    void seedAboveCurrentWeight() {
        Fixture f;
        f.in.seedIntake = 4000; // the seed rises to about 85
        f.enter({{kToday.addDays(-5), 60}});
        const RecordingCanvas rc = f.draw();
        const QStringList labels = yLabels(rc, kR);
        QCOMPARE(labels.front(), QStringLiteral("55")); // 60 - 5
        QVERIFY(labels.contains("85"));
    }

    // The calendar is walked day by day across month and year ends; a
    // February has 29 days only in leap years.
    void calendarWalk_data() {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("second");
        QTest::addColumn<int>("firstDay");
        QTest::newRow("year end") << QDate(2013, 12, 20) << QDate(2013, 12, 31) << QDate(2014, 1, 1)
                                  << 11;
        QTest::newRow("month end")
            << QDate(2014, 1, 25) << QDate(2014, 1, 31) << QDate(2014, 2, 1) << 6;
        QTest::newRow("leap year")
            << QDate(2016, 2, 27) << QDate(2016, 2, 29) << QDate(2016, 3, 1) << 2;
        QTest::newRow("not a leap year")
            << QDate(2015, 2, 27) << QDate(2015, 3, 1) << QDate(2015, 3, 2) << 2;
        QTest::newRow("2000 is a leap year")
            << QDate(2000, 2, 28) << QDate(2000, 2, 29) << QDate(2000, 3, 1) << 1;
        QTest::newRow("2100 is not")
            << QDate(2100, 2, 28) << QDate(2100, 3, 1) << QDate(2100, 3, 2) << 1;
        QTest::newRow("first days of the grid")
            << QDate(1949, 12, 25) << QDate(1950, 1, 1) << QDate(1950, 1, 2) << 7;
        QTest::newRow("last days of the grid")
            << QDate(2150, 12, 20) << QDate(2150, 12, 30) << QDate(2150, 12, 31) << 10;
    }
    void calendarWalk() {
        QFETCH(QDate, start);
        QFETCH(QDate, first);
        QFETCH(QDate, second);
        QFETCH(int, firstDay);
        Fixture f;
        f.in.start = start;
        f.enter({{first, 70}, {second, 71}});
        // Cells of days that do not exist must never be read.
        for (int y : {start.year(), start.year() + 1})
            if (diary::DiaryGrid::hasCell(y))
                for (int m = 1; m <= 12; ++m)
                    for (int d = QDate(y, m, 1).daysInMonth() + 1; d <= 31; ++d)
                        f.grid.at(diary::DiaryGrid::index(y, m, d)).weight = 99;
        // A 99 read from a cell such as 30 February would stretch the axis beyond 100 and add
        // points to the curve, so the exact labels and the single segment below rule that out.
        const RecordingCanvas rc = f.draw();
        QCOMPARE(yLabels(rc, kR), (QStringList{"65", "70", "75"})); // 70..72 widened
        const auto curve = curveLines(rc);
        QCOMPARE(int(curve.size()), 1);
        QCOMPARE(curve[0].from.x(), f.x(firstDay));
        QCOMPARE(curve[0].to.x(), f.x(firstDay + 1));
        for (auto [day, date, value] :
             {std::tuple{firstDay, first, QStringLiteral("70,00")},
              std::tuple{firstDay + 1, second, QStringLiteral("71,00")}}) {
            // The pointer position comes from mouseFor, not x, because a day's own pixel can still
            // belong to the day before it.
            const RecordingCanvas hovered = f.draw(true, f.mouseFor(day));
            QCOMPARE(readout(hovered)->text, fmt::date(date) + " - " + value + " Kg");
        }
    }

    void daysBeyondTheGridHaveNoValue() {
        Fixture f;
        f.in.start = QDate(2150, 12, 20);
        f.enter({{QDate(2150, 12, 31), 70}});
        QVERIFY(
            f.draw(true, f.mouseFor(11)).findText(fmt::date(QDate(2150, 12, 31)) + " - 70,00 Kg"));
        // Day 11 is 31 December 2150, the last day with a cell; day 12 is already in 2151.
        QVERIFY(!readout(f.draw(true, f.mouseFor(12))));
        QVERIFY(!readout(f.draw(true, f.mouseFor(30))));
        // 30001 days from year 1 end in year 83, long before the grid begins, so the whole span is
        // without cells. The null date further down must draw just as quietly.
        f.in.start = QDate(1, 1, 1);
        f.in.days = 30000;
        QVERIFY(curveLines(f.draw(true, 300)).empty());
        f.in.start = QDate();
        QVERIFY(curveLines(f.draw(true, 300)).empty());
    }

    // The division truncates towards zero, so day 0 also owns the pixels left of the axis: 23
    // gives -17 * 31 / 555 = -0.95, which is 0, and 22 gives -1.005, which is day -1. To the right
    // the zone ends at 57.
    void hoverZoneOfDayZero_data() {
        QTest::addColumn<int>("mousex");
        QTest::addColumn<bool>("shown");
        QTest::newRow("23") << 23 << true;
        QTest::newRow("57") << 57 << true;
        QTest::newRow("22") << 22 << false;
        QTest::newRow("0: day -2") << 0 << false;
    }
    void hoverZoneOfDayZero() {
        QFETCH(int, mousex);
        QFETCH(bool, shown);
        Fixture f;
        f.enter({{f.in.start, 76}, {kToday, 77}});
        const auto t = readout(f.draw(true, mousex));
        QCOMPARE(bool(t), shown);
        if (shown)
            QCOMPARE(t->text, fmt::date(f.in.start) + QStringLiteral(" - 76,00 Kg"));
    }

    // Any finite value can sit in a cell: the chart must finish and keep
    // its ticks inside the plot.
    void hugeValues_data() {
        QTest::addColumn<QList<double>>("values");
        QTest::newRow("1e6") << QList<double>{1e6};
        QTest::newRow("3e6") << QList<double>{3e6};
        QTest::newRow("1e7") << QList<double>{1e7};
        QTest::newRow("1e9") << QList<double>{1e9};
        QTest::newRow("-1e12") << QList<double>{-1e12};
        QTest::newRow("1e9 and -1e12") << QList<double>{1e9, -1e12};
        QTest::newRow("1e300 and -1e300") << QList<double>{1e300, -1e300};
        QTest::newRow("largest doubles") << QList<double>{1.7e308, -1.7e308};
    }
    void hugeValues() {
        QFETCH(QList<double>, values);
        Fixture f;
        f.in.days = 30000;
        f.in.start = QDate(2000, 1, 1);
        for (int i = 0; i < values.size(); ++i)
            f.enter({{f.in.start.addDays(10 * i), values[i]}});
        const RecordingCanvas rc = f.draw(true, f.mouseFor(0));
        // 234 is the plot's height in pixels, so there may be at most one tick a pixel, however
        // wide the range.
        QVERIFY(yTicks(rc, kR).size() <= size_t(234));
        for (const auto& l : rc.lines())
            QVERIFY(std::abs(l.to.y()) <= kPixelLimit + kH);
        QVERIFY(readout(rc));
        if (values.size() == 1)
            QCOMPARE(readout(rc)->text,
                     fmt::date(f.in.start) + " - " + fmt::fixed(values[0], 2) + " Kg");
    }

    // The range spans about a billion whole values, so labels must be thinned out to at most one a
    // pixel row, and those left stand at multiples of 200.
    void hugeValueLabels() {
        Fixture f;
        f.enter({{kToday, 1e9}});
        const QStringList labels = yLabels(f.draw(), kR);
        QVERIFY(!labels.isEmpty());
        QVERIFY(labels.size() <= 234);
        for (const QString& l : labels)
            QVERIFY2(l.toLongLong() % 200 == 0, qPrintable(l));
    }

    void valuesThatAreNotFiniteCountAsNone() {
        Fixture f;
        f.enter({{kToday.addDays(-1), std::numeric_limits<double>::quiet_NaN()},
                 {kToday.addDays(-2), std::numeric_limits<double>::infinity()},
                 {kToday.addDays(-3), -std::numeric_limits<double>::infinity()}});
        // Day 29 is yesterday, the day holding the NaN. The labels must equal those of an empty
        // diary, as an infinity taken into the range would leave no usable axis.
        const RecordingCanvas rc = f.draw(true, f.mouseFor(29));
        QCOMPARE(yLabels(rc, kR), (QStringList{"70", "75", "80"}));
        QVERIFY(curveLines(rc).empty());
        QVERIFY(!readout(rc));
    }

    // 30000 and 29999 lie on either side of a change of label step: 30001 days are labelled every
    // 3000, 30000 days every 2000. The latter stop at 28000 because the last day is 29999.
    void dayCounts_data() {
        QTest::addColumn<double>("days");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("0: one day") << 0.0 << QStringList{"0"};
        QTest::newRow("fraction truncated") << 12.7 << QStringList{"0", "5", "10"};
        QTest::newRow("negative: none") << -5.0 << QStringList{};
        QTest::newRow("30000: 30001 days") << 30000.0 << numbers(0, 30000, 3000);
        QTest::newRow("29999: 30000 days") << 29999.0 << numbers(0, 28000, 2000);
        QTest::newRow("typed far beyond") << 1e15 << numbers(0, int(kMaxChartDays), 10000);
    }
    void dayCounts() {
        QFETCH(double, days);
        QFETCH(QStringList, labels);
        Fixture f;
        f.in.days = days;
        f.enter({{f.in.start, 76}});
        // The pointer at 45 is just inside the plot, so the choice of a day runs for each count as
        // well, even where there are no days.
        const RecordingCanvas rc = f.draw(true, 45);
        QCOMPARE(xLabels(rc, kAxisY), labels);
    }

    // The margins take 40 pixels on each side, so 80 leaves a plot of width 0 and 81 one of a
    // single pixel, the smallest that can show a read-out.
    void smallSurfaces_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("hover");
        QTest::newRow("0x0") << 0 << false;
        QTest::newRow("10x10") << 10 << false;
        QTest::newRow("80x80, no plot width") << 80 << false;
        QTest::newRow("61x61") << 61 << false;
        QTest::newRow("81x81") << 81 << true;
    }
    void smallSurfaces() {
        QFETCH(int, size);
        QFETCH(bool, hover);
        Fixture f;
        f.enter({{f.in.start, 76}, {kToday, 77}});
        for (double days : {1.0, 30.0, 30000.0}) {
            f.in.days = days;
            // The pointer stands on the axis itself, which selects day 0 whatever the span, and
            // that day has an entry. Only the size of the surface therefore decides whether a
            // read-out appears.
            QCOMPARE(bool(readout(f.draw(true, kR, size, size))), hover);
        }
    }
};

QTEST_MAIN(TestDiaryChartAxes)
#include "tst_diarychartaxes.moc"

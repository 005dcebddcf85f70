// The diary's weight trend: the smoothed series over the whole diary, the
// chart's span, the weekly rate, the real energy need, the goal date and the
// statistics line.
#include "text/Format.h"
#include "diary/DiaryGrid.h"
#include "diary/Trend.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace welmora::diary;

namespace {

// Marks a day without a usable weight on input and a day without a trend on output. NaN equals
// nothing, not even itself, so the tests ask std::isnan before they compare.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// Serves both as a diary entry and as an expected row, where kg is the trend. The order is kg
// before kcal, the reverse of DiaryGrid::enter, so that {date, 80} is enough for a weight without
// calories.
struct Weighed {
    QDate date;
    double kg = 0;
    double kcal = 0;
};

} // namespace

// The macro has to stand at global scope, which is why the unnamed namespace is closed and opened
// again around it. QList<Weighed> needs no line of its own: Qt derives it from the element type.
Q_DECLARE_METATYPE(Weighed)
Q_DECLARE_METATYPE(welmora::diary::NeedComparison)
Q_DECLARE_METATYPE(welmora::diary::GoalOutlook)
Q_DECLARE_METATYPE(welmora::diary::TrendStats)

namespace {

using Entries = QList<Weighed>;

// Cells of dates that do not exist (30 February, 31 April, ...) hold values
// that would wreck every result if they were read as days.
void fillMissingDates(DiaryGrid& grid) {
    // Goes through index() and at() because no QDate can name these cells. February 2023 gets
    // three of them (29 to 31), April one, January none. Cells of real days are not touched, so it
    // does not matter whether entries are made before or after.
    for (int y = DiaryGrid::kFirstYear; y <= DiaryGrid::kLastYear; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = QDate(y, m, 1).daysInMonth() + 1; d <= 31; ++d)
                grid.at(DiaryGrid::index(y, m, d)) = DiaryDay{999, 999};
}

// A failing QVERIFY leaves only this helper, not the test that called it; the test is still marked
// as failed. The check also demands that the grid accepts the odd weights in the tables, such as
// NaN, infinity and -10.
void enter(DiaryGrid& grid, const Entries& entries) {
    for (const Weighed& e : entries)
        QVERIFY(grid.enter(e.date, e.kcal, e.kg));
}

// Daily weights from first on, changing by kgPerDay each day, with the same
// intake logged every day.
void enterSteady(DiaryGrid& grid, const QDate& first, int days, double startKg, double kgPerDay,
                 double kcal) {
    // Each weight is worked out from i rather than added up, so rounding errors do not pile up
    // over the days. The last entry is on first + days - 1.
    for (int i = 0; i < days; ++i)
        grid.enter(first.addDays(i), kcal, startKg + kgPerDay * i);
}

// Both ends belong to the span. It is built directly, without the truncating and bounding that
// DiarySpan::ofChart does.
DiarySpan spanOf(const QDate& first, const QDate& last) {
    return {dayNumber(first), dayNumber(last)};
}

// For tests that do not look at the comparison with the calculated range.
const NeedRange kWideNeed{0, 10000};

} // namespace

// Qt Test runs every private slot; a slot ending in _data fills the table for its namesake, which
// then runs once per row. Every test builds its own grid, so apart from the locale nothing carries
// over from one to the next.
class TestTrend : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all other slots. The expected lines in text_data() and textOfADiary() have
    // decimal commas and dates like 03.02.2027, so they depend on it.
    void initTestCase() { welmora::fmt::setLocale(QLocale(QLocale::German, QLocale::Germany)); }

    void dayNumbers_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<long long>("day");
        QTest::newRow("first day of the diary") << QDate(1950, 1, 1) << 0LL;
        QTest::newRow("next day") << QDate(1950, 1, 2) << 1LL;
        QTest::newRow("a year later") << QDate(1951, 1, 1) << 365LL;
        // 50 years of 365 days, 12 leap days from 1952 to 1996, then January and the 28 February
        // days before the 29th: 18321.
        QTest::newRow("29 Feb 2000") << QDate(2000, 2, 29) << 50LL * 365 + 12 + 31 + 28;
        // 201 years of 365 days are 73365; the leap years 1952 to 2148 without 2100 add 49. That
        // makes 73414 days, and counting starts at 0.
        QTest::newRow("last day of the diary") << QDate(2150, 12, 31) << 73413LL;
        // The conversion is not clipped to the diary: the neighbours on either side get the
        // numbers -1 and 73414 and must turn back into the same dates.
        QTest::newRow("day before the diary") << QDate(1949, 12, 31) << -1LL;
        QTest::newRow("day after the diary") << QDate(2151, 1, 1) << 73414LL;
    }
    void dayNumbers() {
        QFETCH(QDate, date);
        QFETCH(long long, day);
        QCOMPARE(dayNumber(date), day);
        QCOMPARE(dateOfDay(day), date);
    }

    void invalidDateHasNoDay() {
        QCOMPARE(dayNumber(QDate()), kNoDay);
        TrendSeries series = TrendSeries::compute(DiaryGrid());
        QVERIFY(!series.has(QDate()));
    }

    // Each expected row: the date and its trend, NaN where there is none.
    void handComputedTrend_data() {
        // The rule behind the expected numbers: the first weight starts the trend, and each later
        // day moves it by a tenth of the distance to that day's weight. Days between two weights
        // take a weight on the straight line between them. Before the first and after the last
        // weight there is no trend.
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<Entries>("expected");
        QTest::newRow("one entry") << Entries{{QDate(2024, 6, 15), 80}}
                                   << Entries{{QDate(2024, 6, 14), kNone},
                                              {QDate(2024, 6, 15), 80},
                                              {QDate(2024, 6, 16), kNone}};
        // The line gives 81 and 82 for the gap. From 80 the trend goes to 80 + 0.1 = 80.1, then
        // 80.1 + 0.19 = 80.29, then 80.29 + 0.271 = 80.561.
        QTest::newRow("two-day gap inside a month")
            << Entries{{QDate(2024, 3, 1), 80}, {QDate(2024, 3, 4), 83}}
            << Entries{{QDate(2024, 2, 29), kNone}, {QDate(2024, 3, 1), 80},
                       {QDate(2024, 3, 2), 80.1},   {QDate(2024, 3, 3), 80.29},
                       {QDate(2024, 3, 4), 80.561}, {QDate(2024, 3, 5), kNone}};
        // The cell of 31 April lies between these two entries. Taken as a day it would bring in
        // its 999 or stretch the gap by a step; the right weights are 70, 71, 72.
        QTest::newRow("gap across a month end")
            << Entries{{QDate(2023, 4, 30), 70}, {QDate(2023, 5, 2), 72}}
            << Entries{
                   {QDate(2023, 4, 30), 70}, {QDate(2023, 5, 1), 70.1}, {QDate(2023, 5, 2), 70.29}};
        QTest::newRow("gap across a year end")
            << Entries{{QDate(2023, 12, 31), 60}, {QDate(2024, 1, 2), 64}}
            << Entries{{QDate(2023, 12, 31), 60},
                       {QDate(2024, 1, 1), 60.2},
                       {QDate(2024, 1, 2), 60.58}};
        QTest::newRow("29 Feb of a leap year is a day")
            << Entries{{QDate(2024, 2, 28), 90}, {QDate(2024, 3, 1), 88}}
            << Entries{{QDate(2024, 2, 28), 90},
                       {QDate(2024, 2, 29), 89.9},
                       {QDate(2024, 3, 1), 89.71}};
        // Three cells of missing dates lie in between, yet the trend takes a single step: 90 - 0.2
        // = 89.8.
        QTest::newRow("28 Feb to 1 Mar of a common year is one step")
            << Entries{{QDate(2023, 2, 28), 90}, {QDate(2023, 3, 1), 88}}
            << Entries{{QDate(2023, 2, 28), 90}, {QDate(2023, 3, 1), 89.8}};
        QTest::newRow("2100 is no leap year")
            << Entries{{QDate(2100, 2, 28), 50}, {QDate(2100, 3, 1), 60}}
            << Entries{{QDate(2100, 2, 28), 50}, {QDate(2100, 3, 1), 51}};
        // NaN, infinity and 0 are all bridged, whether or not the day has calories. The line gives
        // 51, 52 and 53 for the three days.
        QTest::newRow("days without a usable weight are gaps")
            << Entries{{QDate(2000, 1, 1), 50},
                       {QDate(2000, 1, 2), kNone, 2000},
                       {QDate(2000, 1, 3), std::numeric_limits<double>::infinity()},
                       {QDate(2000, 1, 4), 0, 1800},
                       {QDate(2000, 1, 5), 54}}
            << Entries{{QDate(2000, 1, 1), 50},
                       {QDate(2000, 1, 2), 50.1},
                       {QDate(2000, 1, 3), 50.29},
                       {QDate(2000, 1, 4), 50.561},
                       {QDate(2000, 1, 5), 50.9049}};
        // Had -10 counted, the trend would start a day earlier and stand at -8 on 2 July instead
        // of 10.
        QTest::newRow("a negative weight is no body's: left out")
            << Entries{{QDate(2010, 7, 1), -10}, {QDate(2010, 7, 2), 10}}
            << Entries{{QDate(2010, 7, 1), kNone}, {QDate(2010, 7, 2), 10}};
        // The lookup for 31 December 1949 has day number -1 and must answer no instead of reaching
        // in front of the data.
        QTest::newRow("first days of the diary")
            << Entries{{QDate(1950, 1, 1), 100}, {QDate(1950, 1, 3), 90}}
            << Entries{{QDate(1949, 12, 31), kNone},
                       {QDate(1950, 1, 1), 100},
                       {QDate(1950, 1, 2), 99.5},
                       {QDate(1950, 1, 3), 98.55}};
        QTest::newRow("last days of the diary")
            << Entries{{QDate(2150, 12, 30), 50}, {QDate(2150, 12, 31), 60}}
            << Entries{{QDate(2150, 12, 29), kNone},
                       {QDate(2150, 12, 30), 50},
                       {QDate(2150, 12, 31), 51},
                       {QDate(2151, 1, 1), kNone}};
    }
    void handComputedTrend() {
        QFETCH(Entries, entries);
        QFETCH(Entries, expected);
        DiaryGrid grid;
        fillMissingDates(grid);
        enter(grid, entries);
        const TrendSeries series = TrendSeries::compute(grid);
        for (const Weighed& e : expected) {
            const QByteArray where = e.date.toString(Qt::ISODate).toLatin1();
            // An expected NaN asks for the absence of a trend, so at() is not called for that day.
            if (std::isnan(e.kg)) {
                QVERIFY2(!series.has(e.date), where);
                continue;
            }
            QVERIFY2(series.has(e.date), where);
            // The hand-computed decimals have no exact binary form, hence a small tolerance
            // instead of equality.
            QVERIFY2(std::abs(series.at(e.date) - e.kg) < 1e-9,
                     where + " trend " + QByteArray::number(series.at(e.date), 'g', 17));
            // Lookup by day number and lookup by date must lead to the same value.
            QCOMPARE(series.at(dayNumber(e.date)), series.at(e.date));
        }
    }

    void noWeightNoTrend() {
        DiaryGrid grid;
        fillMissingDates(grid);
        grid.enter(QDate(2024, 5, 1), 2000, 0);
        grid.enter(QDate(2024, 5, 2), 2100, std::numeric_limits<double>::quiet_NaN());
        const TrendSeries series = TrendSeries::compute(grid);
        QVERIFY(series.empty());
        // The two ends of the diary, their neighbours just outside, and a day that has calories
        // but no weight.
        for (long long d : {-1LL, 0LL, dayNumber(QDate(2024, 5, 1)), 73413LL, 73414LL})
            QVERIFY(!series.has(d));
        // The search covers the whole diary, so an empty answer means there is no weight at all.
        // Without a day to stand on, trendStats() gives no result either, although calories are
        // logged.
        QVERIFY(!series.lastWeightDay(0, kDiaryDays - 1));
        QVERIFY(!trendStats(grid, series, {0, kDiaryDays - 1}, kWideNeed, 70));
    }

    void constantWeightsGiveConstantTrend() {
        DiaryGrid grid;
        fillMissingDates(grid);
        // The gaps run from one day to almost a century and cross 29 February 2000 as well as the
        // end of February 2100, which has no 29th.
        enter(grid, {{QDate(1999, 12, 30), 75.3},
                     {QDate(2000, 2, 29), 75.3},
                     {QDate(2000, 3, 1), 75.3},
                     {QDate(2004, 7, 17), 75.3},
                     {QDate(2100, 3, 1), 75.3}});
        const TrendSeries series = TrendSeries::compute(grid);
        QCOMPARE(series.firstDay(), dayNumber(QDate(1999, 12, 30)));
        QCOMPARE(series.lastDay(), dayNumber(QDate(2100, 3, 1)));
        // Compares with != on purpose: QCOMPARE allows doubles a small relative difference, while
        // here neither the interpolation nor the smoothing may change even the last bit of a
        // constant weight.
        for (long long d = series.firstDay(); d <= series.lastDay(); ++d)
            if (series.at(d) != 75.3)
                QFAIL(qPrintable(dateOfDay(d).toString(Qt::ISODate)));
    }

    void outlierMovesTrendByATenthOfTheJump_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<double>("jump");
        // Within what a body changes between two mornings at 80 kg: 2,5 kg
        // (3 % of 80 is only 2,4); beyond it a weighing is left out (below).
        QTest::newRow("mid-year, up") << QDate(2023, 6, 15) << 2.5;
        // In the grid the cell just before 1 March is 31 February. The step has to start from 28
        // February, or the 999 would get in.
        QTest::newRow("1 Mar after 28 Feb, down") << QDate(2023, 3, 1) << -2.2;
        QTest::newRow("1 Jan, up") << QDate(2024, 1, 1) << 1.25;
        QTest::newRow("29 Feb, down") << QDate(2024, 2, 29) << -0.3;
    }
    void outlierMovesTrendByATenthOfTheJump() {
        QFETCH(QDate, date);
        QFETCH(double, jump);
        DiaryGrid grid;
        fillMissingDates(grid);
        // 731 days are all of 2023 and the leap year 2024, so each date in the table has a settled
        // trend of 80 before it and a day at 80 after it.
        enterSteady(grid, QDate(2023, 1, 1), 731, 80, 0, 0);
        grid.enter(date, 0, 80 + jump);
        const TrendSeries series = TrendSeries::compute(grid);
        QCOMPARE(series.at(date.addDays(-1)), 80.0);
        // For a jump of 2.5 the trend goes from 80 to 80.25. The next weighing at 80 takes back a
        // tenth of that, leaving 80.225, which is 80 + 2.5 * 0.09.
        QVERIFY(std::abs(series.at(date) - series.at(date.addDays(-1)) - jump / 10) < 1e-12);
        // and the next day, back at 80, it moves a tenth of the way back.
        QVERIFY(std::abs(series.at(date.addDays(1)) - (80 + jump * 0.09)) < 1e-12);
    }

    void chartSpan_data() {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<double>("days");
        QTest::addColumn<QDate>("last"); // invalid: the span is empty
        QTest::newRow("30 days shows day numbers 0..30")
            << QDate(2024, 3, 1) << 30.0 << QDate(2024, 3, 31);
        QTest::newRow("days truncated") << QDate(2024, 3, 1) << 30.9 << QDate(2024, 3, 31);
        QTest::newRow("over a year end") << QDate(2023, 12, 31) << 1.0 << QDate(2024, 1, 1);
        QTest::newRow("0 shows the start day") << QDate(2024, 3, 1) << 0.0 << QDate(2024, 3, 1);
        // Truncation goes towards zero, so everything above -1 and below 0 still shows the start
        // day; the span becomes empty only from -1 down.
        QTest::newRow("-0.5 truncates to 0") << QDate(2024, 3, 1) << -0.5 << QDate(2024, 3, 1);
        QTest::newRow("-1 shows nothing") << QDate(2024, 3, 1) << -1.0 << QDate();
        QTest::newRow("not a number shows nothing")
            << QDate(2024, 3, 1) << std::numeric_limits<double>::quiet_NaN() << QDate();
        QTest::newRow("no start date") << QDate() << 30.0 << QDate();
        // The length is held at 1000000 days. That is a limit on the span alone: its end may lie
        // far beyond the last day of the diary.
        QTest::newRow("bounded like the chart")
            << QDate(2000, 1, 1) << 1e12 << QDate(2000, 1, 1).addDays(1000000);
    }
    void chartSpan() {
        QFETCH(QDate, start);
        QFETCH(double, days);
        QFETCH(QDate, last);
        const DiarySpan span = DiarySpan::ofChart(start, days);
        // The ends of an empty span are left unchecked; callers have only empty() to go by.
        QCOMPARE(span.empty(), !last.isValid());
        if (!last.isValid())
            return;
        QCOMPARE(span.first, dayNumber(start));
        QCOMPARE(span.last, dayNumber(last));
    }

    void statsAreForTheLastWeightInTheSpan_data() {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<double>("days");
        QTest::addColumn<QDate>("day"); // invalid: no statistics
        // The trend goes on from 6 to 31 March, because the weight of 10 April gives a line to
        // follow. The statistics still belong to 5 March, the last day actually weighed.
        QTest::newRow("interpolated days after the last weight do not count")
            << QDate(2024, 3, 1) << 30.0 << QDate(2024, 3, 5);
        QTest::newRow("weight on the span's last day")
            << QDate(2024, 3, 11) << 30.0 << QDate(2024, 4, 10);
        // 12 March plus 28 days ends on 9 April, one day short of the weight on the 10th. The
        // trend does exist on these days, but no weighing does.
        QTest::newRow("weight on the day after the span") << QDate(2024, 3, 12) << 28.0 << QDate();
        QTest::newRow("only calories in the span") << QDate(2024, 3, 6) << 10.0 << QDate();
        QTest::newRow("span before every weight") << QDate(2023, 1, 1) << 30.0 << QDate();
        QTest::newRow("span after every weight") << QDate(2024, 5, 1) << 30.0 << QDate();
        // The span ends thousands of days after 2150, so the search for the last weight must stop
        // at the end of the diary.
        QTest::newRow("span reaching past the diary")
            << QDate(2024, 4, 1) << 60000.0 << QDate(2024, 4, 10);
    }
    void statsAreForTheLastWeightInTheSpan() {
        QFETCH(QDate, start);
        QFETCH(double, days);
        QFETCH(QDate, day);
        DiaryGrid grid;
        fillMissingDates(grid);
        // The 100 in January makes the weights fall steadily afterwards. A smoothed value stays
        // above falling weights, which is what the last check of this test relies on.
        enter(grid, {{QDate(2024, 1, 1), 100},
                     {QDate(2024, 3, 1), 80},
                     {QDate(2024, 3, 5), 79},
                     {QDate(2024, 3, 8), 0, 2000},
                     {QDate(2024, 4, 10), 78}});
        const TrendSeries series = TrendSeries::compute(grid);
        const std::optional<TrendStats> stats =
            trendStats(grid, series, DiarySpan::ofChart(start, days), kWideNeed, 70);
        QCOMPARE(stats.has_value(), day.isValid());
        if (!stats)
            return;
        QCOMPARE(stats->date, day);
        QCOMPARE(stats->day, dayNumber(day));
        QCOMPARE(stats->trend, series.at(day));
        // The trend is not the day's weight: it carries the days before.
        QVERIFY(std::abs(stats->trend - grid.find(day)->weight) > 0.1);
    }

    void rateAndRealNeed_data() {
        QTest::addColumn<double>("kgPerWeek");
        QTest::addColumn<double>("kcal");
        QTest::addColumn<double>("need");
        // The rows count 7000 kcal for a kilogram: 0.5 kg a week are 3500 kcal, or 500 a day,
        // which the body adds to the 2000 eaten. A gain is subtracted in the same way: 2600 - 200
        // = 2400.
        QTest::newRow("losing 0,5 kg a week on 2000 kcal") << -0.5 << 2000.0 << 2500.0;
        QTest::newRow("gaining 0,2 kg a week on 2600 kcal") << 0.2 << 2600.0 << 2400.0;
        QTest::newRow("level on 1850 kcal") << 0.0 << 1850.0 << 1850.0;
    }
    void rateAndRealNeed() {
        QFETCH(double, kgPerWeek);
        QFETCH(double, kcal);
        QFETCH(double, need);
        DiaryGrid grid;
        fillMissingDates(grid);
        // 120 days, so that the trend has settled; over a year end and 29 Feb.
        const QDate first(2023, 11, 15);
        const QDate last = first.addDays(119);
        enterSteady(grid, first, 120, 90, kgPerWeek / 7, kcal);
        // Intakes outside the 28 days must not count.
        grid.enter(last.addDays(-28), 9999, 0);
        // One 9999 in the average of 28 days would shift the need by almost 300 kcal, far beyond
        // the tolerance of 3. The entry 28 days back is the last one before the window, which runs
        // from last - 27 to last.
        grid.enter(last.addDays(1), 9999, 0);
        const TrendSeries series = TrendSeries::compute(grid);
        // The span goes five days past the last weight, so the day of the statistics has to be
        // found and cannot simply be the end of the span.
        const auto stats = trendStats(grid, series, spanOf(first, last.addDays(5)), kWideNeed, 70);
        QVERIFY(stats);
        QCOMPARE(stats->date, last);
        QCOMPARE(stats->trendDays, 28);
        QCOMPARE(stats->need.bothDays, 28);
        QCOMPARE(stats->need.calorieDays, 28);
        QVERIFY(stats->weeklyRate);
        // The trend starts without its lag behind the weights and approaches it by a tenth each
        // day. When the window begins after 92 days, a tiny remainder is left, so the slope is not
        // exact.
        QVERIFY2(std::abs(*stats->weeklyRate - kgPerWeek) < 1e-4,
                 QByteArray::number(*stats->weeklyRate, 'g', 17));
        QVERIFY(stats->need.realNeed);
        QVERIFY2(std::abs(*stats->need.realNeed - need) < 3, QByteArray::number(*stats->need.realNeed));
    }

    void rateNeedsSevenDaysWithATrend_data() {
        QTest::addColumn<Entries>("entries"); // up to 31.05.2024, the trend's day
        QTest::addColumn<int>("trendDays");
        // The value also picks the branch in the test: NaN expects no rate, 0 a level one, and a
        // positive number the figure worked out there.
        QTest::addColumn<double>("rate"); // NaN: none
        const QDate t(2024, 5, 31);
        QTest::newRow("one weight") << Entries{{t, 80}} << 1 << kNone;
        // Interpolated days count: two weights five days apart give six days with a trend, both
        // ends included.
        QTest::newRow("six days") << Entries{{t.addDays(-5), 80}, {t, 80}} << 6 << kNone;
        QTest::newRow("seven days") << Entries{{t.addDays(-6), 80}, {t, 80}} << 7 << 0.0;
        QTest::newRow("seven days from two weights, rising")
            << Entries{{t.addDays(-6), 80}, {t, 86}} << 7 << 2.8;
        QTest::newRow("28 of many days")
            << Entries{{t.addDays(-100), 80}, {t.addDays(-50), 80}, {t, 80}} << 28 << 0.0;
        // The window would begin before day 0, so it holds just the ten days that exist.
        QTest::newRow("diary starts within the 28 days")
            << Entries{{QDate(1950, 1, 1), 80}, {QDate(1950, 1, 10), 80}} << 10 << 0.0;
    }
    void rateNeedsSevenDaysWithATrend() {
        QFETCH(Entries, entries);
        QFETCH(int, trendDays);
        QFETCH(double, rate);
        DiaryGrid grid;
        fillMissingDates(grid);
        enter(grid, entries);
        const TrendSeries series = TrendSeries::compute(grid);
        const auto stats = trendStats(grid, series, {0, kDiaryDays - 1}, kWideNeed, 70);
        QVERIFY(stats);
        // Takes the last entry as the latest one, so the rows have to list their entries in order
        // of date.
        QCOMPARE(stats->date, entries.back().date);
        QCOMPARE(stats->trendDays, trendDays);
        QCOMPARE(stats->weeklyRate.has_value(), !std::isnan(rate));
        if (std::isnan(rate)) {
            // The goal of 70 is a valid number; only the missing rate keeps the outlook from being
            // worked out.
            QCOMPARE(stats->goal, GoalOutlook::NoRate);
            return;
        }
        if (rate == 0) {
            // A relative comparison with 0 leaves no tolerance: the rate must be exactly 0.
            QCOMPARE(*stats->weeklyRate, 0.0);
            return;
        }
        // Weights 1 kg a day up: trend 80, 80.1, 80.29, 80.561, 80.9049,
        // 81.31441, 81.782969; least-squares slope 0.29973668 kg a day.
        QVERIFY2(std::abs(*stats->weeklyRate - 7 * 0.29973668) < 1e-7,
                 QByteArray::number(*stats->weeklyRate, 'g', 17));
        QVERIFY(rate > 0);
    }

    // 28 days up to day t with weight 80 on every second day (14 of them,
    // the last on t); intakes of 1800 on `both` of the weighed days and of
    // 2400 on 7 days without a weight.
    void realNeedNeedsFourteenDaysWithBoth_data() {
        QTest::addColumn<int>("both");
        QTest::addColumn<double>("need"); // NaN: none
        // The weight is level, so the need is the average intake: (25200 + 16800) / 21 = 2000.
        // Days with calories alone count in the average, but not towards the fourteen.
        QTest::newRow("14 days with both") << 14 << (14 * 1800.0 + 7 * 2400.0) / 21;
        QTest::newRow("13 days with both") << 13 << kNone;
    }
    void realNeedNeedsFourteenDaysWithBoth() {
        QFETCH(int, both);
        QFETCH(double, need);
        DiaryGrid grid;
        fillMissingDates(grid);
        const QDate t(2024, 3, 10); // the window starts 12 Feb and holds 29 Feb
        const QDate from = t.addDays(-27);
        // A weight well before the window, so that the trend already runs when the window opens.
        grid.enter(t.addDays(-40), 0, 80);
        // Weighed days lie an even number of days before t, from t back to t - 26. The calorie
        // days of the next loop lie at odd distances, t - 27 to t - 15, so the two never share a
        // day.
        for (int i = 0; i < 14; ++i)
            grid.enter(t.addDays(-2 * i), i < both ? 1800 : 0, 80);
        for (int i = 0; i < 7; ++i)
            grid.enter(from.addDays(2 * i), 2400, 0);
        // This day has both values. Counted by mistake, it would lift the row of 13 to 14 and
        // bring out a need where none is expected.
        grid.enter(from.addDays(-1), 9999, 80); // before the window
        grid.enter(t.addDays(1), 9999, 0);      // after the trend's day
        const TrendSeries series = TrendSeries::compute(grid);
        const auto stats = trendStats(grid, series, spanOf(from, t.addDays(3)), kWideNeed, 70);
        QVERIFY(stats);
        QCOMPARE(stats->date, t);
        QCOMPARE(stats->need.bothDays, both);
        QCOMPARE(stats->need.calorieDays, both + 7);
        // The rate has its own condition, seven days with a trend, and stays available when the
        // need is not.
        QVERIFY(stats->weeklyRate);
        QCOMPARE(stats->need.realNeed.has_value(), !std::isnan(need));
        if (stats->need.realNeed)
            QVERIFY(std::abs(*stats->need.realNeed - need) < 1e-9);
        else
            QVERIFY(!stats->need.comparison);
    }

    void needComparedWithTheRange_data() {
        QTest::addColumn<double>("kcal"); // a level diary, so the need is the intake
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<NeedComparison>("expected");
        QTest::newRow("inside") << 2000.0 << 1900.0 << 2100.0 << NeedComparison::Inside;
        QTest::newRow("on the lower end") << 2000.0 << 2000.0 << 2100.0 << NeedComparison::Inside;
        QTest::newRow("on the upper end") << 2000.0 << 1900.0 << 2000.0 << NeedComparison::Inside;
        QTest::newRow("below") << 2000.0 << 2001.0 << 2100.0 << NeedComparison::Below;
        QTest::newRow("above") << 2000.0 << 1800.0 << 1999.0 << NeedComparison::Above;
        // The ends are put in order before comparing; otherwise no need could be inside 2100 to
        // 1900.
        QTest::newRow("range given upside down")
            << 2000.0 << 2100.0 << 1900.0 << NeedComparison::Inside;
        QTest::newRow("compared as shown: 2000,4 shows 2000")
            << 2000.4 << 1800.0 << 2000.0 << NeedComparison::Inside;
        QTest::newRow("compared as shown: 2000,6 shows 2001")
            << 2000.6 << 1800.0 << 2000.0 << NeedComparison::Above;
    }
    void needComparedWithTheRange() {
        QFETCH(double, kcal);
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(NeedComparison, expected);
        DiaryGrid grid;
        fillMissingDates(grid);
        enterSteady(grid, QDate(2024, 1, 1), 40, 80, 0, kcal);
        const TrendSeries series = TrendSeries::compute(grid);
        const auto stats = trendStats(grid, series, {0, kDiaryDays - 1}, NeedRange{low, high}, 70);
        // All three optionals are checked here because the next lines read them; a failing QVERIFY
        // returns from the test.
        QVERIFY(stats && stats->need.realNeed && stats->need.comparison);
        // Rounding is for the comparison only: the stored need keeps its fraction, 2000.4 and not
        // 2000.
        QCOMPARE(*stats->need.realNeed, kcal);
        QCOMPARE(*stats->need.comparison, expected);
    }

    void goalDate_data() {
        QTest::addColumn<double>("startKg");
        QTest::addColumn<double>("kgPerDay");
        QTest::addColumn<int>("days");
        QTest::addColumn<double>("goal");
        QTest::addColumn<GoalOutlook>("outlook");
        // Read only when the outlook is Reaches; the 0 in the other rows fills the column.
        QTest::addColumn<int>("daysToGoal");
        // Weights 100 - d/14 over 120 days: the settled trend lags nine days,
        // 92,142857 on the last day, and falls 1/14 kg a day.
        QTest::newRow("losing, 99,72 days round up to 100")
            << 100.0 << -1 / 14.0 << 120 << 85.02 << GoalOutlook::Reaches << 100;
        QTest::newRow("losing, 100,28 days round up to 101")
            << 100.0 << -1 / 14.0 << 120 << 84.98 << GoalOutlook::Reaches << 101;
        QTest::newRow("losing, goal above")
            << 100.0 << -1 / 14.0 << 120 << 95.0 << GoalOutlook::MovesAway << 0;
        // Weights 60 + d/35: trend 63,142857, rising 1/35 kg a day.
        QTest::newRow("gaining, 30,35 days round up to 31")
            << 60.0 << 1 / 35.0 << 120 << 64.01 << GoalOutlook::Reaches << 31;
        QTest::newRow("gaining, 29,65 days round up to 30")
            << 60.0 << 1 / 35.0 << 120 << 63.99 << GoalOutlook::Reaches << 30;
        QTest::newRow("gaining, goal below")
            << 60.0 << 1 / 35.0 << 120 << 55.0 << GoalOutlook::MovesAway << 0;
        // With the trend already on the goal, a rate of 0 is no obstacle: the goal date is the day
        // of the statistics itself.
        QTest::newRow("level, at the goal")
            << 80.0 << 0.0 << 30 << 80.0 << GoalOutlook::Reaches << 0;
        // Without movement a distant goal counts as moving away, not as out of reach.
        QTest::newRow("level, goal below")
            << 80.0 << 0.0 << 30 << 75.0 << GoalOutlook::MovesAway << 0;
        // 10 kg at a billionth of a kilogram a day take about ten billion days. The direction is
        // right, but no date within the diary can be given.
        QTest::newRow("too slow for a date")
            << 80.0 << -1e-9 << 60 << 70.0 << GoalOutlook::OutOfReach << 0;
        QTest::newRow("no rate, no goal") << 80.0 << -0.1 << 6 << 70.0 << GoalOutlook::NoRate << 0;
        // Sixty days do give a rate here. The goal is what cannot be used, and it leads to the
        // same outlook as a missing rate.
        QTest::newRow("goal not a number")
            << 80.0 << -0.1 << 60 << std::numeric_limits<double>::quiet_NaN() << GoalOutlook::NoRate
            << 0;
    }
    void goalDate() {
        QFETCH(double, startKg);
        QFETCH(double, kgPerDay);
        QFETCH(int, days);
        QFETCH(double, goal);
        QFETCH(GoalOutlook, outlook);
        QFETCH(int, daysToGoal);
        DiaryGrid grid;
        fillMissingDates(grid);
        const QDate first(2026, 9, 1);
        // No calories are logged, as the outlook needs only the trend and its rate.
        for (int d = 0; d < days; ++d)
            grid.enter(first.addDays(d), 0, startKg + kgPerDay * d);
        const TrendSeries series = TrendSeries::compute(grid);
        const auto stats = trendStats(grid, series, {0, kDiaryDays - 1}, kWideNeed, goal);
        QVERIFY(stats);
        QCOMPARE(stats->date, first.addDays(days - 1));
        QCOMPARE(stats->goal, outlook);
        if (outlook == GoalOutlook::Reaches)
            QCOMPARE(stats->goalDate, stats->date.addDays(daysToGoal));
    }

    void text_data() {
        QTest::addColumn<TrendStats>("stats");
        QTest::addColumn<QString>("text");
        // The later rows are copies with some fields changed, so they keep whatever they do not
        // set. The row moving away from its goal, for example, still holds a goal date, and the
        // line must not show it.
        TrendStats full;
        full.trend = 76.4;
        full.weeklyRate = -0.45;
        full.need.realNeed = 2480.4;
        full.need.verdict = NeedVerdict::Measured;
        full.need.comparison = NeedComparison::Inside;
        full.goalWeight = 77;
        full.goal = GoalOutlook::Reaches;
        full.goalDate = QDate(2027, 2, 3);
        // The minus sign in the expected lines is the typographic one, not the hyphen of the
        // keyboard; a text typed with a hyphen would not match.
        QTest::newRow("everything")
            << full
            << QStringLiteral("Trend: 76,40 Kg · −0,45 Kg pro Woche · tatsächlicher "
                              "Bedarf ≈ 2480 kcal (im berechneten Bereich) · Ziel "
                              "77,00 Kg am 03.02.2027");

        TrendStats rising = full;
        rising.trend = 64.126;
        rising.weeklyRate = 0.2;
        rising.need.realNeed = 2399.6;
        rising.need.verdict = NeedVerdict::Measured;
        rising.need.comparison = NeedComparison::Above;
        rising.goal = GoalOutlook::MovesAway;
        rising.goalWeight = 60;
        QTest::newRow("rising, above the range, away from the goal")
            << rising
            << QStringLiteral("Trend: 64,13 Kg · +0,20 Kg pro Woche · tatsächlicher Bedarf ≈ 2400 "
                              "kcal (über dem berechneten Bereich) · Trend entfernt sich vom "
                              "Ziel 60,00 Kg");

        TrendStats below = full;
        // Rounds to 0,00 at two decimals. The sign follows the rounded value, so the line shows
        // ±0,00 and not a minus in front of zero.
        below.weeklyRate = -0.001;
        below.need.realNeed = 1500;
        below.need.verdict = NeedVerdict::Measured;
        below.need.comparison = NeedComparison::Below;
        below.goal = GoalOutlook::OutOfReach;
        QTest::newRow("level, below the range, out of reach")
            << below
            << QStringLiteral("Trend: 76,40 Kg · ±0,00 Kg pro Woche · tatsächlicher Bedarf ≈ "
                              "1500 kcal (unter dem berechneten Bereich) · Ziel 77,00 Kg nicht "
                              "vor Ende 2150 erreichbar");

        // Without a rate and an outlook those two parts vanish along with their separators. The
        // part on the need stays and explains itself with the number of days in bothDays.
        TrendStats few = full;
        few.weeklyRate.reset();
        few.need.realNeed.reset();
        few.need.verdict = NeedVerdict::TooFew;
        few.need.comparison.reset();
        few.goal = GoalOutlook::NoRate;
        few.need.bothDays = 9;
        QTest::newRow("too few days")
            << few
            << QStringLiteral("Trend: 76,40 Kg · tatsächlicher Bedarf: zu wenige Einträge: 9 von "
                              "14 Tagen mit Gewicht und Kalorien");

        // Starts from the row with too few days: rate and goal come back while the need stays
        // unknown, so each part must depend on its own fields.
        TrendStats rateOnly = few;
        rateOnly.weeklyRate = -1.234;
        rateOnly.goal = GoalOutlook::Reaches;
        // The last day of the diary still counts as a date that can be reached.
        rateOnly.goalDate = QDate(2150, 12, 31);
        QTest::newRow("rate without a need")
            << rateOnly
            << QStringLiteral("Trend: 76,40 Kg · −1,23 Kg pro Woche · tatsächlicher Bedarf: zu "
                              "wenige Einträge: 9 von 14 Tagen mit Gewicht und Kalorien · Ziel "
                              "77,00 Kg am 31.12.2150");
    }
    void text() {
        QFETCH(TrendStats, stats);
        QFETCH(QString, text);
        QCOMPARE(trendText(stats), text);
    }

    // From the diary to the line, as the window will call it.
    void textOfADiary() {
        DiaryGrid grid;
        fillMissingDates(grid);
        // Losing 1/14 kg a day is 0.5 kg a week, which puts 500 kcal on top of the 2000 eaten. The
        // need of 2500 lies inside the range of 2400 to 2600 given below.
        enterSteady(grid, QDate(2026, 9, 1), 120, 100, -1 / 14.0, 2000);
        const TrendSeries series = TrendSeries::compute(grid);
        // The chart runs to 31 December, two days past the last entry.
        const auto stats = trendStats(grid, series, DiarySpan::ofChart(QDate(2026, 12, 1), 30),
                                      NeedRange{2400, 2600}, 85.02);
        QVERIFY(stats);
        // The trend's day is 29.12.2026; the goal 100 days later (99,72 days
        // rounded up).
        QCOMPARE(trendText(*stats),
                 QStringLiteral("Trend: 92,14 Kg · −0,50 Kg pro Woche · tatsächlicher Bedarf ≈ "
                                "2500 kcal (im berechneten Bereich) · Ziel 85,02 Kg am "
                                "08.04.2027"));
    }
};

// Creates no application object, so nothing in these tests may rely on an event loop. The moc file
// is included below because the class with Q_OBJECT is defined in a source file and not in a
// header.
QTEST_APPLESS_MAIN(TestTrend)
#include "tst_trend.moc"

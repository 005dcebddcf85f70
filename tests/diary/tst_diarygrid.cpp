// The diary grid: cell arithmetic, the years it covers, the raw block and the
// walk over the entered days.
#include "diary/DiaryGrid.h"
#include "diary/Trend.h"
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

using welmora::diary::CalendarWalk;
using welmora::diary::DiaryDay;
using welmora::diary::DiaryGrid;
using welmora::diary::TrendSeries;

namespace {

// Looks at the stored bytes and not at the doubles, so it is stricter than entered(): a stored
// -0.0 has its sign bit set and makes the block count as not zero.
bool allZero(const DiaryGrid& grid) {
    const std::byte* b = grid.bytes();
    return std::all_of(b, b + DiaryGrid::kBytes, [](std::byte x) { return x == std::byte{0}; });
}

// The two values at a cell's place in the raw block.
DiaryDay rawCell(const DiaryGrid& grid, int index) {
    DiaryDay d;
    // A cell is 16 bytes, calories in the first 8 and weight in the next 8, so cell 372 starts at
    // byte 5952. The values are copied out with memcpy because reading a double straight through a
    // byte pointer would break the aliasing rules.
    std::memcpy(&d.calories, grid.bytes() + 16 * std::size_t(index), 8);
    std::memcpy(&d.weight, grid.bytes() + 16 * std::size_t(index) + 8, 8);
    return d;
}

} // namespace

// A slot ending in _data fills the rows for the slot of the same name. Tests that need a grid
// build their own, so the order in which they run does not matter.
class TestDiaryGrid : public QObject {
    Q_OBJECT
private slots:
    // The expected number is ((year - 1950) * 12 + month - 1) * 31 + day - 1. Every month takes 31
    // cells whatever its length, which keeps the index free of leap years: 31 Dec 2150 gives (200
    // * 12 + 11) * 31 + 30 = 74771.
    void index_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("expected");
        QTest::newRow("first cell") << 1950 << 1 << 1 << 0;
        QTest::newRow("next day") << 1950 << 1 << 2 << 1;
        QTest::newRow("31 Jan 1950") << 1950 << 1 << 31 << 30;
        QTest::newRow("1 Feb 1950 after 31 cells") << 1950 << 2 << 1 << 31;
        QTest::newRow("1 Jan 1951 after 12 x 31 cells") << 1951 << 1 << 1 << 372;
        QTest::newRow("29 Feb 2000") << 2000 << 2 << 29 << (50 * 12 + 1) * 31 + 28;
        QTest::newRow("31 Dec 2150 is the last cell") << 2150 << 12 << 31 << 74771;
    }
    void index() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, expected);
        QCOMPARE(DiaryGrid::index(year, month, day), expected);
        DiaryGrid g;
        const DiaryDay* cell = g.find(QDate(year, month, day));
        QVERIFY(cell);
        // Compares addresses, not values: in an empty grid every cell looks the same, so only the
        // address proves that find() and at() lead to the same cell.
        QCOMPARE(cell, &g.at(expected));
    }

    void sizes() {
        // 201 years because both 1950 and 2150 count, which makes 74772 cells.
        QCOMPARE(DiaryGrid::kCells, 201 * 12 * 31);
        QCOMPARE(DiaryGrid::index(2150, 12, 31), DiaryGrid::kCells - 1);
        DiaryGrid g;
        QVERIFY(allZero(g));
    }

    void yearsOutsideTheGridHaveNoCell_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("hasCell");
        QTest::newRow("31.12.1949") << QDate(1949, 12, 31) << false;
        QTest::newRow("01.01.1950") << QDate(1950, 1, 1) << true;
        QTest::newRow("31.12.2150") << QDate(2150, 12, 31) << true;
        QTest::newRow("01.01.2151") << QDate(2151, 1, 1) << false;
        QTest::newRow("28.02.1900") << QDate(1900, 2, 28) << false;
        QTest::newRow("year 1") << QDate(1, 6, 1) << false;
        // A default QDate is null and has no year, month or day to build an index from, so it must
        // be turned away like a year outside the range.
        QTest::newRow("invalid date") << QDate() << false;
    }
    void yearsOutsideTheGridHaveNoCell() {
        QFETCH(QDate, date);
        QFETCH(bool, hasCell);
        DiaryGrid g;
        QCOMPARE(DiaryGrid::hasCell(date), hasCell);
        QCOMPARE(g.find(date) != nullptr, hasCell);
        // as_const picks the const overload of find(), which is separate code and has to keep to
        // the same limits.
        QCOMPARE(std::as_const(g).find(date) != nullptr, hasCell);
        QCOMPARE(g.enter(date, 1500, 80), hasCell);
        // A refused entry must leave no trace. An index worked out for 31.12.1949 would be -1,
        // just before the block.
        QCOMPARE(allZero(g), !hasCell);
        QCOMPARE(g.enteredDays().size(), std::size_t(hasCell ? 1 : 0));
    }

    void enterWritesBothValuesAtTheCellsBytes() {
        DiaryGrid g;
        const QDate date(1987, 7, 14);
        // Cell (37 * 12 + 6) * 31 + 13 = 13963. The test reads it back from the raw block, so an
        // index error shared by enter() and find() would still show up in the bytes.
        const int i = DiaryGrid::index(1987, 7, 14);
        QVERIFY(g.enter(date, 2345, 81.25));
        const DiaryDay raw = rawCell(g, i);
        QCOMPARE(raw.calories, 2345.0);
        QCOMPARE(raw.weight, 81.25);
        // Neighbours are untouched.
        QCOMPARE(g.at(i - 1).entered(), false);
        // Together with the cell before, this catches a write that is shifted by a cell or longer
        // than 16 bytes.
        QCOMPARE(g.at(i + 1).entered(), false);
        // A second entry replaces both values, also with a zero.
        QVERIFY(g.enter(date, 0, 79.5));
        // The zero has to overwrite the earlier 2345; an entry that skipped zeros would leave the
        // old calories standing.
        QCOMPARE(rawCell(g, i).calories, 0.0);
        QCOMPARE(rawCell(g, i).weight, 79.5);
        g.clear();
        QVERIFY(allZero(g));
    }

    void enteredMeansOneValueNotZero_data() {
        QTest::addColumn<double>("calories");
        QTest::addColumn<double>("weight");
        QTest::addColumn<bool>("entered");
        QTest::newRow("nothing") << 0.0 << 0.0 << false;
        // -0.0 == 0.0 holds in floating point, so the sign does not turn an empty day into an
        // entered one.
        QTest::newRow("negative zeros") << -0.0 << -0.0 << false;
        QTest::newRow("calories only") << 1800.0 << 0.0 << true;
        QTest::newRow("weight only") << 0.0 << 75.0 << true;
        QTest::newRow("both") << 1800.0 << 75.0 << true;
        // NaN compares unequal to 0, so such a day counts as entered here, although the trend
        // cannot use its weight.
        QTest::newRow("not a number") << 0.0 << std::numeric_limits<double>::quiet_NaN() << true;
    }
    void enteredMeansOneValueNotZero() {
        QFETCH(double, calories);
        QFETCH(double, weight);
        QFETCH(bool, entered);
        // The inner parentheses are needed: the preprocessor would otherwise split the macro's
        // arguments at the comma inside the braces.
        QCOMPARE((DiaryDay{calories, weight}.entered()), entered);
        DiaryGrid g;
        g.enter(QDate(2020, 5, 5), calories, weight);
        QCOMPARE(g.enteredDays().size(), std::size_t(entered ? 1 : 0));
    }

    // Cells of days that do not exist may hold values from a loaded file; the
    // walk over the entered days passes them by.
    void enteredDaysSkipCellsOfDaysThatDoNotExist() {
        DiaryGrid g;
        // Writes by cell number because enter() takes a QDate, and a date such as 30 February
        // cannot be expressed as a valid one.
        const auto put = [&g](int y, int m, int d, double kcal) {
            g.at(DiaryGrid::index(y, m, d)) = DiaryDay{kcal, 70};
        };
        // The days are written out of date order. Calories 1 to 7 give the place each real day
        // must take in the result, and 99 marks the cells that must not appear in it.
        put(2100, 3, 1, 6);
        put(2100, 2, 29, 99); // 2100 is not a leap year
        put(2100, 2, 28, 5);
        put(2000, 2, 30, 99);
        put(2000, 2, 29, 4); // 2000 is
        put(2000, 2, 28, 3);
        put(1999, 2, 29, 99);
        put(1950, 4, 31, 99);
        put(1950, 4, 30, 2);
        put(1950, 1, 1, 1);
        put(2150, 12, 31, 7);
        const std::vector<DiaryGrid::Entry> days = g.enteredDays();
        QList<QDate> dates;
        QList<double> calories;
        for (const DiaryGrid::Entry& e : days) {
            dates << e.date;
            calories << e.day.calories;
            QCOMPARE(e.day.weight, 70.0);
        }
        QCOMPARE(dates, (QList<QDate>{QDate(1950, 1, 1), QDate(1950, 4, 30), QDate(2000, 2, 28),
                                      QDate(2000, 2, 29), QDate(2100, 2, 28), QDate(2100, 3, 1),
                                      QDate(2150, 12, 31)}));
        QCOMPARE(calories, (QList<double>{1, 2, 3, 4, 5, 6, 7}));
    }

    // However a day is written (entered, through its cell, through the cell
    // found for its date, or into the raw block as a file is read), the walks
    // over the whole diary see it; a grid never written holds no day.
    void everyWayOfWritingIsSeen_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("entered") << 0;
        QTest::newRow("its cell") << 1;
        QTest::newRow("the cell of its date") << 2;
        QTest::newRow("the raw block") << 3;
    }
    void everyWayOfWritingIsSeen() {
        QFETCH(int, way);
        DiaryGrid g;
        // pristine() is asked before anything is written, and both walks must then come back
        // empty.
        QVERIFY(g.pristine());
        QVERIFY(g.enteredDays().empty());
        QVERIFY(TrendSeries::compute(g).empty());
        const QDate day(2024, 2, 29);
        const DiaryDay values{1800, 80.5};
        switch (way) {
        case 0:
            QVERIFY(g.enter(day, values.calories, values.weight));
            break;
        case 1:
            // The value is stored through the returned reference after at() has finished, so no
            // code of the grid runs at the moment of the write. The grid must still stop being
            // pristine, or the walks would miss the day.
            g.at(DiaryGrid::index(day)) = values;
            break;
        case 2:
            *g.find(day) = values;
            break;
        default:
            // The offset counts whole DiaryDay objects, so this relies on the struct having the
            // same layout as a cell: calories, then weight, without padding.
            std::memcpy(g.bytes() + sizeof(DiaryDay) * std::size_t(DiaryGrid::index(day)), &values,
                        sizeof values);
        }
        QVERIFY(!g.pristine());
        const std::vector<DiaryGrid::Entry> days = g.enteredDays();
        QCOMPARE(days.size(), std::size_t(1));
        QCOMPARE(days.front().date, day);
        QCOMPARE(days.front().day.calories, 1800.0);
        const TrendSeries trend = TrendSeries::compute(g);
        QVERIFY(trend.has(day));
        QCOMPARE(trend.at(day), 80.5);
        // Moved, the grid keeps its day.
        const DiaryGrid moved(std::move(g));
        // Moving must carry over the pristine state along with the block; a moved grid that
        // claimed to be untouched would hide its day.
        QCOMPARE(moved.enteredDays().size(), std::size_t(1));
        QVERIFY(TrendSeries::compute(moved).has(day));
    }

    void everyRealDayOnceInDateOrder() {
        DiaryGrid g;
        // Fills the cells of impossible dates too. Cell 0 gets 0 calories, and it is the weight of
        // 70 that makes 1 January 1950 an entered day.
        for (int i = 0; i < DiaryGrid::kCells; ++i)
            g.at(i) = DiaryDay{double(i), 70};
        const std::vector<DiaryGrid::Entry> days = g.enteredDays();
        // 201 * 365 days plus 49 leap days. The other 1358 of the 74772 cells belong to dates that
        // do not exist: 7 in a common year, 6 in a leap year.
        QCOMPARE(days.size(), std::size_t(73414));
        QCOMPARE(days.front().date, QDate(1950, 1, 1));
        QCOMPARE(days.back().date, QDate(2150, 12, 31));
        QCOMPARE(QDate(1950, 1, 1).daysTo(QDate(2150, 12, 31)) + 1, qint64(73414));
        for (std::size_t k = 0; k < days.size(); ++k) {
            const QDate& d = days[k].date;
            // Requiring each date to be exactly one day after the one before rules out gaps,
            // repeats and disorder in a single check.
            if (k > 0 && days[k - 1].date.addDays(1) != d)
                QFAIL(qPrintable(QStringLiteral("gap or disorder before %1").arg(d.toString())));
            // Each entry carries the values of its own cell: the cell number was
            // stored as its calories.
            if (days[k].day.calories != DiaryGrid::index(d.year(), d.month(), d.day()))
                QFAIL(qPrintable(QStringLiteral("wrong cell for %1").arg(d.toString())));
        }
    }

    // The calendar walk from any start steps through the cells of the real
    // days in order, the same days as QDate counts them, and stops one step
    // past 31 December 2150.
    void calendarWalkFollowsTheCalendar_data() {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("steps");
        QTest::newRow("first day") << QDate(1950, 1, 1) << 400;
        QTest::newRow("into a leap day") << QDate(2000, 2, 27) << 5;
        QTest::newRow("century without leap day") << QDate(2100, 2, 27) << 5;
        QTest::newRow("30-day month") << QDate(1987, 4, 29) << 3;
        QTest::newRow("years 1999 to 2001") << QDate(1999, 12, 31) << 800;
        // 31 December is step 31, so step 32 is the one that leaves the grid.
        QTest::newRow("to the end") << QDate(2150, 11, 30) << 32;
        QTest::newRow("last day") << QDate(2150, 12, 31) << 1;
    }
    void calendarWalkFollowsTheCalendar() {
        QFETCH(QDate, start);
        QFETCH(int, steps);
        const QDate last(DiaryGrid::kLastYear, 12, 31);
        CalendarWalk walk(start);
        // Runs through k == steps, so the start and the day after the last step are both compared.
        // The break leaves before another next(), and the walk stays just past the end.
        for (int k = 0; k <= steps; ++k, walk.next()) {
            const QDate expected = start.addDays(k);
            if (expected > last) {
                QVERIFY(walk.pastEnd());
                // Past the end the index is 0, which is also the cell of 1 January 1950. Callers
                // must therefore ask pastEnd() before they use the index.
                QCOMPARE(walk.index(), 0);
                break;
            }
            QVERIFY(!walk.pastEnd());
            if (walk.date() != expected)
                QFAIL(qPrintable(QStringLiteral("step %1: %2 instead of %3")
                                     .arg(k)
                                     .arg(walk.date().toString(Qt::ISODate),
                                          expected.toString(Qt::ISODate))));
            QCOMPARE(walk.index(),
                     DiaryGrid::index(expected.year(), expected.month(), expected.day()));
            // The walk has its own month lengths and QDate serves as the reference, for instance
            // 28 for February 2100.
            QCOMPARE(CalendarWalk::daysInMonth(expected.year(), expected.month()),
                     expected.daysInMonth());
        }
        QCOMPARE(walk.pastEnd(), start.addDays(steps) > last);
    }
};

// Provides a main() that creates no application object; the dates and grids used here need none.
QTEST_APPLESS_MAIN(TestDiaryGrid)
#include "tst_diarygrid.moc"

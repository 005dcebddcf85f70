// Which diet-plan rows and diary days the printed report lists.
#include "files/ReportTables.h"

#include <QtTest>

using welmora::diary::dayNumber;
using welmora::diary::DiaryGrid;
using welmora::diary::DiarySpan;
namespace files = welmora::files;

using Rows = std::vector<std::size_t>;
// Needed before Rows can be a column type for addColumn and QFETCH.
Q_DECLARE_METATYPE(Rows)

class TestReportTables : public QObject {
    Q_OBJECT

private slots:
    // A plan has one row more than it has days, because day 0 counts as a row: 102 rows are days 0
    // to 101. In weekly steps the last day is added when it is no multiple of 7, as 101 after 98,
    // but not twice when it is, as with 105.
    void planRows_data() {
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<Rows>("expected");
        QTest::newRow("no plan") << 0 << Rows{};
        QTest::newRow("day 0 only") << 1 << Rows{0};
        QTest::newRow("3 days") << 4 << Rows{0, 1, 2, 3};
        QTest::newRow("101 days: weekly")
            << 102 << Rows{0, 7, 14, 21, 28, 35, 42, 49, 56, 63, 70, 77, 84, 91, 98, 101};
        QTest::newRow("105 days: last day is a week's")
            << 106 << Rows{0, 7, 14, 21, 28, 35, 42, 49, 56, 63, 70, 77, 84, 91, 98, 105};
        QTest::newRow("106 days") << 107 << Rows{0,  7,  14, 21, 28, 35, 42,  49, 56,
                                                 63, 70, 77, 84, 91, 98, 105, 106};
    }
    void planRows() {
        QFETCH(int, rowCount);
        QFETCH(Rows, expected);
        QCOMPARE(files::reportPlanRows(std::size_t(rowCount)), expected);
    }

    // The boundary: 100 days print every day, longer plans week by week.
    void dailyUpToTheLimit_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("printed");
        QTest::newRow("30") << 30 << 31;
        QTest::newRow("100") << 100 << 101;
        QTest::newRow("365") << 365 << 54;             // 0..364 by 7, and 365
        QTest::newRow("1000000") << 1000000 << 142859; // 0..999999 by 7, and 1000000
    }
    void dailyUpToTheLimit() {
        QFETCH(int, days);
        QFETCH(int, printed);
        // The extra row is day 0, so the index of the last row equals days.
        const Rows rows = files::reportPlanRows(std::size_t(days) + 1);
        QCOMPARE(int(rows.size()), printed);
        QCOMPARE(rows.front(), std::size_t(0));
        QCOMPARE(rows.back(), std::size_t(days));
        QVERIFY(std::is_sorted(rows.begin(), rows.end()));
        // Sorted and without equal neighbours means strictly rising, so the last day cannot be
        // listed twice.
        QVERIFY(std::adjacent_find(rows.begin(), rows.end()) == rows.end());
        const std::size_t step = days <= files::kReportDailyPlanDays ? 1 : 7;
        // The last row is left out as it may break the step: for 365 days, row 52 is 364 but row
        // 53 is 365, not 371. Writing i + 1 on the left avoids the unsigned wrap that size() - 1
        // has on an empty list.
        for (std::size_t i = 0; i + 1 < rows.size(); ++i)
            QCOMPARE(rows[i], i * step);
    }

    // Both ends of the span belong to it, and one value is enough for a day to be listed: 28
    // February has only a weight, 29 February only calories. Entries are made out of date order,
    // yet the rows come back by date.
    void diaryRowsOfTheSpan() {
        DiaryGrid grid;
        grid.enter(QDate(2024, 2, 28), 0, 80);
        grid.enter(QDate(2024, 2, 29), 1800, 0);
        grid.enter(QDate(2024, 3, 1), 1700, 79.5);
        grid.enter(QDate(2024, 3, 2), 1600, 79);  // after the span
        grid.enter(QDate(2024, 2, 27), 1600, 81); // before it
        const DiarySpan span{dayNumber(QDate(2024, 2, 28)), dayNumber(QDate(2024, 3, 1))};
        const auto rows = files::reportDiaryRows(grid, span);
        // A wrong count ends the test here, before the indexing below could run past the end.
        QCOMPARE(rows.size(), std::size_t(3));
        QCOMPARE(rows[0].date, QDate(2024, 2, 28));
        QCOMPARE(rows[0].day.weight, 80.0);
        QCOMPARE(rows[1].date, QDate(2024, 2, 29));
        QCOMPARE(rows[1].day.calories, 1800.0);
        QCOMPARE(rows[2].date, QDate(2024, 3, 1));
    }

    // A span reaching past the diary's years lists the days it has there.
    void spanBeyondTheDiary() {
        DiaryGrid grid;
        grid.enter(QDate(1950, 1, 1), 0, 70);
        grid.enter(QDate(2150, 12, 31), 0, 71);
        const DiarySpan all{-5000, welmora::diary::kDiaryDays + 5000};
        const auto rows = files::reportDiaryRows(grid, all);
        // Two rows from two centuries of days: days without an entry are left out, and day numbers
        // outside the diary add none.
        QCOMPARE(rows.size(), std::size_t(2));
        QCOMPARE(rows.front().date, QDate(1950, 1, 1));
        QCOMPARE(rows.back().date, QDate(2150, 12, 31));
        QVERIFY(files::reportDiaryRows(grid, DiarySpan{}).empty());
        // A span wholly before the diary must stay empty and not be pulled onto the first day,
        // which has an entry here.
        QVERIFY(files::reportDiaryRows(grid, DiarySpan{-10, -1}).empty());
    }
};

QTEST_APPLESS_MAIN(TestReportTables)
#include "tst_reporttables.moc"

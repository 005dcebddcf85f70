// Date cells as other programs write them, read under each date order.
#include "files/import/Dates.h"
#include "text/Format.h"

#include <QtTest>

#include <ctime>

using namespace welmora::files;
using namespace welmora::files::csv;

// Runs the date reader over single cells and the order preset over whole columns, comparing each
// result with a fixed expectation. Qt Test calls initTestCase() first, so the locale and time zone
// it sets hold for every row. It then pairs each function with the one of the same name ending in
// _data and runs it once per row. Date orders travel through the tables as int and are cast back
// or compared as int. For single cells, a date, a lone time and a failure are flattened into one
// string, so one column can expect any of the three.
class TestImportDates : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        welmora::fmt::setLocale(QLocale(QLocale::German, QLocale::Germany));
        // Unix time gives the local day: a zone east of UTC, so that the
        // first second of 1970 is still in 1970 there.
        qputenv("TZ", "Europe/Berlin");
        // Makes the C library take up the TZ just set; localtime_r, for one, is not required to
        // look at the variable again by itself.
        tzset();
    }

    void cells_data() {
        QTest::addColumn<QByteArray>("cell");
        QTest::addColumn<int>("order");
        // "yyyy-MM-dd HH:mm:ss", "time HH:mm:ss" for a time alone, or the reason.
        QTest::addColumn<QString>("expected");
        const int dmy = int(DateOrder::DayFirst);
        const int mdy = int(DateOrder::MonthFirst);
        const int unixS = int(DateOrder::UnixSeconds);
        const int unixMs = int(DateOrder::UnixMilliseconds);

        QTest::newRow("English short month") << QByteArray("Mar 13, 2025") << dmy << "2025-03-13";
        QTest::newRow("English long month, month first order")
            << QByteArray("September 3, 2024") << mdy << "2024-09-03";
        QTest::newRow("weekday in front") << QByteArray("Thu, 13 Mar 2025") << dmy << "2025-03-13";
        // C3 A4 is the UTF-8 form of ä. The hex escape ends at the r, which is no hex digit; a
        // letter from a to f there would be swallowed into it.
        QTest::newRow("German month with dot")
            << QByteArray("13. M\xC3\xA4rz 2025") << dmy << "2025-03-13";
        // C3 84 is the capital Ä. Lowering only ASCII letters would leave these two bytes as they
        // are and miss the month.
        QTest::newRow("German capital umlaut")
            << QByteArray("1. M\xC3\x84RZ 2025") << dmy << "2025-03-01";
        QTest::newRow("German short month with a dot")
            << QByteArray("5. Okt. 2023") << dmy << "2023-10-05";
        QTest::newRow("German weekday") << QByteArray("Donnerstag, 13. M\xC3\xA4rz 2025") << dmy
                                        << "2025-03-13";
        // Midnight written out is second 0 of the day, which still counts as a time, so the
        // expected text carries 00:00:00.
        QTest::newRow("dashes") << QByteArray("26-Sep-2015 00:00") << dmy << "2015-09-26 00:00:00";
        QTest::newRow("month name, comma, 12-hour time")
            << QByteArray("Mar 13, 2025, 7:13 PM") << dmy << "2025-03-13 19:13:00";
        // "Mars" starts with the short name "Mar", so matching by prefix alone would wrongly
        // accept it.
        QTest::newRow("no such month") << QByteArray("13 Mars 2025") << dmy << "DateUnreadable";
        QTest::newRow("31 April by name") << QByteArray("Apr 31, 2024") << dmy << "DateNotExisting";
        QTest::newRow("two-digit year by name") << QByteArray("Mar 13, 25") << dmy << "DateUnreadable";

        QTest::newRow("ISO with Z") << QByteArray("2017-01-02T12:00:00Z") << dmy
                                    << "2017-01-02 12:00:00";
        // The day as written: 23:30 at -08:00 is the next day in UTC, but
        // the person weighed in on the 21st.
        QTest::newRow("offset not converted")
            << QByteArray("2022-01-21 23:30:00 -0800") << dmy << "2022-01-21 23:30:00";
        QTest::newRow("ISO with offset and fraction")
            << QByteArray("2024-05-01T06:30:15.250+02:00") << mdy << "2024-05-01 06:30:15";
        QTest::newRow("no leading zeros") << QByteArray("2.1.2020 8:05:21") << dmy
                                          << "2020-01-02 08:05:21";
        QTest::newRow("slashes, day first") << QByteArray("03/04/2024") << dmy << "2024-04-03";
        QTest::newRow("slashes, month first") << QByteArray("03/04/2024") << mdy << "2024-03-04";
        QTest::newRow("dots stay day first") << QByteArray("03.04.2024") << mdy << "2024-04-03";
        // The 13 is not quietly taken as the day, although 13 April exists: the chosen order holds
        // for slashes.
        QTest::newRow("month 13 when the month comes first")
            << QByteArray("13/04/2024") << mdy << "DateNotExisting";
        QTest::newRow("12 AM is midnight") << QByteArray("2024-01-01 12:05 AM") << dmy
                                           << "2024-01-01 00:05:00";
        QTest::newRow("13 PM") << QByteArray("2024-01-01 13:05 PM") << dmy << "DateUnreadable";

        QTest::newRow("time alone") << QByteArray("7:13 AM") << dmy << "time 07:13:00";
        QTest::newRow("time alone, 24 hours") << QByteArray("18:02:09") << dmy << "time 18:02:09";

        QTest::newRow("Unix seconds at noon UTC") << QByteArray("1479643200") << unixS << "2016-11-20";
        QTest::newRow("Unix milliseconds") << QByteArray("1700049600000") << unixMs << "2023-11-15";
        QTest::newRow("Unix second 1 is in 1970") << QByteArray("1") << unixS << "1970-01-01";
        // 6000000000 seconds are about 190 years, which leads to 2160.
        QTest::newRow("Unix time past 2150") << QByteArray("6000000000") << unixS << "DateOutOfRange";
        // Twenty nines exceed the largest unsigned 64-bit number, about 1.8e19, so the overflow
        // itself has to end as out of range and not as unreadable.
        QTest::newRow("Unix number far too long")
            << QByteArray("99999999999999999999") << unixS << "DateOutOfRange";
        QTest::newRow("a written date under Unix time")
            << QByteArray("2024-05-01") << unixS << "2024-05-01";
        QTest::newRow("a number is no date without Unix time")
            << QByteArray("1479643200") << dmy << "DateUnreadable";
    }
    void cells() {
        QFETCH(QByteArray, cell);
        QFETCH(int, order);
        QFETCH(QString, expected);
        const DateReader reader(DateOrder(order), false);
        const DateCell c = reader.read(std::string_view(cell.constData(), std::size_t(cell.size())));
        // Indexed by the numeric value of the reason, so the names must stand in the order of the
        // enum; a reason inserted there needs its name at the same place here.
        static const char* const kReasons[] = {
            "NoDate",          "DateUnreadable",   "DateNotExisting",    "DateOutOfRange",
            "WeightNotNumber", "WeightOutOfRange", "CaloriesNotNumber", "CaloriesOutOfRange",
            "NoValues",        "LaterSameDay"};
        QString got;
        // A negative secondOfDay means the cell had no time. 7:13 AM is second 25980, which gives
        // 07:13:00.
        const QString time = c.secondOfDay >= 0
                                 ? QTime::fromMSecsSinceStartOfDay(c.secondOfDay * 1000)
                                       .toString(QStringLiteral("HH:mm:ss"))
                                 : QString();
        // The time is added only for orders below UnixSeconds, which relies on the two Unix orders
        // coming last in the enum.
        if (c.ok) {
            got = c.date.toString(Qt::ISODate);
            // Unix time's hour depends on the zone; the day at noon UTC does not.
            if (!time.isEmpty() && order < int(DateOrder::UnixSeconds))
                got += QLatin1Char(' ') + time;
        } else if (c.timeOnly) {
            got = QStringLiteral("time ") + time;
        } else {
            got = QLatin1String(kReasons[int(c.reason)]);
        }
        QCOMPARE(got, expected);
    }

    // The order preset from a column's cells, and whether it is a guess the
    // preview marks.
    void presetOrder_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<bool>("timestampName");
        QTest::addColumn<int>("order");
        QTest::addColumn<bool>("guessed");
        const int dmy = int(DateOrder::DayFirst);
        const int mdy = int(DateOrder::MonthFirst);
        QTest::newRow("ambiguous, no series: day first, a guess")
            << QStringList{"03/04/2024", "05/06/2024"} << false << dmy << true;
        // 16 can be no month, so this one cell also settles 03/04, which alone reads both ways.
        QTest::newRow("a second number over 12: month first")
            << QStringList{"03/04/2024", "05/16/2024"} << false << mdy << false;
        QTest::newRow("a first number over 12: day first")
            << QStringList{"03/04/2024", "16/05/2024"} << false << dmy << false;
        QTest::newRow("both kinds of evidence: day first, a guess")
            << QStringList{"25/04/2024", "05/16/2024"} << false << dmy << true;
        QTest::newRow("Unix seconds in a time stamp column")
            << QStringList{"1", "1479643200", "1479729600"} << true << int(DateOrder::UnixSeconds)
            << false;
        QTest::newRow("Unix milliseconds")
            << QStringList{"1479643200000", "1479729600000"} << true
            << int(DateOrder::UnixMilliseconds) << false;
        QTest::newRow("numbers in a column not named as a time stamp")
            << QStringList{"1479643200", "1479729600"} << false << dmy << false;
        // Day and month are equal in each cell, so both orders give the same dates and there is
        // nothing to mark.
        QTest::newRow("the same either way round")
            << QStringList{"01/01/2024", "02/02/2024"} << false << dmy << false;
        // Every date reads both ways: the order that makes a series of days
        // or weeks. The other reading of consecutive days is one day a month,
        // a series as well: the choice is marked.
        QStringList september;
        // Stops at 10 on purpose: a 13 in second place would prove month first and the series
        // would no longer decide.
        for (int d = 1; d <= 10; ++d)
            september << QStringLiteral("09/%1/2026").arg(d, 2, 10, QLatin1Char('0'));
        QTest::newRow("ten days, month first") << september << false << mdy << true;
        QTest::newRow("five days, day first")
            << QStringList{"01/03/2026", "02/03/2026", "03/03/2026", "04/03/2026", "05/03/2026"}
            << false << dmy << true;
        // Month first gives 2 March, 9 March and 6 April, steps of 7 and 28 days. Day first gives
        // 3 February, 3 September and 4 June, which jumps forward and back, so the choice is not
        // marked.
        QTest::newRow("weekly, month first")
            << QStringList{"03/02/2026", "03/09/2026", "04/06/2026"} << false << mdy << false;
        QTest::newRow("weekly, day first")
            << QStringList{"02/03/2026", "09/03/2026", "06/04/2026"} << false << dmy << false;
        // Day first steps back by 3, 2 and 3 days; month first would put the same cells on the 3rd
        // of October, July, May and February.
        QTest::newRow("a few days apart, newest first, dashes")
            << QStringList{"10-03-2026", "07-03-2026", "05-03-2026", "02-03-2026"} << false << dmy
            << false;
    }
    void presetOrder() {
        QFETCH(QStringList, cells);
        QFETCH(bool, timestampName);
        QFETCH(int, order);
        QFETCH(bool, guessed);
        std::vector<QByteArray> bytes;
        for (const QString& c : cells)
            bytes.push_back(c.toUtf8());
        // The views point into the byte arrays and own nothing, so all of bytes is filled before
        // the first view is taken and outlives the call.
        std::vector<std::string_view> views;
        for (const QByteArray& b : bytes)
            views.emplace_back(b.constData(), std::size_t(b.size()));
        // Starts as the opposite of the expected value, so a call that leaves the flag untouched
        // fails the comparison below.
        bool guess = !guessed;
        QCOMPARE(int(presetDateOrder(views, timestampName, false, &guess)), order);
        QCOMPARE(guess, guessed);
    }
};

// Supplies a main() without an application object. The moc include after it is needed because the
// Q_OBJECT class is defined in a source file, not a header.
QTEST_APPLESS_MAIN(TestImportDates)
#include "tst_importdates.moc"

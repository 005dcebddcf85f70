// Number and date texts in the user's locale.
#include "text/Format.h"
#include <QRegularExpression>
#include <QtTest>

#include <cmath>
#include <limits>

namespace fmt = welmora::fmt;

// The formatting calls take no locale argument: they use the one last given to fmt::setLocale,
// which outlives a test. A test either sets the locale it needs first or relies on German being in
// force, as the tests with texts such as "1,5e999," do.
class TestFormat : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test, so that a test without its own setLocale already finds the
    // decimal comma and the dotted date.
    void initTestCase() { fmt::setLocale(QLocale(QLocale::German, QLocale::Germany)); }
    // Qt Test calls this after every test function and every data row. Without it, the Arabic or
    // US locale of one row would still be set when a test that expects German starts.
    void cleanup() { fmt::setLocale(QLocale(QLocale::German, QLocale::Germany)); }

    // The C locale would write 1.83 with a point; setLocale is expected to put German in its place
    // for numbers and dates alike.
    void cLocaleFallsBackToGerman() {
        fmt::setLocale(QLocale::c());
        QCOMPARE(fmt::decimalPoint(), QChar(','));
        QCOMPARE(fmt::fixed(1.83, 2), QStringLiteral("1,83"));
        QCOMPARE(fmt::dateFormat(), QStringLiteral("dd.MM.yyyy"));
    }

    // In every locale Qt knows, each two-digit year of its short format, and
    // only that, becomes a four-digit one.
    void dateFormatsHaveFourDigitYears() {
        // The lookarounds accept exactly two y in a row. "dd.MM.yy" matches once, while "yyyy"
        // does not match at all, because any two neighbouring y in it have a third one beside
        // them.
        const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
        int widened = 0;
        const QList<QLocale> locales =
            QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyCountry);
        for (const QLocale& l : locales) {
            // setLocale answers the C locale with German, so its format could not equal the one
            // derived from l here.
            if (l.language() == QLocale::C)
                continue;
            fmt::setLocale(l);
            QString expected = l.dateFormat(QLocale::ShortFormat);
            // Counted before the replace, which leaves no two-digit year to find. A locale adds at
            // most 1.
            widened += expected.contains(twoDigitYear) ? 1 : 0;
            expected.replace(twoDigitYear, QStringLiteral("yyyy"));
            QCOMPARE(fmt::dateFormat(), expected);
        }
        // Guards against a loop that proves nothing: if no short format had a two-digit year, the
        // widening would never have been exercised.
        QVERIFY(widened > 0);
        QVERIFY(widened < locales.size());
    }

    void texts_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("fixed2");
        QTest::addColumn<QString>("general");
        const QLocale de(QLocale::German, QLocale::Germany);
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        // Thousands are not grouped: 1234567.5 becomes "1234567,50" and not "1.234.567,50".
        // parseNumber refuses group separators, so a grouped text could not be read back.
        QTest::newRow("de thousands") << de << 1234567.5 << "1234567,50"
                                      << "1234567,5";
        QTest::newRow("de whole") << de << 77.0 << "77,00"
                                  << "77";
        QTest::newRow("de negative") << de << -3.456 << "-3,46"
                                     << "-3,456";
        // Rounded to two decimals, -0.001 is zero and must lose its sign, giving "0,00" and not
        // "-0,00". The general text keeps the digits and with them the sign.
        QTest::newRow("de tiny negative") << de << -0.001 << "0,00"
                                          << "-0,001";
        // The sum is 0.30000000000000004 as a double. The general text stops at fifteen
        // significant digits, where it is plain 0,3.
        QTest::newRow("de 15 digits") << de << 0.1 + 0.2 << "0,30"
                                      << "0,3";
        QTest::newRow("us thousands") << us << 1234567.5 << "1234567.50"
                                      << "1234567.5";
    }
    void texts() {
        QFETCH(QLocale, locale);
        QFETCH(double, value);
        QFETCH(QString, fixed2);
        QFETCH(QString, general);
        fmt::setLocale(locale);
        QCOMPARE(fmt::fixed(value, 2), fixed2);
        QCOMPARE(fmt::general(value), general);
        double back = 0;
        QVERIFY(fmt::parseNumber(general, &back));
        // QCOMPARE compares doubles with a small relative tolerance. The row with 0.1 + 0.2 needs
        // it: its text reads back as 0.3, which is the neighbouring double and not the same one.
        QCOMPARE(back, value);
    }

    // A table cell leaves a value of 0 (not entered) empty and shows every
    // other value as its general text, in the locale's notation.
    void cellValues_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("cell");
        const QLocale de(QLocale::German, QLocale::Germany);
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("zero") << de << 0.0 << "";
        // Negative zero compares equal to 0, so it counts as not entered and must not show up as
        // "-0".
        QTest::newRow("negative zero") << de << -0.0 << "";
        QTest::newRow("weight") << de << 77.5 << "77,5";
        QTest::newRow("whole calories") << de << 2100.0 << "2100";
        QTest::newRow("negative") << de << -1.25 << "-1,25";
        // Only an exact zero leaves the cell empty. A test for "nearly zero" would swallow this
        // value.
        QTest::newRow("tiny") << de << 1e-300 << "1E-300";
        QTest::newRow("us weight") << us << 77.5 << "77.5";
    }
    void cellValues() {
        QFETCH(QLocale, locale);
        QFETCH(double, value);
        QFETCH(QString, cell);
        fmt::setLocale(locale);
        QCOMPARE(fmt::cellValue(value), cell);
        // Ties emptiness to the value itself and not to the table, so a row with a wrongly empty
        // expected text fails here.
        QCOMPARE(fmt::cellValue(value).isEmpty(), value == 0);
    }

    // The general text of any finite double reads back; where fifteen digits
    // round beyond the largest double, as the largest double of its sign.
    void generalTextReadsBack_data() {
        QTest::addColumn<double>("value");
        // The largest double is about 1.7976931348623157e308. Fifteen digits round it up to
        // 1.79769313486232E+308, which is more than a double can hold, so reading it back needs
        // the clamping that overflowReadsAsLargest checks.
        const double largest = std::numeric_limits<double>::max();
        QTest::newRow("largest") << largest;
        QTest::newRow("most negative") << -largest;
        // The next double below the largest has the same fifteen-digit text, so it too comes back
        // as the largest and passes by the tolerance.
        QTest::newRow("just below largest") << std::nextafter(largest, 0.0);
        QTest::newRow("1e308") << 1e308;
        // For floating-point types min() is the smallest positive normal value, not the most
        // negative one; that is -largest above.
        QTest::newRow("smallest normal") << std::numeric_limits<double>::min();
        QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min();
        QTest::newRow("1e300") << 1e300;
        QTest::newRow("17 digits") << 0.1 + 0.2;
    }
    void generalTextReadsBack() {
        QFETCH(double, value);
        const QString text = fmt::general(value);
        double back = 0;
        QVERIFY2(fmt::parseNumber(text, &back), qPrintable(text));
        QVERIFY(std::isfinite(back));
        // Fifteen significant digits are off by at most 5e-15 of the value, so 1e-14 leaves some
        // room. For the smallest subnormal the product underflows to 0, and the value must come
        // back exactly.
        QVERIFY2(std::fabs(back - value) <= std::fabs(value) * 1e-14, qPrintable(text));
        // Reading back is stable: the text of the value read is the same text.
        QCOMPARE(fmt::general(back), text);
    }

    // A number too large for a double is accepted and becomes the largest double of its sign,
    // never infinity. The first two texts are what fmt::general writes for the two extremes.
    void overflowReadsAsLargest_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        const double largest = std::numeric_limits<double>::max();
        QTest::newRow("listed largest") << "1,79769313486232E+308" << largest;
        QTest::newRow("listed most negative") << "-1,79769313486232E+308" << -largest;
        QTest::newRow("1e400") << "1e400" << largest;
        QTest::newRow("+1E+400") << "+1E+400" << largest;
        QTest::newRow("-1e400, blanks") << " -1e400 " << -largest;
        // Here the exponent itself, 999999999999, exceeds a 32-bit integer, so a parser that
        // stores it in an int must not wrap around to a small number.
        QTest::newRow("huge exponent") << "1e999999999999" << largest;
        QTest::newRow("largest as such") << "1,7976931348623157e308" << largest;
    }
    void overflowReadsAsLargest() {
        QFETCH(QString, text);
        QFETCH(double, value);
        double v = 0;
        QVERIFY(fmt::parseNumber(text, &v));
        QCOMPARE(v, value);
    }

    // Overflow is taken only from a well-formed number.
    void malformedOrInfiniteTextIsRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("inf") << "inf";
        QTest::newRow("-inf") << "-inf";
        QTest::newRow("nan") << "nan";
        QTest::newRow("trailing letter") << "1e400x";
        // The point groups thousands in German. The overflow must not hide that this text would be
        // refused with a small exponent as well.
        QTest::newRow("group separator") << "1.000e400";
        QTest::newRow("two separators") << "1,5e999,";
    }
    void malformedOrInfiniteTextIsRefused() {
        QFETCH(QString, text);
        // 42 is a marker: a refused text must leave the output variable as it was, neither zeroed
        // nor set to infinity.
        double v = 42;
        QVERIFY(!fmt::parseNumber(text, &v));
        QCOMPARE(v, 42.0);
    }

    // The integer counterpart of the clamping above: digits beyond the range of long long give its
    // maximum, or its minimum after a minus sign. Rows with ok = false expect the 0 that v starts
    // with.
    void integerOverflowReadsAsLargest_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<long long>("value");
        const long long max = std::numeric_limits<long long>::max();
        const long long min = std::numeric_limits<long long>::min();
        QTest::newRow("largest") << "9223372036854775807" << true << max;
        // 9223372036854775808 is one more than the maximum; wrapping around would turn it into the
        // minimum.
        QTest::newRow("one beyond") << "9223372036854775808" << true << max;
        QTest::newRow("twenty digits") << "99999999999999999999" << true << max;
        QTest::newRow("plus sign") << "+99999999999999999999" << true << max;
        QTest::newRow("negative") << "-99999999999999999999" << true << min;
        QTest::newRow("with a letter") << "99999999999999999999x" << false << 0LL;
        // A decimal part is refused even though the whole part alone would already be clamped.
        QTest::newRow("with decimals") << "99999999999999999999,5" << false << 0LL;
        QTest::newRow("group separator") << "99.999.999.999.999.999.999" << false << 0LL;
        QTest::newRow("lone sign") << "-" << false << 0LL;
    }
    void integerOverflowReadsAsLargest() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(long long, value);
        long long v = 0;
        QCOMPARE(fmt::parseInteger(text, &v), ok);
        QCOMPARE(v, value);
    }

    // Whole values of 2^53 and more take their own way to exact digits; it
    // must give the locale's own fixed text.
    void fixedOfHugeValues_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        const QLocale de(QLocale::German, QLocale::Germany);
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        const QLocale ar(QLocale::Arabic, QLocale::Egypt);
        const double largest = std::numeric_limits<double>::max();
        QTest::newRow("2^53") << de << 9007199254740992.0 << 0;
        // From 2^53 on, neighbouring doubles are 2 apart, so 2^53 + 2 is the next value after the
        // row above.
        QTest::newRow("2^53 + 2, two decimals") << de << 9007199254740994.0 << 2;
        QTest::newRow("2^64") << de << 18446744073709551616.0 << 0;
        QTest::newRow("1e20") << de << 1e20 << 0;
        QTest::newRow("-1e20, two decimals") << de << -1e20 << 2;
        QTest::newRow("1e300") << de << 1e300 << 0;
        QTest::newRow("largest") << de << largest << 2;
        QTest::newRow("most negative") << de << -largest << 0;
        // 9007199254740991 is 2^53 - 1, which fills all 53 bits of the mantissa; ldexp multiplies
        // it by 2^200 without rounding.
        QTest::newRow("odd mantissa") << de << std::ldexp(9007199254740991.0, 200) << 0;
        QTest::newRow("us 1e100, two decimals") << us << -1e100 << 2;
        QTest::newRow("arabic digits") << ar << 1e25 << 2;
    }
    void fixedOfHugeValues() {
        QFETCH(QLocale, locale);
        QFETCH(double, value);
        QFETCH(int, decimals);
        fmt::setLocale(locale);
        // The reference is the locale fmt holds after setLocale, not the one of the row. A plain
        // German QLocale groups thousands by default and would give a different text.
        QLocale reference = fmt::locale();
        QCOMPARE(fmt::fixed(value, decimals), reference.toString(value, 'f', decimals));
    }

    // "1.000" could mean one or one thousand, so it is refused instead of guessed. Blanks around a
    // number are accepted.
    void parsingRefusesGroupSeparators() {
        double v = 0;
        QVERIFY(!fmt::parseNumber(QStringLiteral("1.000,5"), &v));
        QVERIFY(!fmt::parseNumber(QStringLiteral("1.000"), &v));
        QVERIFY(fmt::parseNumber(QStringLiteral(" 1000,5 "), &v));
        QCOMPARE(v, 1000.5);
        long long i = 0;
        QVERIFY(!fmt::parseInteger(QStringLiteral("1.000"), &i));
        QVERIFY(fmt::parseInteger(QStringLiteral("-12"), &i));
        QCOMPARE(i, -12LL);
    }

    void datesHaveFourDigitYears_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("de") << QLocale(QLocale::German, QLocale::Germany) << "05.03.2050";
        QTest::newRow("us") << QLocale(QLocale::English, QLocale::UnitedStates) << "3/5/2050";
    }
    void datesHaveFourDigitYears() {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        fmt::setLocale(locale);
        const QDate d(2050, 3, 5);
        QCOMPARE(fmt::date(d), text);
        QCOMPARE(fmt::parseDate(text), d);
        // 1950 and 2050 share the short year 50; only four digits let both survive writing and
        // reading.
        QCOMPARE(fmt::parseDate(fmt::date(QDate(1950, 3, 5))), QDate(1950, 3, 5));
        QVERIFY(!fmt::parseDate(QStringLiteral("kein Datum")).isValid());
    }

    // Seconds are cut off, not rounded: 14:07:59 shows as 14:07, and the last millisecond of
    // 31.12.2150 stays on that day at 23:59.
    void dateTimes_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("text");
        const QLocale de(QLocale::German, QLocale::Germany);
        QTest::newRow("de afternoon") << de << QDateTime(QDate(2025, 3, 5), QTime(14, 7, 59))
                                      << "05.03.2025 14:07";
        QTest::newRow("de after midnight")
            << de << QDateTime(QDate(1950, 1, 1), QTime(0, 5)) << "01.01.1950 00:05";
        QTest::newRow("de last day") << de << QDateTime(QDate(2150, 12, 31), QTime(23, 59, 59, 999))
                                     << "31.12.2150 23:59";
    }
    void dateTimes() {
        QFETCH(QLocale, locale);
        QFETCH(QDateTime, moment);
        QFETCH(QString, text);
        fmt::setLocale(locale);
        QCOMPARE(fmt::dateTime(moment), text);
        // A moment and its plain date must begin with the same text, whatever the expected strings
        // above say.
        QVERIFY(fmt::dateTime(moment).startsWith(fmt::date(moment.date())));
    }
};

// Creates no application object: these tests need neither events nor widgets.
QTEST_APPLESS_MAIN(TestFormat)
#include "tst_format.moc"

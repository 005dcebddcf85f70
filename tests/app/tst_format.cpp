// Number and date texts in the user's locale.
#include "app/Format.h"
#include "support/TestMain.h"

namespace fmt = welmora::fmt;

// Sets a locale with fmt::setLocale and compares what the fmt functions write, and read back,
// under it. That locale stays in force for later calls, so cleanup puts German back after every
// test function and data row. The parsing test sets no locale itself and relies on this.
class TestFormat : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { fmt::setLocale(QLocale(QLocale::German, QLocale::Germany)); }

    void cLocaleFallsBackToGerman() {
        // The C locale writes a decimal point, so the comma expected below can only come from the
        // fallback.
        fmt::setLocale(QLocale::c());
        QCOMPARE(fmt::decimalPoint(), QChar(','));
        QCOMPARE(fmt::fixed(1.83, 2), QStringLiteral("1,83"));
        QCOMPARE(fmt::dateFormat(), QStringLiteral("dd.MM.yyyy"));
    }

    void texts_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("fixed2");
        QTest::addColumn<QString>("general");
        const QLocale de(QLocale::German, QLocale::Germany);
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("de thousands") << de << 1234567.5 << "1234567,50"
                                      << "1234567,5";
        QTest::newRow("de whole") << de << 77.0 << "77,00"
                                  << "77";
        QTest::newRow("de negative") << de << -3.456 << "-3,46"
                                     << "-3,456";
        // Rounded to two places, -0.001 is zero and loses its sign: "0,00", not "-0,00".
        QTest::newRow("de tiny negative") << de << -0.001 << "0,00"
                                          << "-0,001";
        // In binary the sum is 0.30000000000000004; cut to 15 significant digits it reads 0,3.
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
        // QCOMPARE allows doubles a tiny relative difference, which the 15-digit row needs: 0.3 is
        // read back for 0.30000000000000004.
        QCOMPARE(back, value);
    }

    void parsingRefusesGroupSeparators() {
        double v = 0;
        QVERIFY(!fmt::parseNumber(QStringLiteral("1.000,5"), &v));
        // Under German the point separates groups. Read as a decimal point, "1.000" would silently
        // become 1.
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
        // With two-digit years, 1950 and 2050 would both be written as 50 and one of them would
        // come back wrong.
        QCOMPARE(fmt::parseDate(fmt::date(QDate(1950, 3, 5))), QDate(1950, 3, 5));
        QVERIFY(!fmt::parseDate(QStringLiteral("kein Datum")).isValid());
    }
};

WELMORA_TEST_MAIN(TestFormat)
#include "tst_format.moc"

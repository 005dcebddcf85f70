// Header names to columns, and number cells with their units.
#include "files/import/Columns.h"

#include <QtTest>

using namespace welmora::files;
using namespace welmora::files::csv;

// Data-driven tests: Qt Test calls each `_data` slot first, then runs the slot of the same name
// once for each row. Both tests flatten the result into one string, so a row can state its whole
// expectation as text and a mismatch shows every field at once.
class TestImportColumns : public QObject {
    Q_OBJECT
private slots:
    // In an expected string, columns count from 0, -1 means no such column and a final "-" means
    // the header names no unit. "Datum|Gewicht|Kalorien" thus gives date 0, no time, weight 1,
    // calories 2, no unit column and no unit.
    void names_data() {
        QTest::addColumn<QString>("header"); // names split at '|'
        // date, time, weight, calories, unit column, unit named for the weight
        QTest::addColumn<QString>("expected");
        QTest::newRow("own export") << "Datum|Gewicht|Kalorien" << "0 -1 1 2 -1 -";
        QTest::newRow("German with unit") << "Datum|Gewicht (kg)" << "0 -1 1 -1 -1 kg";
        QTest::newRow("date and time") << "Date|Time|Weight (lb)" << "0 1 2 -1 -1 lb";
        // Only the weight is found here: "ts" is not taken for a date, and the kg at the end of
        // the name still counts as the unit.
        QTest::newRow("unit run into the name") << "ts|weightkg|fatpct" << "-1 -1 1 -1 -1 kg";
        QTest::newRow("pounds run into the name") << "date|weightlbs" << "0 -1 1 -1 -1 lb";
        QTest::newRow("stone") << "Date|Weight (st)" << "0 -1 1 -1 -1 st";
        // A generic "value" becomes the weight only because "unit" stands beside it. The last
        // field stays "-" since the unit is in column 2, not in the header.
        QTest::newRow("value beside a unit column")
            << "startDate|value|unit|sourceName" << "0 -1 1 -1 2 -";
        QTest::newRow("value without a unit column is no weight")
            << "Datum|Wert" << "0 -1 -1 -1 -1 -";
        // The first name containing "Weight" must not simply win: column 1 is passed over for
        // column 2.
        QTest::newRow("the day's weight before a fat-free weight")
            << "Time|Fat-free Body Weight(kg)|Weight(kg)" << "0 -1 2 -1 -1 kg";
        QTest::newRow("a weight change is no weight while a weight is there")
            << "Date|Weight Change|Weight" << "0 -1 2 -1 -1 -";
        QTest::newRow("BMR is no intake") << "Time|Weight(kg)|BMR(kcal)" << "0 -1 1 -1 -1 kg";
        QTest::newRow("intake after energy used")
            << "Datum|Gewicht|Verbrannte Kalorien|Kalorien" << "0 -1 1 3 -1 -";
        // An unknown date name yields -1 for the date alone; the weight in column 1 is still
        // found.
        QTest::newRow("no name for the date") << QStringLiteral("Časová značka|Weight")
                                              << "-1 -1 1 -1 -1 -";
        // Plain calories in a fitness summary (two or more kinds of activity
        // and no food) are energy used; one kind alone, or food beside them,
        // leaves them the intake, as does a name that says they were eaten.
        QTest::newRow("Google Fit daily metrics")
            << "Date|Move Minutes count|Calories (kcal)|Distance (m)|Heart Points|Heart "
               "Minutes|Average weight (kg)|Max weight (kg)|Min weight (kg)|Step count"
            << "0 -1 6 -1 -1 kg";
        QTest::newRow("German fitness summary")
            << QStringLiteral("Datum|Bewegungsminuten|Kalorien (kcal)|Distanz (m)|Kardiopunkte|"
                              "Schrittzahl|Durchschnittliches Gewicht (kg)")
            << "0 -1 6 -1 -1 kg";
        // "day_time" fills the date, not the time.
        QTest::newRow("steps and active time") << "day_time|step_count|active_time|calorie"
                                               << "0 -1 -1 -1 -1 -";
        // Heart rate and distance count as two kinds of activity, so the calories in column 2 are
        // dropped while the weight stays.
        QTest::newRow("heart rate and distance") << "Date|Weight|Calories|Avg BPM|Distance"
                                                 << "0 -1 1 -1 -1 -";
        QTest::newRow("a step count alone") << "Datum|Gewicht|Kalorien|Schritte"
                                            << "0 -1 1 2 -1 -";
        // Steps and distance would make column 1 energy used, but the protein column marks the
        // table as food, so it stays the intake.
        QTest::newRow("food beside steps and distance")
            << "Date|Calories|Protein (g)|Steps|Distance|Weight" << "0 -1 5 1 -1 -";
        QTest::newRow("intake named in a fitness summary")
            << "Date|Calories Out|Calories In|Steps|Distance|Weight" << "0 -1 5 2 -1 -";
    }
    void names() {
        QFETCH(QString, header);
        QFETCH(QString, expected);
        const NamedColumns c = nameColumns(header.split(QLatin1Char('|')));
        // Indexed by the value of `weightUnit`, so the order must match its enumerators, and a new
        // unit needs an entry here.
        static const char* const kUnits[] = {"kg", "lb", "st"};
        const QString got =
            QStringLiteral("%1 %2 %3 %4 %5 %6")
                .arg(c.date)
                .arg(c.time)
                .arg(c.weight)
                .arg(c.calories)
                .arg(c.unit)
                .arg(c.weightUnit ? QLatin1String(kUnits[int(*c.weightUnit)]) : QLatin1String("-"));
        QCOMPARE(got, expected);
    }

    // The expected value is the number as `QString::arg` prints it, so "284.0" must be written as
    // 284 and "7.05e1" as 70.5.
    void numbers_data() {
        QTest::addColumn<QByteArray>("cell");
        QTest::addColumn<QString>("expected"); // "value suffix", "empty" or "bad"
        QTest::newRow("plain") << QByteArray("70.5") << "70.5 none";
        QTest::newRow("pounds") << QByteArray("284.0 lbs") << "284 lb";
        QTest::newRow("pound without blank") << QByteArray("150lb") << "150 lb";
        QTest::newRow("kg in capitals") << QByteArray("70 KG") << "70 kg";
        QTest::newRow("stone") << QByteArray("11 st") << "11 st";
        QTest::newRow("kcal") << QByteArray("1800 kcal") << "1800 energy";
        // Placeholders for a missing value are reported as empty, apart from cells that cannot be
        // read.
        QTest::newRow("dashes") << QByteArray("--") << "empty";
        QTest::newRow("one dash") << QByteArray(" - ") << "empty";
        QTest::newRow("n/a") << QByteArray("n/a") << "empty";
        // An unsupported unit rejects the whole cell; the 70000 is not passed on without it.
        QTest::newRow("gram") << QByteArray("70000 g") << "bad";
        QTest::newRow("unit alone") << QByteArray("kg") << "bad";
        // With '.' as the decimal sign a grouping comma is refused, rather than the number ending
        // at 1.
        QTest::newRow("thousands") << QByteArray("1,800.5") << "bad";
        QTest::newRow("exponent") << QByteArray("7.05e1") << "70.5 none";
        QTest::newRow("exponent without digits") << QByteArray("7e") << "bad";
    }
    // Parses each cell with a place for the suffix, and a second time without one if a suffix was
    // found. "70 KG" gives 70 and kg at first, then must be bad, so a caller that ignores units
    // cannot take pounds for a bare number.
    void numbers() {
        QFETCH(QByteArray, cell);
        QFETCH(QString, expected);
        double v = 0;
        Suffix s = Suffix::None;
        // The view points into `cell`, which outlives both calls; the length is passed along, so
        // no terminator is needed.
        const Number n = parseNumber(std::string_view(cell.constData(), std::size_t(cell.size())),
                                     '.', &v, &s);
        // Indexed by the value of `Suffix`, so it must follow the order of the enumerators,
        // starting with `None`.
        static const char* const kSuffixes[] = {"none", "kg", "lb", "st", "energy"};
        const QString got = n == Number::Empty ? QStringLiteral("empty")
                            : n == Number::Bad
                                ? QStringLiteral("bad")
                                : QStringLiteral("%1 %2").arg(v).arg(QLatin1String(kSuffixes[int(s)]));
        QCOMPARE(got, expected);
        // Without a place to say its unit, a number with one is no number.
        if (s != Suffix::None)
            QCOMPARE(parseNumber(std::string_view(cell.constData(), std::size_t(cell.size())), '.',
                                 &v),
                     Number::Bad);
    }
};

// The tests need no application object, so this main creates none. The moc output is included
// below because the `Q_OBJECT` class is defined in a source file.
QTEST_APPLESS_MAIN(TestImportColumns)
#include "tst_importcolumns.moc"

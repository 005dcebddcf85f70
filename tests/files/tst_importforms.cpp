// The forms other programs write their weights in, each as a small file of
// the rows that show its quirk: what the file says (columns, unit, date
// order), and the days, weights in kg and calories the import gives, as
// detected and with the user's choices in the preview.
#include "files/CsvImport.h"
#include "ImportText.h"
#include "text/Format.h"

#include <QtTest>

using namespace welmora;
using namespace welmora::files;
using namespace welmora::files::test;

namespace {

QString column(const ImportFile& f, int c) {
    return c >= 0 ? f.columns.value(c) : QStringLiteral("-");
}

// The columns, unit and order as "date|weight|calories|unit|order".
QString choicesText(const ImportFile& f, const ImportChoices& c) {
    static const char* const kUnits[] = {"kg", "lb", "st"};
    static const char* const kOrders[] = {"DMY", "MDY", "unix-s", "unix-ms"};
    return QStringList{column(f, c.dateColumn), column(f, c.weightColumn),
                       column(f, c.caloriesColumn), QLatin1String(kUnits[int(c.unit)]),
                       QLatin1String(kOrders[int(c.dateOrder)])}
        .join(QLatin1Char('|'));
}

} // namespace

class TestImportForms : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        fmt::setLocale(QLocale(QLocale::German, QLocale::Germany));
        // Unix time gives the local day; the fixtures' times are at noon UTC,
        // the same day in every zone from UTC-11 to UTC+11.
    }
    void forms_data();
    void forms();
    void choicesChangeTheReading_data();
    void choicesChangeTheReading();
    void energyUsedIsNeverIntake();
    void caloriesOfAFitnessSummary_data();
    void caloriesOfAFitnessSummary();
    void caloriesAreNeverTheWeight();
};

void TestImportForms::forms_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("detected");
    QTest::addColumn<bool>("unitStated");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("skipped");

    // Pounds that do not say so: read as kg, with the unit left to the user.
    QTest::newRow("unit not stated")
        << "import_unit_unstated.csv" << "Date|Weight|-|kg|DMY" << false
        << "2 2024-03-01 164.2 0|3 2024-03-02 163.8 0|4 2024-03-04 162 0" << "";
    // A scale's basal rate is no intake, and its fat-free weight no weight.
    QTest::newRow("body composition with BMR")
        << "import_scale_bmr.csv" << "Time|Weight(kg)|-|kg|DMY" << true
        << "2 2024-05-02 81.4 0|3 2024-05-03 81.1 0" << "";
    // A date on a line of its own gives the day of the time-only lines after
    // it; "lbs" after each value, "--" for nothing, the earliest time wins.
    QTest::newRow("two-line records")
        << "import_two_line.csv" << "Time|Weight|-|kg|DMY" << true
        << "3 2025-03-13 128.82 0|5 2025-03-12 128.32 0|8 2025-03-10 128.64 0"
        << "7 LaterSameDay";
    // Each row names its unit; the offset is not applied to the day; exact
    // duplicates and a later reading of the day are left out.
    QTest::newRow("value and unit columns")
        << "import_health.csv" << "startDate|value|-|kg|DMY" << true
        << "2 2022-01-19 97.18 0|5 2022-01-20 97.2 0|6 2022-01-21 96.84 0"
        << "3 LaterSameDay|4 LaterSameDay";
    // Month names between dashes, two date columns (the first is the day),
    // 0.0 for a day without a weight.
    QTest::newRow("month names, zero for nothing")
        << "import_month_dash.csv" << "Start|Weight (lb)|-|lb|DMY" << true
        << "2 2015-09-26 74.39 0|4 2015-09-28 74.03 0" << "3 NoValues|5 NoValues";
    // No known name for the date: the column whose cells are dates; no
    // leading zeros, no final line break.
    QTest::newRow("header in another language")
        << "import_czech.csv" << QStringLiteral("Časová značka|Weight|-|kg|DMY") << false
        << "2 2019-10-21 82.5 0|3 2020-01-02 81.9 0|4 2020-01-03 81.7 0" << "";
    QTest::newRow("Unix seconds")
        << "import_unix.csv" << "ts|weightkg|-|kg|unix-s" << true
        << "3 2016-11-20 81.25 0|4 2016-11-21 81.05 0" << "2 WeightOutOfRange";
    QTest::newRow("ISO 8601 with Z and an offset")
        << "import_iso.csv" << "date|weightkg|-|kg|DMY" << true
        << "3 2017-01-02 80.4 0|4 2017-01-03 80.1 0" << "2 WeightOutOfRange";
    // Already right before, kept so: 16 lines before the header, ';' and
    // CRLF, quoted numbers with float noise, newest first, two readings of a
    // day (the earlier wins, with its empty calories).
    QTest::newRow("preamble, German header, newest first")
        << "import_preamble.csv" << "Datum|Gewicht (kg)|Kalorien|kg|DMY" << true
        << "19 2024-06-05 71.2 1900|21 2024-06-04 71.5 0|22 2024-06-03 71.6000003814697 1850"
        << "20 LaterSameDay";
    // Fitness trackers' daily summaries: their calories are the energy the
    // day used, so no intake is preset; the weight is still found.
    QTest::newRow("Google Fit daily activity metrics")
        << "import_google_fit.csv" << "Date|Average weight (kg)|-|kg|DMY" << true
        << "2 2024-05-01 82.3 0|4 2024-05-03 81.9 0" << "3 NoValues";
    QTest::newRow("Fitbit activities with the weight")
        << "import_fitbit.csv" << "Date|Weight|-|kg|DMY" << false
        << "2 2024-05-13 80.5 0|3 2024-05-14 80.2 0" << "";
    // Calories that were eaten: a weight log with a step count beside them,
    // and a food log's daily totals beside the energy of its exercise.
    QTest::newRow("weight log with calories and steps")
        << "import_food_log.csv" << "Date|Weight (kg)|Calories|kg|DMY" << true
        << "2 2024-05-01 79.8 1850|3 2024-05-02 79.5 0|4 2024-05-03 79.4 1720" << "";
    QTest::newRow("nutrition totals with exercise")
        << "import_nutrition.csv" << "Date|Weight (kg)|Calories|kg|DMY" << true
        << "2 2024-05-01 84.2 1905|3 2024-05-02 84.4 2140" << "";
}

void TestImportForms::forms() {
    QFETCH(QString, file);
    QFETCH(QString, detected);
    QFETCH(bool, unitStated);
    QFETCH(QString, rows);
    QFETCH(QString, skipped);

    const QString path = QFINDTESTDATA(QStringLiteral("data/") + file);
    QVERIFY2(!path.isEmpty(), qPrintable(file));
    const ImportParseResult r = readImportCsv(path);
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(choicesText(*r.file, r.file->detected), detected);
    QCOMPARE(r.file->unitStated, unitStated);
    QCOMPARE(rowsText(r.table), rows);
    QCOMPARE(skippedText(r.table), skipped);
    // Reading again with the same choices gives the same table.
    QCOMPARE(rowsText(readImportTable(*r.file, r.file->detected)), rows);
}

void TestImportForms::choicesChangeTheReading_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("weightColumn");
    QTest::addColumn<int>("caloriesColumn");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("rows");

    const QByteArray twoWeights = "Datum;Gewicht;Gewicht abends;Kalorien\n"
                                  "03/04/2024;150;152;1800\n"
                                  "04/04/2024;149;;1750\n";
    QTest::newRow("as detected") << twoWeights << 1 << 3 << int(WeightUnit::Kg)
                                 << int(DateOrder::DayFirst)
                                 << "2 2024-04-03 150 1800|3 2024-04-04 149 1750";
    QTest::newRow("other weight column, pounds, no calories")
        << twoWeights << 2 << -1 << int(WeightUnit::Pound) << int(DateOrder::DayFirst)
        << "2 2024-04-03 68.95 0";
    QTest::newRow("stone") << twoWeights << 1 << -1 << int(WeightUnit::Stone)
                           << int(DateOrder::DayFirst) << "2 2024-04-03 952.54 0|3 2024-04-04 946.19 0";
    QTest::newRow("month first") << twoWeights << 1 << 3 << int(WeightUnit::Kg)
                                 << int(DateOrder::MonthFirst)
                                 << "2 2024-03-04 150 1800|3 2024-04-04 149 1750";
    // A unit after the value wins over the chosen one.
    QTest::newRow("suffix wins over the choice")
        << QByteArray("Date,Weight\n2024-04-03,70 kg\n2024-04-04,150 lb\n2024-04-05,11 st\n")
        << 1 << -1 << int(WeightUnit::Pound) << int(DateOrder::DayFirst)
        << "2 2024-04-03 70 0|3 2024-04-04 68.04 0|4 2024-04-05 69.85 0";
    QTest::newRow("Unix milliseconds")
        << QByteArray("timestamp;Gewicht\n1700049600000;80\n") << 1 << -1 << int(WeightUnit::Kg)
        << int(DateOrder::UnixMilliseconds) << "2 2023-11-15 80 0";
}

void TestImportForms::choicesChangeTheReading() {
    QFETCH(QByteArray, text);
    QFETCH(int, weightColumn);
    QFETCH(int, caloriesColumn);
    QFETCH(int, unit);
    QFETCH(int, order);
    QFETCH(QString, rows);

    const ImportParseResult r = parseImportCsv(text);
    QVERIFY2(r.ok(), qPrintable(r.error));
    ImportChoices c = r.file->detected;
    c.weightColumn = weightColumn;
    c.caloriesColumn = caloriesColumn;
    c.unit = WeightUnit(unit);
    c.dateOrder = DateOrder(order);
    const ImportTable t = readImportTable(*r.file, c);
    QCOMPARE(rowsText(t), rows);
    QCOMPARE(t.hasCalories, caloriesColumn >= 0);
    QCOMPARE(t.choices, c);
}

void TestImportForms::energyUsedIsNeverIntake() {
    // Every name of energy used, beside a real intake column and alone.
    const QStringList used{QStringLiteral("BMR(kcal)"),
                           QStringLiteral("Grundumsatz (kcal)"),
                           QStringLiteral("Calories burned"),
                           QStringLiteral("Verbrannte Kalorien"),
                           QStringLiteral("Active Calories"),
                           QStringLiteral("Aktivitätskalorien"),
                           QStringLiteral("Energy expended (kcal)"),
                           QStringLiteral("Kalorienverbrauch"),
                           QStringLiteral("Activity Calories"),
                           QStringLiteral("Exercise Calories"),
                           QStringLiteral("Calories Out"),
                           QStringLiteral("Trainingskalorien")};
    for (const QString& name : used) {
        for (bool withIntake : {false, true}) {
            QByteArray text = "Datum;Gewicht;" + name.toUtf8();
            if (withIntake)
                text += ";Kalorien";
            text += "\n01.05.2024;80;2500" + QByteArray(withIntake ? ";1700" : "") + "\n";
            const ImportParseResult r = parseImportCsv(text);
            QVERIFY2(r.ok(), qPrintable(r.error));
            QVERIFY2(r.file->expenditure[2], qPrintable(name));
            QCOMPARE(r.file->detected.caloriesColumn, withIntake ? 3 : -1);
            QCOMPARE(r.table.rows.front().calories, withIntake ? 1700.0 : 0.0);
        }
    }
}

// Which of a file's calorie columns are marked as energy used (never listed
// as intake in the preview) and which are left to the user; chosen in the
// preview, an unmarked one is read as the calories.
void TestImportForms::caloriesOfAFitnessSummary_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QString>("rows"); // with the column chosen, when not marked
    // The file does not say its plain calories were used: not preset, but
    // still there to choose.
    QTest::newRow("Google Fit: Calories (kcal)")
        << "import_google_fit.csv" << "Calories (kcal)" << false
        << "2 2024-05-01 82.3 2310.5|3 2024-05-02 0 2187|4 2024-05-03 81.9 2455.25";
    QTest::newRow("Fitbit: Calories Burned")
        << "import_fitbit.csv" << "Calories Burned" << true << "";
    QTest::newRow("Fitbit: Activity Calories")
        << "import_fitbit.csv" << "Activity Calories" << true << "";
    QTest::newRow("nutrition: Exercise Calories")
        << "import_nutrition.csv" << "Exercise Calories" << true << "";
    QTest::newRow("nutrition: Calories")
        << "import_nutrition.csv" << "Calories" << false
        << "2 2024-05-01 84.2 1905|3 2024-05-02 84.4 2140";
}

void TestImportForms::caloriesOfAFitnessSummary() {
    QFETCH(QString, file);
    QFETCH(QString, column);
    QFETCH(bool, marked);
    QFETCH(QString, rows);
    const ImportParseResult r = readImportCsv(QFINDTESTDATA(QStringLiteral("data/") + file));
    QVERIFY2(r.ok(), qPrintable(r.error));
    const int c = int(r.file->columns.indexOf(column));
    QVERIFY(c >= 0);
    QCOMPARE(bool(r.file->expenditure.at(std::size_t(c))), marked);
    if (marked)
        return;
    ImportChoices choices = r.file->detected;
    choices.caloriesColumn = c;
    const ImportTable t = readImportTable(*r.file, choices);
    QVERIFY(t.hasCalories);
    QCOMPARE(rowsText(t), rows);
}

// Without a weight in the names the weight column is found by its cells;
// calories never are one, even when they are no intake.
void TestImportForms::caloriesAreNeverTheWeight() {
    const ImportParseResult r = parseImportCsv("Datum;Kalorien;Messung;Schritte;Distanz\n"
                                               "01.05.2024;2300;80,5;5000;3,2\n"
                                               "02.05.2024;2250;80,1;6400;4,1\n");
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(choicesText(*r.file, r.file->detected), QStringLiteral("Datum|Messung|-|kg|DMY"));
    QCOMPARE(rowsText(r.table), QStringLiteral("2 2024-05-01 80.5 0|3 2024-05-02 80.1 0"));
}

QTEST_APPLESS_MAIN(TestImportForms)
#include "tst_importforms.moc"

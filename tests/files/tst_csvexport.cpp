#include "text/Format.h"
#include "calc/Projection.h"
#include "diary/DiaryGrid.h"
#include "files/CsvExport.h"

#include <QtTest>

using namespace welmora;
using namespace welmora::files;

namespace {

const QLocale kGerman(QLocale::German, QLocale::Germany);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// A diary with days out of entry order, a day with only a weight, one with
// only calories, the first and the last day of the range, and a cell of a
// day that does not exist.
diary::DiaryGrid sampleDiary() {
    diary::DiaryGrid grid;
    grid.enter(QDate(2150, 12, 31), 1999.5, 80.125);
    grid.enter(QDate(2024, 2, 29), 0, 77.5);
    grid.enter(QDate(1950, 1, 1), 2100, 0);
    grid.enter(QDate(2024, 3, 1), 1850, 76);
    grid.at(diary::DiaryGrid::index(2023, 2, 30)).weight = 60; // no such date
    return grid;
}

} // namespace

class TestCsvExport : public QObject {
    Q_OBJECT

private slots:
    void init() { fmt::setLocale(kGerman); }

    void separatorFollowsDecimalPoint_data();
    void separatorFollowsDecimalPoint();
    void fieldQuoting_data();
    void fieldQuoting();

    void dietPlan_data();
    void dietPlan();
    void dietPlanWithoutRows();
    void dietPlanWithTheBody_data();
    void dietPlanWithTheBody();

    void diary_data();
    void diary();
    void diaryWithBodyFat_data();
    void diaryWithBodyFat();
    void emptyDiaryIsHeaderOnly();
    void everyLineHasThreeFields();

    void englishStyle_data();
    void englishStyle();
    void chosenStyleIsTheDefault();
};

void TestCsvExport::separatorFollowsDecimalPoint_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QChar>("separator");
    QTest::newRow("de_DE") << kGerman << QChar(';');
    QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France) << QChar(';');
    QTest::newRow("en_US") << kEnglish << QChar(',');
    QTest::newRow("de_CH") << QLocale(QLocale::German, QLocale::Switzerland) << QChar(',');
}

void TestCsvExport::separatorFollowsDecimalPoint() {
    QFETCH(QLocale, locale);
    QFETCH(QChar, separator);
    fmt::setLocale(locale);
    QCOMPARE(csvSeparator(), separator);
    // The header of both exports uses it.
    const QByteArray header = dietPlanCsv({}).split('\n').first();
    QCOMPARE(header, QString(QStringLiteral("Tag Nr%1Gewicht%1Kalorien").arg(separator)).toUtf8());
}

void TestCsvExport::fieldQuoting_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << QStringLiteral("77,5") << QChar(';') << QStringLiteral("77,5");
    QTest::newRow("empty") << QString() << QChar(';') << QString();
    QTest::newRow("separator") << QStringLiteral("77,5") << QChar(',')
                               << QStringLiteral("\"77,5\"");
    QTest::newRow("quote") << QStringLiteral("a\"b") << QChar(';') << QStringLiteral("\"a\"\"b\"");
    QTest::newRow("line break") << QStringLiteral("a\nb") << QChar(';')
                                << QStringLiteral("\"a\nb\"");
    QTest::newRow("carriage return")
        << QStringLiteral("a\rb") << QChar(',') << QStringLiteral("\"a\rb\"");
}

void TestCsvExport::fieldQuoting() {
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(QString, field);
    QCOMPARE(csvField(text, separator), field);
}

void TestCsvExport::dietPlan_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("German") << kGerman
                            << QByteArray("Tag Nr;Gewicht;Kalorien\n"
                                          "0;76,87;1000\n"
                                          "1;76,75;1234\n"
                                          "12345;4,00;0\n");
    QTest::newRow("English") << kEnglish
                             << QByteArray("Tag Nr,Gewicht,Kalorien\n"
                                           "0,76.87,1000\n"
                                           "1,76.75,1234\n"
                                           "12345,4.00,0\n");
}

// Rows appear as the diet-plan list shows them: two decimals for the weight,
// a whole number for the intake, no thousands separators.
void TestCsvExport::dietPlan() {
    QFETCH(QLocale, locale);
    QFETCH(QByteArray, expected);
    fmt::setLocale(locale);
    const std::vector<calc::DietPlanRow> rows = {
        {0, 76.8712, 1000},
        {1, 76.7549, 1234.4},
        {12345, 4.0, 0.2},
    };
    QCOMPARE(dietPlanCsv(rows), expected);
}

void TestCsvExport::dietPlanWithoutRows() {
    QCOMPARE(dietPlanCsv({}), QByteArray("Tag Nr;Gewicht;Kalorien\n"));
}

void TestCsvExport::dietPlanWithTheBody_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("dated");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("German") << int(CsvStyle::Locale) << false
                            << QByteArray("Tag Nr;Gewicht;Kalorien;Fett;Magermasse\n"
                                          "0;76,87;1000;20,12;56,75\n"
                                          "1;76,75;1234;;\n");
    QTest::newRow("English") << int(CsvStyle::English) << false
                             << QByteArray("Tag Nr,Gewicht,Kalorien,Fett,Magermasse\n"
                                           "0,76.87,1000,20.12,56.75\n"
                                           "1,76.75,1234,,\n");
    // The dated columns keep their places; the body's come after them.
    QTest::newRow("dated") << int(CsvStyle::English) << true
                           << QByteArray("Tag Nr,Gewicht,Kalorien,Datum,Gewogen,Differenz,Fett,"
                                         "Magermasse\n"
                                         // Each row's date is the morning its weight is for.
                                         "0,76.87,1000,2027-01-05,76.50,-0.37,20.12,56.75\n"
                                         "1,76.75,1234,2027-01-06,,,,\n");
}

// Under the dynamic model the fat and lean mass of each row, two decimals; a
// row without a body (the model stopped) leaves them empty.
void TestCsvExport::dietPlanWithTheBody() {
    QFETCH(int, style);
    QFETCH(bool, dated);
    QFETCH(QByteArray, expected);
    diary::DiaryGrid grid;
    grid.enter(QDate(2027, 1, 5), 0, 76.5);
    calc::DietPlanRow first{0, 76.8712, 1000};
    first.fat = 20.1234;
    first.lean = 76.8712 - 20.1234;
    const std::vector<calc::DietPlanRow> rows = {first, {1, 76.7549, 1234.4}};
    const PlanDates dates{dated ? QDate(2027, 1, 4) : QDate(), &grid, true};
    QCOMPARE(dietPlanColumnCount(dates), dated ? 8 : 5);
    QCOMPARE(dietPlanCsv(rows, CsvStyle(style), dates), expected);
    // Without them, as ever.
    QVERIFY(!dietPlanCsv(rows, CsvStyle(style), {dates.begin, &grid, false}).contains("Fett"));
}

void TestCsvExport::diary_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("German") << kGerman
                            << QByteArray("Datum;Gewicht;Kalorien\n"
                                          "01.01.1950;;2100\n"
                                          "29.02.2024;77,5;\n"
                                          "01.03.2024;76;1850\n"
                                          "31.12.2150;80,125;1999,5\n");
    QTest::newRow("English") << kEnglish
                             << QByteArray("Datum,Gewicht,Kalorien\n"
                                           "1/1/1950,,2100\n"
                                           "2/29/2024,77.5,\n"
                                           "3/1/2024,76,1850\n"
                                           "12/31/2150,80.125,1999.5\n");
}

// Entered days in date order, four-digit years (1950 and 2150 stay apart),
// the general number format, and an empty cell where a value is not entered.
void TestCsvExport::diary() {
    QFETCH(QLocale, locale);
    QFETCH(QByteArray, expected);
    fmt::setLocale(locale);
    QCOMPARE(diaryCsv(sampleDiary()), expected);
}

void TestCsvExport::diaryWithBodyFat_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("German") << kGerman
                            << QByteArray("Datum;Gewicht;Kalorien;Körperfett\n"
                                          "01.01.1950;;2100;\n"
                                          "29.02.2024;77,5;;24,25\n"
                                          "01.03.2024;76;1850;3\n"
                                          "31.12.2150;80,125;1999,5;\n");
    QTest::newRow("English") << kEnglish
                             << QByteArray("Datum,Gewicht,Kalorien,Körperfett\n"
                                           "1/1/1950,,2100,\n"
                                           "2/29/2024,77.5,,24.25\n"
                                           "3/1/2024,76,1850,3\n"
                                           "12/31/2150,80.125,1999.5,\n");
}

// With body fat, a fourth column: the day's percent, empty on a day without.
void TestCsvExport::diaryWithBodyFat() {
    QFETCH(QLocale, locale);
    QFETCH(QByteArray, expected);
    fmt::setLocale(locale);
    const std::map<int, double> fat{{diary::DiaryGrid::index(2024, 2, 29), 24.25},
                                    {diary::DiaryGrid::index(2024, 3, 1), 3.0}};
    QCOMPARE(diaryCsv(sampleDiary(), csvStyle(), fat), expected);
}

void TestCsvExport::emptyDiaryIsHeaderOnly() {
    QCOMPARE(diaryCsv(diary::DiaryGrid()), QByteArray("Datum;Gewicht;Kalorien\n"));
}

// Whatever the values, each line splits into exactly three fields and parses
// back to the grid's values.
void TestCsvExport::everyLineHasThreeFields() {
    diary::DiaryGrid grid;
    grid.enter(QDate(1987, 6, 5), 1234.5678901234, 98.7654321);
    grid.enter(QDate(1987, 6, 6), 0.001, 1000);
    const QList<QByteArray> lines = diaryCsv(grid).split('\n');
    QCOMPARE(lines.size(), 4); // header, two days, nothing after the last "\n"
    QVERIFY(lines.last().isEmpty());
    for (int i = 1; i <= 2; ++i) {
        const QList<QByteArray> fields = lines[i].split(';');
        QCOMPARE(fields.size(), 3);
        const QDate date = fmt::parseDate(QString::fromUtf8(fields[0]));
        const diary::DiaryDay* cell = grid.find(date);
        QVERIFY(cell);
        double weight = 0, calories = 0;
        QVERIFY(fmt::parseNumber(QString::fromUtf8(fields[1]), &weight));
        QVERIFY(fmt::parseNumber(QString::fromUtf8(fields[2]), &calories));
        QCOMPARE(weight, cell->weight);
        QCOMPARE(calories, cell->calories);
    }
}

void TestCsvExport::englishStyle_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("de_DE") << kGerman;
    QTest::newRow("en_US") << kEnglish;
    QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France);
    QTest::newRow("de_CH") << QLocale(QLocale::German, QLocale::Switzerland);
}

// The English style writes the same bytes whatever the locale: ',' between
// fields, a decimal point and ISO dates. (The titles are translated by the
// program's translator, which this test does not load.)
void TestCsvExport::englishStyle() {
    QFETCH(QLocale, locale);
    fmt::setLocale(locale);
    QCOMPARE(csvSeparator(CsvStyle::English), QChar(','));
    const std::vector<calc::DietPlanRow> rows = {
        {0, 76.8712, 1000},
        {1, 76.7549, 1234.4},
        {12345, 4.0, 0.2},
    };
    QCOMPARE(dietPlanCsv(rows, CsvStyle::English), QByteArray("Tag Nr,Gewicht,Kalorien\n"
                                                              "0,76.87,1000\n"
                                                              "1,76.75,1234\n"
                                                              "12345,4.00,0\n"));
    QCOMPARE(diaryCsv(sampleDiary(), CsvStyle::English), QByteArray("Datum,Gewicht,Kalorien\n"
                                                                    "1950-01-01,,2100\n"
                                                                    "2024-02-29,77.5,\n"
                                                                    "2024-03-01,76,1850\n"
                                                                    "2150-12-31,80.125,1999.5\n"));
    // The list keeps the locale's numbers.
    QCOMPARE(dietPlanCellText({1, 76.7549, 1234.4}, 1), fmt::fixed(76.7549, 2));
}

// Without an argument the exports use the style set last; Locale at first.
void TestCsvExport::chosenStyleIsTheDefault() {
    QCOMPARE(csvStyle(), CsvStyle::Locale);
    const diary::DiaryGrid grid = sampleDiary();
    const QByteArray local = diaryCsv(grid, CsvStyle::Locale);
    const QByteArray english = diaryCsv(grid, CsvStyle::English);
    QVERIFY(local != english);
    setCsvStyle(CsvStyle::English);
    QCOMPARE(csvSeparator(), QChar(','));
    QCOMPARE(diaryCsv(grid), english);
    QCOMPARE(dietPlanCsv({{0, 76.5, 1000}}), dietPlanCsv({{0, 76.5, 1000}}, CsvStyle::English));
    setCsvStyle(CsvStyle::Locale);
    QCOMPARE(csvSeparator(), QChar(';'));
    QCOMPARE(diaryCsv(grid), local);
}

QTEST_GUILESS_MAIN(TestCsvExport)
#include "tst_csvexport.moc"

// What the import must not decide alone, each shown by a fixture of its own:
// calories no field takes (dropped, the weight kept), weights that do not fit
// the days around them (doubted, left out unless kept), the day order of
// dates that read both ways, and a unit the file does not name, judged by
// the diary the import goes into.
#include "diary/DiaryGrid.h"
#include "files/CsvImport.h"
#include "files/import/Checks.h"
#include "ImportText.h"
#include "text/Format.h"

#include <QtTest>

#include <cmath>

using namespace welmora;
using namespace welmora::files;
using namespace welmora::files::test;
using diary::DiaryDay;
using diary::DiaryGrid;

namespace {

ImportParseResult fixture(const char* name) {
    const QString path = QFINDTESTDATA(QStringLiteral("data/") + QLatin1String(name));
    if (path.isEmpty())
        qFatal("no fixture %s", name);
    ImportParseResult r = readImportCsv(path);
    if (!r.ok())
        qFatal("%s: %s", name, qPrintable(r.error));
    return r;
}

QString doubtName(WeightDoubt d) {
    static const char* const kNames[] = {"-", "far", "ten", "tenth"};
    return QLatin1String(kNames[int(d)]);
}

// "line doubt" per doubted row, joined by "|".
QString doubtsText(const ImportTable& t) {
    QStringList out;
    for (const ImportRow& r : t.rows)
        if (r.doubt != WeightDoubt::None)
            out += QStringLiteral("%1 %2").arg(r.line).arg(doubtName(r.doubt));
    return out.join(QLatin1Char('|'));
}

// A diary with these weights on consecutive days from 1 January 2024.
DiaryGrid diaryOf(const QList<double>& weights) {
    DiaryGrid g;
    QDate day(2024, 1, 1);
    for (double w : weights) {
        g.enter(day, 0, w);
        day = day.addDays(1);
    }
    return g;
}

} // namespace

class TestImportChecks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fmt::setLocale(QLocale(QLocale::German, QLocale::Germany)); }

    void caloriesOutOfRangeKeepTheWeight();
    void outliersAreDoubtedAndLeftOut();
    void doubts_data();
    void doubts();
    void doubtTexts();
    void ambiguousDatesAsARegularSeries();
    void unitNearerTheDiary_data();
    void unitNearerTheDiary();
};

// "Zeile 8: 84,1 kg and 99 999 kcal": the weight comes in, the calories do
// not, and the day keeps the diary's calories; a row of nothing but such
// calories is still skipped.
void TestImportChecks::caloriesOutOfRangeKeepTheWeight() {
    const ImportParseResult r = fixture("import_calories_out_of_range.csv");
    const ImportTable& t = r.table;
    QCOMPARE(rowsText(t), QStringLiteral("2 2024-06-01 84.8 2100|3 2024-06-02 84.6 1950|"
                                         "4 2024-06-03 84.7 2050|5 2024-06-04 84.5 1900|"
                                         "6 2024-06-05 84.4 2000|7 2024-06-06 84.3 1850|"
                                         "8 2024-06-07 84.1 0|10 2024-06-09 83.9 0|"
                                         "11 2024-06-10 83.8 2200"));
    QCOMPARE(skippedText(t), QStringLiteral("9 CaloriesOutOfRange"));
    QStringList dropped;
    for (const ImportRow& row : t.rows)
        if (row.caloriesDropped)
            dropped << QString::number(row.line);
    QCOMPARE(dropped, QStringList({"8", "10"}));
    QCOMPARE(doubtsText(t), QString());

    // Overwriting: the day of line 8 takes the weight and keeps its calories;
    // an ordinary row replaces both.
    DiaryGrid grid;
    grid.enter(QDate(2024, 6, 7), 1700, 85);
    grid.enter(QDate(2024, 6, 6), 1500, 84);
    const ImportPreview p = previewImport(t, grid, true, t.rows.size());
    QCOMPARE(p.changedDays, 2);
    QCOMPARE(p.firstRows[6].stored.calories, 1700.0);
    QCOMPARE(p.firstRows[6].stored.weight, 84.1);
    QCOMPARE(applyImport(t, grid, true), 9);
    QCOMPARE(grid.find(QDate(2024, 6, 7))->calories, 1700.0);
    QCOMPARE(grid.find(QDate(2024, 6, 7))->weight, 84.1);
    QCOMPARE(grid.find(QDate(2024, 6, 6))->calories, 1850.0);
    QCOMPARE(grid.find(QDate(2024, 6, 9))->calories, 0.0);
    QCOMPARE(grid.find(QDate(2024, 6, 9))->weight, 83.9);
    QVERIFY(!grid.find(QDate(2024, 6, 8))->entered());
}

// Weights around 85 kg with 500 kg, 8,2 kg, 846 kg and 66 kg among them; 70
// kg is 17 % off and stays.
void TestImportChecks::outliersAreDoubtedAndLeftOut() {
    ImportParseResult r = fixture("import_outliers.csv");
    ImportTable t = r.table;
    QCOMPARE(int(t.rows.size()), 18);
    QCOMPARE(doubtsText(t), QStringLiteral("6 far|11 tenth|14 ten|18 far"));
    for (const ImportRow& row : t.rows)
        if (row.doubt != WeightDoubt::None) {
            QVERIFY2(row.neighbourMedian > 84 && row.neighbourMedian < 86,
                     qPrintable(QString::number(row.neighbourMedian)));
            QVERIFY(row.leftOut());
        }

    DiaryGrid grid;
    grid.enter(QDate(2025, 3, 5), 2000, 85.1); // a day the doubted 500 kg would replace
    ImportPreview p = previewImport(t, grid, true, t.rows.size());
    QCOMPARE(p.leftOutRows, 4);
    QCOMPARE(p.newDays, 14);
    QCOMPARE(p.changedDays, 0);
    QCOMPARE(p.firstRows[4].status, ImportStatus::LeftOut);
    QCOMPARE(p.firstRows[4].stored.weight, 85.1);
    QCOMPARE(int(importWrites(t, grid, true).size()), 14);

    // Kept by the user: written like any other row.
    for (ImportRow& row : t.rows)
        if (row.line == 11 || row.line == 6)
            row.kept = true;
    p = previewImport(t, grid, true, t.rows.size());
    QCOMPARE(p.leftOutRows, 2);
    QCOMPARE(p.newDays, 15);
    QCOMPARE(p.changedDays, 1);
    QCOMPARE(applyImport(t, grid, true), 16);
    QCOMPARE(grid.find(QDate(2025, 3, 10))->weight, 8.2);
    QCOMPARE(grid.find(QDate(2025, 3, 5))->weight, 500.0);
    QVERIFY(!grid.find(QDate(2025, 3, 13))->entered());
    QVERIFY(!grid.find(QDate(2025, 3, 17))->entered());
    QCOMPARE(grid.find(QDate(2025, 3, 16))->weight, 70.0);

    // Another choice reads the file again: the doubts come back, none kept.
    const ImportTable again = readImportTable(*r.file, r.file->detected);
    QCOMPARE(doubtsText(again), doubtsText(r.table));
    QVERIFY(std::none_of(again.rows.begin(), again.rows.end(),
                         [](const ImportRow& row) { return row.kept; }));
}

void TestImportChecks::doubts_data() {
    QTest::addColumn<QList<double>>("weights"); // one a day from 1 May 2024; 0: calories only
    QTest::addColumn<bool>("newestFirst");
    QTest::addColumn<QString>("doubted"); // "index doubt", as doubtsText with 0-based rows

    QList<double> loss;
    for (int i = 0; i < 40; ++i)
        loss << std::round(100 * std::pow(0.99, i) * 10) / 10;
    QTest::newRow("steady loss of 1 % a day") << loss << false << "";
    QTest::newRow("another scale, 3 kg less from one day on")
        << QList<double>{85, 85.2, 85.1, 84.9, 85, 82, 82.1, 81.9, 82, 82.2} << false << "";
    QTest::newRow("four weighed days give no neighbours enough")
        << QList<double>{85, 85, 500, 85} << false << "";
    QTest::newRow("five weighed days") << QList<double>{85, 85, 500, 85, 85} << false << "2 far";
    QTest::newRow("two slips side by side")
        << QList<double>{85, 85, 85, 85, 85, 85, 85, 500, 505, 85, 85, 85, 85, 85, 85, 85}
        << false << "7 far|8 far";
    QTest::newRow("the first day") << QList<double>{850, 85, 84.8, 85.1, 85, 84.9} << false
                                   << "0 ten";
    QTest::newRow("newest first in the file")
        << QList<double>{85, 85.1, 8.4, 85, 84.9, 85.2} << true << "2 tenth";
    QTest::newRow("just within 20 %") << QList<double>{80, 80, 80, 64.1, 80, 80, 80} << false
                                      << "";
    QTest::newRow("just beyond 20 %") << QList<double>{80, 80, 80, 63.9, 80, 80, 80} << false
                                      << "3 far";
    // Calorie-only days are no neighbours; the weighed ones around them are.
    QTest::newRow("calorie-only days between")
        << QList<double>{85, 0, 85, 0, 0, 500, 0, 85, 85, 0, 85} << false << "5 far";
    // Only the seven weighed days on each side count: a heavier time long
    // before does not make a light day doubtful.
    QList<double> twoTimes(16, 110.0);
    twoTimes << QList<double>(10, 80.0);
    QTest::newRow("seven days each side") << twoTimes << false << "";
}

void TestImportChecks::doubts() {
    QFETCH(QList<double>, weights);
    QFETCH(bool, newestFirst);
    QFETCH(QString, doubted);
    std::vector<ImportRow> rows;
    for (int i = 0; i < weights.size(); ++i) {
        ImportRow row;
        row.line = i;
        row.date = QDate(2024, 5, 1).addDays(i);
        row.weight = weights[i];
        row.calories = weights[i] == 0 ? 1800 : 0;
        rows.push_back(row);
    }
    if (newestFirst)
        std::reverse(rows.begin(), rows.end());
    markDoubtfulWeights(rows);
    // The order of the rows stays the file's.
    for (std::size_t i = 1; i < rows.size(); ++i)
        QCOMPARE(rows[i].line < rows[i - 1].line, newestFirst);
    QStringList got;
    std::sort(rows.begin(), rows.end(),
              [](const ImportRow& a, const ImportRow& b) { return a.line < b.line; });
    for (const ImportRow& r : rows)
        if (r.doubt != WeightDoubt::None)
            got += QStringLiteral("%1 %2").arg(r.line).arg(doubtName(r.doubt));
    QCOMPARE(got.join(QLatin1Char('|')), doubted);
}

void TestImportChecks::doubtTexts() {
    QCOMPARE(weightDoubtText(WeightDoubt::FarFromNeighbours, 85.04),
             QStringLiteral("mehr als 20 % entfernt von den Tagen daneben (85,0 kg)"));
    QCOMPARE(weightDoubtText(WeightDoubt::TenTimes, 85.25),
             QStringLiteral("zehnmal so viel wie an den Tagen daneben (85,3 kg) – Komma verrutscht?"));
    QCOMPARE(weightDoubtText(WeightDoubt::OneTenth, 84),
             QStringLiteral("ein Zehntel der Tage daneben (84,0 kg) – Komma verrutscht?"));
}

// Ten consecutive days written month first, every one of them readable day
// first too: September 1 to 10, not the 9th of ten months. That the other
// reading is a series of one day a month is left to the user to check.
void TestImportChecks::ambiguousDatesAsARegularSeries() {
    const ImportParseResult r = fixture("import_month_first.csv");
    QCOMPARE(r.file->detected.dateOrder, DateOrder::MonthFirst);
    QVERIFY(r.file->dateOrderGuessed);
    QVERIFY(r.file->unitStated);
    QCOMPARE(r.file->detected.unit, WeightUnit::Pound);
    QCOMPARE(int(r.table.rows.size()), 10);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(r.table.rows[std::size_t(i)].date, QDate(2026, 9, 1 + i));
    QCOMPARE(r.table.rows.front().weight, 85.91); // 189,4 lb
    QCOMPARE(skippedText(r.table), QString());
}

void TestImportChecks::unitNearerTheDiary_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<double>>("diary"); // the diary's weights
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("basis");
    QTest::addColumn<double>("firstKg"); // the first row read with that unit

    const int kg = int(WeightUnit::Kg);
    const int lb = int(WeightUnit::Pound);
    // Values around 189 into a diary around 85 kg: pounds.
    QTest::newRow("189 into a diary of 85 kg")
        << "import_unit_diary.csv" << QList<double>{85.2, 85.0, 84.8, 85.4} << lb
        << int(UnitBasis::Diary) << 86.0;
    QTest::newRow("189 into a diary of 190 kg")
        << "import_unit_diary.csv" << QList<double>{190.5, 190, 189.1} << kg << int(UnitBasis::Diary)
        << 189.6;
    QTest::newRow("164 into a diary of 75 kg")
        << "import_unit_unstated.csv" << QList<double>{75, 74.6} << lb << int(UnitBasis::Diary)
        << 74.48;
    // An empty diary: kg, and 189 lb is an adult's weight too.
    QTest::newRow("189 into an empty diary")
        << "import_unit_diary.csv" << QList<double>() << kg << int(UnitBasis::BothPlausible) << 189.6;
    QTest::newRow("a named unit") << "import_month_first.csv" << QList<double>{190, 190} << lb
                                  << int(UnitBasis::Stated) << 85.91;
}

void TestImportChecks::unitNearerTheDiary() {
    QFETCH(QString, file);
    QFETCH(QList<double>, diary);
    QFETCH(int, unit);
    QFETCH(int, basis);
    QFETCH(double, firstKg);
    const ImportParseResult r = fixture(file.toLatin1().constData());
    const UnitGuess g = guessUnit(*r.file, r.file->detected.weightColumn, diaryOf(diary));
    QCOMPARE(int(g.unit), unit);
    QCOMPARE(int(g.basis), basis);
    ImportChoices c = r.file->detected;
    c.unit = g.unit;
    QCOMPARE(readImportTable(*r.file, c).rows.front().weight, firstKg);

    // Values no adult weighs in pounds, into an empty diary: kg alone fits.
    const ImportParseResult light = parseImportCsv("Date,Weight\n2024-01-01,55.2\n2024-01-02,55\n");
    QCOMPARE(int(guessUnit(*light.file, 1, DiaryGrid()).basis), int(UnitBasis::KgOnly));
}

QTEST_APPLESS_MAIN(TestImportChecks)
#include "tst_importchecks.moc"

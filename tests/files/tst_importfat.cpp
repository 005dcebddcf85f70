// The body fat of an import: the column found by its name or its cells, in
// percent or as a fat mass turned into percent of the row's weight, marked
// as a guess where the file does not say which; every real export that has
// such a column brings it in, and the preview's choices read it anew.
#include "files/CsvExport.h"
#include "files/CsvImport.h"
#include "text/Format.h"

#include <QtTest>

using namespace welmora;
using namespace welmora::files;

namespace {

// "date fat" per row, the fat with up to two decimals; joined by "|".
QString fatText(const ImportTable& t) {
    QStringList out;
    for (const ImportRow& r : t.rows)
        out += r.date.toString(Qt::ISODate) + QLatin1Char(' ') + QString::number(r.fat, 'g', 15);
    return out.join(QLatin1Char('|'));
}

ImportParseResult readFixture(const QString& file) {
    const QString path = QFINDTESTDATA(QStringLiteral("data/") + file);
    if (path.isEmpty())
        return {};
    return readImportCsv(path);
}

QString columnName(const ImportFile& f, int c) {
    return c >= 0 ? f.columns.value(c).trimmed() : QStringLiteral("-");
}

} // namespace

class TestImportFat : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fmt::setLocale(QLocale(QLocale::German, QLocale::Germany)); }

    // Each fixture as the file says it: the fat column, its unit, whether the
    // unit is a guess, and each day's fat in percent (0: none).
    void fixtures_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("guessed");
        QTest::addColumn<QString>("fat");
        const int percent = int(FatUnit::Percent);
        const int kg = int(FatUnit::Kg);

        // The new user's file: an empty cell and a value no body has bring
        // none, the weight still comes; "%" after a number is percent.
        QTest::newRow("Body Fat (%)")
            << "import_fat_percent.csv" << "Body Fat (%)" << percent << false
            << "2024-06-01 24.6|2024-06-02 0|2024-06-03 24.3|2024-06-04 0";
        // Withings: the fat's mass; 20 of 80 kg is 25 %, 19.88 of 79.5 kg
        // 25.006 %.
        QTest::newRow("Withings fat mass")
            << "import_fat_mass.csv" << "Fat mass (kg)" << kg << false
            << "2024-06-03 0|2024-06-02 25.01|2024-06-01 25";
        QTest::newRow("Körperfett without a unit")
            << "import_fat_unstated.csv" << QString::fromUtf8("Körperfett") << percent << true
            << "2024-06-01 22.5|2024-06-02 22.4|2024-06-03 0";
        // openScale writes percent; the day's earlier measurement is taken.
        QTest::newRow("openScale") << "import_openscale.csv" << "fat" << percent << false
                                   << "2024-03-01 24.9|2024-03-02 24.8|2024-03-03 24.8";
        QTest::newRow("scale with Body Fat(%)")
            << "import_scale_bmr.csv" << "Body Fat(%)" << percent << false
            << "2024-05-02 24.1|2024-05-03 24";
        QTest::newRow("ISO dates, fatpct") << "import_iso.csv" << "fatpct" << percent << false
                                           << "2017-01-02 21|2017-01-03 20.9";
        QTest::newRow("Unix time, fatpct") << "import_unix.csv" << "fatpct" << percent << false
                                           << "2016-11-20 22.1|2016-11-21 22";
        // Columns without a value ("--", "0"): found, nothing to bring.
        QTest::newRow("Garmin-like Body Fat, empty")
            << "import_two_line.csv" << "Body Fat" << percent << true
            << "2025-03-13 0|2025-03-12 0|2025-03-10 0";
        QTest::newRow("Fitbit Fat of 0") << "import_fitbit.csv" << "Fat" << percent << true
                                         << "2024-05-13 0|2024-05-14 0";
        // A food log's fat in grams is what was eaten.
        QTest::newRow("nutrition Fat (g)") << "import_nutrition.csv" << "-" << percent << false
                                           << "2024-05-01 0|2024-05-02 0";
    }
    void fixtures() {
        QFETCH(QString, file);
        QFETCH(QString, column);
        QFETCH(int, unit);
        QFETCH(bool, guessed);
        QFETCH(QString, fat);
        const ImportParseResult r = readFixture(file);
        QVERIFY2(r.ok(), qPrintable(file + QLatin1Char(' ') + r.error));
        QCOMPARE(columnName(*r.file, r.file->detected.fatColumn), column);
        if (column != QLatin1String("-")) {
            QCOMPARE(int(r.file->detected.fatUnit), unit);
            QCOMPARE(r.file->fatUnitGuessed, guessed);
            QVERIFY(r.table.hasFat);
        }
        QCOMPARE(fatText(r.table), fat);
    }

    // A column no name marks is found by its cells: numbers of a body's fat
    // with "%" after each.
    void columnFoundByItsCells() {
        const ImportParseResult r = parseImportCsv(
            QByteArray("Datum;Gewicht;Anteil;Notiz\n01.06.2024;80;24,5 %;a\n"
                       "02.06.2024;79,8;24,4%;b\n03.06.2024;79,6;;c\n"));
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.file->detected.fatColumn, 2);
        QCOMPARE(r.file->fatUnitGuessed, false);
        QCOMPARE(fatText(r.table), QStringLiteral("2024-06-01 24.5|2024-06-02 24.4|2024-06-03 0"));
        // Percent signs on a column of other numbers make no fat column.
        const ImportParseResult other = parseImportCsv(
            QByteArray("Datum;Gewicht;Anteil\n01.06.2024;80;95 %\n02.06.2024;79,8;96 %\n"));
        QVERIFY(other.ok());
        QCOMPARE(other.file->detected.fatColumn, -1);
    }

    // The preview's choices: another column, the other unit, or none.
    void choicesReadTheFatAnew_data() {
        QTest::addColumn<int>("fatColumn");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("fat");
        QTest::newRow("as detected, percent")
            << 2 << int(FatUnit::Percent) << "2024-06-01 22.5|2024-06-02 22.4|2024-06-03 0";
        // 22.5 of 90 kg is 25 %, 22.4 of 89.8 kg 24.944 %.
        QTest::newRow("a fat mass in kg")
            << 2 << int(FatUnit::Kg) << "2024-06-01 25|2024-06-02 24.94|2024-06-03 0";
        QTest::newRow("none") << -1 << int(FatUnit::Percent)
                              << "2024-06-01 0|2024-06-02 0|2024-06-03 0";
    }
    void choicesReadTheFatAnew() {
        QFETCH(int, fatColumn);
        QFETCH(int, unit);
        QFETCH(QString, fat);
        const ImportParseResult r = readFixture(QStringLiteral("import_fat_unstated.csv"));
        QVERIFY2(r.ok(), qPrintable(r.error));
        ImportChoices c = r.file->detected;
        c.fatColumn = fatColumn;
        c.fatUnit = FatUnit(unit);
        const ImportTable t = readImportTable(*r.file, c);
        QCOMPARE(t.hasFat, fatColumn >= 0);
        QCOMPARE(fatText(t), fat);
        // The weights are the same whatever the fat's choice.
        QCOMPARE(t.rows.size(), std::size_t(3));
        QCOMPARE(t.rows[1].weight, 89.8);
    }

    // What the import writes of the fat: a row's fat replaces the day's, a
    // row without one keeps it, and a day with the same values is unchanged.
    void previewAndWritesCarryTheFat() {
        const ImportParseResult r = readFixture(QStringLiteral("import_fat_unstated.csv"));
        QVERIFY2(r.ok(), qPrintable(r.error));
        diary::DiaryGrid grid;
        grid.enter(QDate(2024, 6, 1), 0, 90.0);   // the same day and fat
        grid.enter(QDate(2024, 6, 3), 1500, 89.0); // another weight; the row has no fat
        const std::map<int, double> fat{{diary::DiaryGrid::index(2024, 6, 1), 22.5},
                                        {diary::DiaryGrid::index(2024, 6, 3), 23.0}};
        const ImportPreview p = previewImport(r.table, grid, true, kImportPreviewRows, fat);
        QCOMPARE(p.unchangedDays, 1);
        QCOMPARE(p.newDays, 1);
        QCOMPARE(p.changedDays, 1);
        QCOMPARE(p.firstRows[1].fatStored, 22.4);
        QCOMPARE(p.firstRows[2].fatBefore, 23.0);
        QCOMPARE(p.firstRows[2].fatStored, 23.0);
        const std::vector<ImportWrite> writes = importWrites(r.table, grid, true, fat);
        QCOMPARE(writes.size(), std::size_t(2));
        QCOMPARE(writes[0].cell, diary::DiaryGrid::index(2024, 6, 2));
        QCOMPARE(writes[0].fatBefore, 0.0);
        QCOMPARE(writes[0].fatAfter, 22.4);
        QCOMPARE(writes[1].fatBefore, 23.0);
        QCOMPARE(writes[1].fatAfter, 23.0);
    }

    // The program's own diary export with its body fat comes back as it was,
    // in either language's form.
    void ownExportRoundTrip_data() {
        QTest::addColumn<int>("style");
        QTest::newRow("German") << int(CsvStyle::Locale);
        QTest::newRow("English") << int(CsvStyle::English);
    }
    void ownExportRoundTrip() {
        QFETCH(int, style);
        diary::DiaryGrid grid;
        grid.enter(QDate(2024, 1, 2), 1800, 80.5);
        grid.enter(QDate(2024, 1, 3), 0, 80.25);
        grid.enter(QDate(2024, 1, 5), 2100, 79.75);
        const std::map<int, double> fat{{diary::DiaryGrid::index(2024, 1, 2), 24.75},
                                        {diary::DiaryGrid::index(2024, 1, 5), 3.0}};
        const QByteArray csv = diaryCsv(grid, CsvStyle(style), fat);
        const ImportParseResult r = parseImportCsv(csv);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(int(r.table.source), int(ImportSource::Welmora));
        QCOMPARE(r.file->fatUnitGuessed, false);
        QCOMPARE(fatText(r.table), QStringLiteral("2024-01-02 24.75|2024-01-03 0|2024-01-05 3"));
    }
};

QTEST_APPLESS_MAIN(TestImportFat)
#include "tst_importfat.moc"

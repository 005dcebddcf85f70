/*
 * Feeds CSV bytes and files to the importer and compares the resulting table, or the error text,
 * with expected values. Bytes go through parseImportCsv() and paths through readImportCsv(); the
 * rows taken and the rows skipped are then flattened to one line of text each by rowsText() and
 * skippedText(). Later tests hand the table on to previewImport() and applyImport() and check that
 * both agree on what happens to a DiaryGrid. One test closes the loop by importing what diaryCsv()
 * exports. The number locale is shared state, which init() resets before each run.
 */
#include "text/Format.h"
#include "diary/DiaryGrid.h"
#include "files/CsvExport.h"
#include "files/CsvImport.h"
#include "ImportText.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace welmora;
using namespace welmora::files;
using namespace welmora::files::test;
using diary::DiaryDay;
using diary::DiaryGrid;

namespace {

const QLocale kGerman(QLocale::German, QLocale::Germany);

// For texts that are expected to parse. An error does not stop the test here, it is printed as a
// warning and the table is returned as it is, so the caller's own comparison fails with the cause
// already in the log. The std::move matters because r.table is a member, which a plain return
// would copy.
ImportTable parsed(const QByteArray& bytes) {
    ImportParseResult r = parseImportCsv(bytes);
    if (!r.ok())
        qWarning() << "unexpected error:" << r.error;
    return std::move(r.table);
}

// Compares the raw storage of the two grids, every day included, so a write to a day the file does
// not name shows up too. The match is bit for bit, stricter than QCOMPARE on doubles, which lets
// tiny differences pass.
bool sameGrid(const DiaryGrid& a, const DiaryGrid& b) {
    return std::memcmp(a.bytes(), b.bytes(), DiaryGrid::kBytes) == 0;
}

} // namespace

// Qt Test runs each private slot as a test, fills its table from the slot of the same name with
// _data added, and calls it once per row. A renamed test therefore needs its _data slot renamed
// with it.
class TestCsvImport : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and before each data row, so the locale that roundTripThroughExport()
    // sets cannot leak into the next one.
    void init() { fmt::setLocale(kGerman); }

    void fixtures_data();
    void fixtures();
    void rows_data();
    void rows();
    void utf16WithBom_data();
    void utf16WithBom();
    void skipReasons_data();
    void skipReasons();
    void skipReasonsHaveDistinctTexts();

    void roundTripThroughExport_data();
    void roundTripThroughExport();
    void ownHeaderInBothLanguages_data();
    void ownHeaderInBothLanguages();

    void badInputs_data();
    void badInputs();
    void lineLimit();
    void fileOver100MBIsNotRead();
    void onlyRegularFilesAreRead();

    void overwrite_data();
    void overwrite();
    void previewCountsAndFirstRows();
};

// The rows column uses the "line date weight calories" form of rowsText(), where 0 stands for a
// value that is not there: "3 2024-01-02 77 0" is a day with only a weight. Enums are stored as
// int, and fixtures() casts the parsed values the same way before comparing.
void TestCsvImport::fixtures_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QChar>("decimal");
    QTest::addColumn<QString>("weightColumn");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("skipped");
    QTest::addColumn<QString>("format");

    QTest::newRow("own export")
        << "import_welmora.csv" << int(ImportSource::Welmora) << int(ImportEncoding::Utf8)
        << QChar(';') << QChar(',') << "Gewicht"
        << "2 2024-01-01 77.5 2100|3 2024-01-02 77 0|4 2024-01-03 0 1850|5 2024-01-05 76.8 1999.5"
        << ""
        << "Welmora-Tagebuch: Trennzeichen Semikolon, Dezimalkomma, Datum TT.MM.JJJJ, UTF-8";
    // Quoted fields, a comment with a comma, doubled quotes and a line break;
    // the evening weigh-in comes first in the file.
    QTest::newRow("openScale")
        << "import_openscale.csv" << int(ImportSource::OpenScale) << int(ImportEncoding::Utf8)
        << QChar(',') << QChar('.') << "weight"
        << "3 2024-03-01 80.4 2350|4 2024-03-02 80.1 0|6 2024-03-03 79.9 2100.5"
        << "2 LaterSameDay"
        << "openScale-Export: Trennzeichen Komma, Dezimalpunkt, Datum JJJJ-MM-TT mit Uhrzeit, "
           "UTF-8";
    // A title line above the header, a separate time column and pounds.
    QTest::newRow("pounds")
        << "import_pounds.csv" << int(ImportSource::Table) << int(ImportEncoding::Utf8)
        << QChar(';') << QChar(',') << "Gewicht (lbs)"
        << "4 2024-02-14 74.75 0|5 2024-02-15 74.39 2050"
        << "3 LaterSameDay|6 WeightNotNumber"
        << "Tabelle mit den Spalten „Datum“, „Uhrzeit“, „Gewicht (lbs)“, „Kalorien“: "
           "Trennzeichen Semikolon, Dezimalkomma, Datum TT.MM.JJJJ mit Uhrzeit, Gewicht in Pfund "
           "(wird in kg umgerechnet), UTF-8";
    // Of the three days only the 31st settles that the day comes first. The 5th and 6th of
    // January, written 05/01 and 06/01, would also pass as the 1st of May and of June.
    QTest::newRow("tab-separated, CRLF")
        << "import_tabs.tsv" << int(ImportSource::Table) << int(ImportEncoding::Utf8) << QChar('\t')
        << QChar('.') << "Weight (kg)"
        << "2 2024-01-05 70.5 1800|3 2024-01-06 70.25 0|4 2024-01-31 69.9 1750.5"
        << ""
        << "Tabelle mit den Spalten „Date“, „Weight (kg)“, „kcal“: Trennzeichen Tabulator, "
           "Dezimalpunkt, Datum TT/MM/JJJJ, UTF-8";
    // In Windows-1252 the ö of the header is one byte, which followed by an r is not valid UTF-8.
    // The column name compares equal only when the bytes were decoded with the right table.
    QTest::newRow("Windows-1252")
        << "import_cp1252.csv" << int(ImportSource::Table) << int(ImportEncoding::Windows1252)
        << QChar(';') << QChar(',') << "Körpergewicht"
        << "2 2024-02-01 88.3 2500|3 2024-02-02 88 2400"
        << ""
        << "Tabelle mit den Spalten „Wiegedatum“, „Körpergewicht“, „Kalorien“: Trennzeichen "
           "Semikolon, Dezimalkomma, Datum TT.MM.JJJJ, Windows-1252";
    // The date column is the first one, so a BOM left in the text would stick to its name and
    // break the comparison of the format line. "Zeit" serves as the date column here because no
    // other column offers a date; beside "Datum" it is a time column, as in a case of rows_data().
    QTest::newRow("BOM")
        << "import_bom.csv" << int(ImportSource::Table) << int(ImportEncoding::Utf8Bom)
        << QChar(';') << QChar(',') << "Gewicht in kg"
        << "2 2024-04-01 72.4 0|3 2024-04-02 72.1 0"
        << ""
        << "Tabelle mit den Spalten „Zeit“, „Gewicht in kg“: Trennzeichen Semikolon, "
           "Dezimalkomma, Datum JJJJ-MM-TT mit Uhrzeit, ohne Kalorien, UTF-8 mit BOM";
}

void TestCsvImport::fixtures() {
    QFETCH(QString, file);
    QFETCH(int, source);
    QFETCH(int, encoding);
    QFETCH(QChar, separator);
    QFETCH(QChar, decimal);
    QFETCH(QString, weightColumn);
    QFETCH(QString, rows);
    QFETCH(QString, skipped);
    QFETCH(QString, format);

    // QFINDTESTDATA gives an empty path when the file is not found. The check after it reports the
    // fixture's name instead of letting the importer fail on an empty path.
    const QString path = QFINDTESTDATA(QStringLiteral("data/") + file);
    QVERIFY2(!path.isEmpty(), qPrintable(file));
    const ImportParseResult r = readImportCsv(path);
    QVERIFY2(r.ok(), qPrintable(r.error));
    const ImportTable& t = r.table;
    QCOMPARE(int(t.source), source);
    QCOMPARE(int(t.encoding), encoding);
    QCOMPARE(QChar(t.separator), separator);
    QCOMPARE(QChar(t.decimal), decimal);
    QCOMPARE(t.weightColumn, weightColumn);
    QCOMPARE(rowsText(t), rows);
    QCOMPARE(skippedText(t), skipped);
    QCOMPARE(t.format, format);
}

void TestCsvImport::rows_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("skipped");

    QTest::newRow("comma, point, ISO")
        << QByteArray("Date,Weight,Calories\n2024-05-01,70.5,1800\n") << "2 2024-05-01 70.5 1800"
        << "";
    // Comma can be separator and decimal sign at once because the quotes keep "70,5" in one cell.
    // The result must be 70.5 and not 70 with a stray 5.
    QTest::newRow("quoted decimal comma in a comma table")
        << QByteArray("Datum,Gewicht\n\"01.05.2024\",\"70,5\"\n\"02.05.2024\",\"71\"\n")
        << "2 2024-05-01 70.5 0|3 2024-05-02 71 0"
        << "";
    QTest::newRow("header cells do not count for the decimal sign")
        << QByteArray("Date;\"Weight (kg, morning)\"\n2024-05-01;70.5\n") << "2 2024-05-01 70.5 0"
        << "";
    QTest::newRow("single-digit day and month")
        << QByteArray("Datum;Gewicht\n1.5.2024;70\n") << "2 2024-05-01 70 0"
        << "";
    QTest::newRow("unit as the only name")
        << QByteArray("Datum;kg\n01.05.2024;70\n") << "2 2024-05-01 70 0"
        << "";
    // Both columns could be the weight. The values differ on purpose: 20 in the result would mean
    // that the bare unit had won.
    QTest::newRow("named weight wins over a unit")
        << QByteArray("Datum;kg;Gewicht\n01.05.2024;20;70\n") << "2 2024-05-01 70 0"
        << "";
    // 150 lb times 0.45359237 is 68.0389, and the table holds it rounded to two decimals, 68.04.
    // The rounding happens while parsing, so preview and diary see the same value.
    QTest::newRow("pounds in a camel-case name")
        << QByteArray("date,bodyWeightLbs\n2024-05-01,150\n") << "2 2024-05-01 68.04 0"
        << "";
    QTest::newRow("pounds by unit")
        << QByteArray("Date\tlbs\n2024-05-01\t150\n") << "2 2024-05-01 68.04 0"
        << "";
    // The second row is earlier by its clock (06:29 against 06:30) and in UTC as well (04:29
    // against 06:30). The case pins that the suffixes are accepted, and leaves open how an offset
    // enters the comparison.
    QTest::newRow("ISO with T, fraction and zone")
        << QByteArray("dateTime,weight\n2024-05-01T06:30:00.000Z,70\n2024-05-01T06:29+02:00,69\n")
        << "3 2024-05-01 69 0"
        << "2 LaterSameDay";
    QTest::newRow("exponent") << QByteArray("Datum;Gewicht;Kalorien\n01.05.2024;7,05e1;2E3\n")
                              << "2 2024-05-01 70.5 2000"
                              << "";
    QTest::newRow("CR line ends") << QByteArray("Datum;Gewicht\r01.05.2024;70\r02.05.2024;71\r")
                                  << "2 2024-05-01 70 0|3 2024-05-02 71 0"
                                  << "";
    QTest::newRow("blank and empty-field lines pass silently")
        << QByteArray("Datum;Gewicht\n\n;;\n  \n01.05.2024;70\n") << "5 2024-05-01 70 0"
        << "";
    QTest::newRow("quoted line break moves the line count")
        << QByteArray("Datum;Notiz;Gewicht\n01.05.2024;\"a\nb\r\nc\";70\n02.05.2024;;x\n")
        << "2 2024-05-01 70 0"
        << "5 WeightNotNumber";

    // Several measurements a day.
    QTest::newRow("same day, no times: first in file")
        << QByteArray("Datum;Gewicht\n01.01.2024;80\n02.01.2024;79\n01.01.2024;78\n")
        << "2 2024-01-01 80 0|3 2024-01-02 79 0"
        << "4 LaterSameDay";
    // The hour 7 has no leading zero here. Compared as text, "7:15" would come after both "20:00"
    // and "07:20", so the expected result needs the times compared as times.
    QTest::newRow("same day, times: earliest time")
        << QByteArray("Date,Weight\n2024-01-01 20:00,80\n2024-01-01 7:15,79\n2024-01-01 "
                      "07:20,78\n")
        << "3 2024-01-01 79 0"
        << "2 LaterSameDay|4 LaterSameDay";
    QTest::newRow("same day, equal times: first in file")
        << QByteArray("Date,Weight\n2024-01-01 07:00,80\n2024-01-01 07:00,79\n")
        << "2 2024-01-01 80 0"
        << "3 LaterSameDay";
    QTest::newRow("same day, one without time: first in file")
        << QByteArray("Date,Weight\n2024-01-01 20:00,80\n2024-01-01,79\n") << "2 2024-01-01 80 0"
        << "3 LaterSameDay";
    QTest::newRow("same day, separate time column, 12-hour clock")
        << QByteArray("Date,Time,Weight\n2024-01-01,1:00 PM,71\n2024-01-01,11:00 AM,70\n"
                      "2024-01-01,12:30 AM,72\n")
        << "4 2024-01-01 72 0"
        << "2 LaterSameDay|3 LaterSameDay";
    // An unreadable time in its own column does not cost the row, it counts as no time. The day
    // then falls back to file order, although the other row has a readable 07:00.
    QTest::newRow("same day, unreadable time column: first in file")
        << QByteArray("Datum;Zeit;Gewicht\n01.01.2024;abends;80\n01.01.2024;07:00;79\n")
        << "2 2024-01-01 80 0"
        << "3 LaterSameDay";
    QTest::newRow("same day, a bad row does not take the day")
        << QByteArray("Datum;Gewicht\n01.01.2024;abc\n01.01.2024;79\n") << "3 2024-01-01 79 0"
        << "2 WeightNotNumber";

    // Calorie-only rows.
    QTest::newRow("calories with an empty weight")
        << QByteArray("Datum;Gewicht;Kalorien\n01.01.2024;;1800\n") << "2 2024-01-01 0 1800"
        << "";
    QTest::newRow("calories with a zero weight")
        << QByteArray("Datum;Gewicht;Kalorien\n01.01.2024;0;1800\n") << "2 2024-01-01 0 1800"
        << "";
    QTest::newRow("weight with zero calories")
        << QByteArray("Datum;Gewicht;Kalorien\n01.01.2024;80;0\n") << "2 2024-01-01 80 0"
        << "";
}

// Checks both lists, so a row that wrongly moves from one to the other, or drops out of both,
// fails the test.
void TestCsvImport::rows() {
    QFETCH(QByteArray, text);
    QFETCH(QString, rows);
    QFETCH(QString, skipped);
    const ImportTable t = parsed(text);
    QCOMPARE(rowsText(t), rows);
    QCOMPARE(skippedText(t), skipped);
}

void TestCsvImport::utf16WithBom_data() {
    QTest::addColumn<int>("encoding");
    QTest::newRow("little-endian") << int(QStringConverter::Utf16LE);
    QTest::newRow("big-endian") << int(QStringConverter::Utf16BE);
}

// Spreadsheets' "Unicode text" is UTF-16 with a BOM and tabs.
void TestCsvImport::utf16WithBom() {
    QFETCH(int, encoding);
    // WriteBom is needed because the importer recognises UTF-16 by the mark; the same kind of text
    // without one is expected to be refused as binary in badInputs_data().
    QStringEncoder encoder(QStringConverter::Encoding(encoding), QStringConverter::Flag::WriteBom);
    // The encoder returns a proxy that encodes when it is converted. Naming QByteArray as the type
    // makes that happen here, while the literal it refers to still exists.
    const QByteArray bytes = encoder(QStringLiteral("Datum\tKörpergewicht\n01.05.2024\t70,5\n"));
    const ImportParseResult r = parseImportCsv(bytes);
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(r.table.encoding, ImportEncoding::Utf16);
    QCOMPARE(r.table.weightColumn, QStringLiteral("Körpergewicht"));
    QCOMPARE(rowsText(r.table), QStringLiteral("2 2024-05-01 70.5 0"));
}

// Each row is one line under the header "Datum;Gewicht;Kalorien" that skipReasons() puts in front.
// For dates the line runs between form and calendar: 30.02.2024 has the right form but no such
// day, so it is DateNotExisting, while 01.01.24 lacks the form and is DateUnreadable.
void TestCsvImport::skipReasons_data() {
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("reason"); // empty: the row is taken

    QTest::newRow("first day") << QByteArray("01.01.1950;80;") << "";
    QTest::newRow("last day") << QByteArray("31.12.2150;80;") << "";
    QTest::newRow("day before the range") << QByteArray("31.12.1949;80;") << "DateOutOfRange";
    QTest::newRow("day after the range") << QByteArray("01.01.2151;80;") << "DateOutOfRange";
    // The date is ISO although the table's other rows are written like 10.10.2024. It is still
    // read, as the reason is the range and not an unreadable date.
    QTest::newRow("ISO before the range") << QByteArray("1949-12-31 23:59;80;") << "DateOutOfRange";
    QTest::newRow("leap day") << QByteArray("29.02.2024;80;") << "";
    QTest::newRow("leap day of a common year") << QByteArray("29.02.2023;80;") << "DateNotExisting";
    QTest::newRow("30 February") << QByteArray("30.02.2024;80;") << "DateNotExisting";
    QTest::newRow("month 13") << QByteArray("01.13.2024;80;") << "DateNotExisting";
    QTest::newRow("day 0") << QByteArray("00.01.2024;80;") << "DateNotExisting";
    QTest::newRow("ISO 31 April") << QByteArray("2024-04-31;80;") << "DateNotExisting";
    QTest::newRow("word") << QByteArray("gestern;80;") << "DateUnreadable";
    QTest::newRow("two-digit year") << QByteArray("01.01.24;80;") << "DateUnreadable";
    // A bad time inside the date cell spoils the whole cell, unlike a bad time in a separate time
    // column, which is ignored.
    QTest::newRow("hour 25") << QByteArray("2024-01-01 25:00;80;") << "DateUnreadable";
    QTest::newRow("text after the date") << QByteArray("01.01.2024x;80;") << "DateUnreadable";
    QTest::newRow("no date") << QByteArray(";80;") << "NoDate";
    QTest::newRow("weight word") << QByteArray("01.01.2024;achtzig;") << "WeightNotNumber";
    // The table's decimal sign is a comma, so the point makes the cell no number. Guessing would
    // be risky: 80.5 could be taken for 80.5 or, with the point as a thousands sign, for 805.
    QTest::newRow("weight with decimal point")
        << QByteArray("01.01.2024;80.5;") << "WeightNotNumber";
    QTest::newRow("weight with thousands")
        << QByteArray("01.01.2024;1.000,5;") << "WeightNotNumber";
    QTest::newRow("weight with a unit the program does not know")
        << QByteArray("01.01.2024;80 g;") << "WeightNotNumber";
    QTest::newRow("weight in kg after the number") << QByteArray("01.01.2024;80 kg;") << "";
    // 1e400 is beyond the largest double, about 1.8e308. It counts as not a number and does not
    // reach the range check, which would give WeightOutOfRange.
    QTest::newRow("weight too large for a double")
        << QByteArray("01.01.2024;1e400;") << "WeightNotNumber";
    // Both ends of the range belong to it: 4 and 1000 are taken, 3,99 and 1000,01 are not.
    QTest::newRow("lightest weight") << QByteArray("01.01.2024;4;") << "";
    QTest::newRow("heaviest weight") << QByteArray("01.01.2024;1000;") << "";
    QTest::newRow("weight below 4") << QByteArray("01.01.2024;3,99;") << "WeightOutOfRange";
    QTest::newRow("weight above 1000") << QByteArray("01.01.2024;1000,01;") << "WeightOutOfRange";
    QTest::newRow("negative weight") << QByteArray("01.01.2024;-80;") << "WeightOutOfRange";
    QTest::newRow("calorie word") << QByteArray("01.01.2024;80;viel") << "CaloriesNotNumber";
    QTest::newRow("most calories") << QByteArray("01.01.2024;80;10000") << "";
    // Beside a weight such calories are dropped and the row is taken (see
    // tst_importchecks); alone they leave nothing to take.
    QTest::newRow("calories above 10000 beside a weight") << QByteArray("01.01.2024;80;10001") << "";
    QTest::newRow("calories above 10000 alone")
        << QByteArray("01.01.2024;;10001") << "CaloriesOutOfRange";
    // A weight of 0 means no weight entered, so the calories stand alone and their range error
    // decides. With 0 calories too, the row has NoValues, as below.
    QTest::newRow("negative calories alone")
        << QByteArray("01.01.2024;0;-1") << "CaloriesOutOfRange";
    QTest::newRow("empty values") << QByteArray("01.01.2024;;") << "NoValues";
    QTest::newRow("zero values") << QByteArray("01.01.2024;0;0") << "NoValues";
    QTest::newRow("missing cells") << QByteArray("01.01.2024") << "NoValues";
}

void TestCsvImport::skipReasons() {
    QFETCH(QByteArray, row);
    QFETCH(QString, reason);
    // Two ordinary rows fix the decimal comma; the case is line 4.
    const ImportTable t = parsed("Datum;Gewicht;Kalorien\n10.10.2024;80,5;1800,5\n"
                                 "11.10.2024;80,5;1800,5\n" +
                                 row + "\n");
    // Guards the setup. Cases such as "80.5" expect their reason only under a decimal comma, and
    // the case's own line must not have swayed the choice.
    QCOMPARE(QChar(t.decimal), QChar(','));
    if (reason.isEmpty()) {
        QCOMPARE(skippedText(t), QString());
        QCOMPARE(int(t.rows.size()), 3);
        QCOMPARE(t.rows.back().line, 4);
        // The one accepted case ending in 10001 is the one whose calories are dropped. The case
        // with 10001 alone has a reason and goes to the other branch.
        QCOMPARE(t.rows.back().caloriesDropped, row.endsWith("10001"));
    } else {
        QCOMPARE(skippedText(t), QStringLiteral("4 ") + reason);
        QCOMPARE(int(t.rows.size()), 2);
    }
}

// Two reasons sharing one text would make the set smaller than the number of reasons. The count
// holds as long as NoDate is 0 and LaterSameDay is the last value without gaps, so a reason added
// after it needs the bound moved, and a matching name in reasonName().
void TestCsvImport::skipReasonsHaveDistinctTexts() {
    QSet<QString> texts;
    for (int r = int(SkipReason::NoDate); r <= int(SkipReason::LaterSameDay); ++r) {
        const QString text = skipReasonText(SkipReason(r));
        QVERIFY(text.endsWith(QLatin1Char('.')));
        texts.insert(text);
    }
    QCOMPARE(texts.size(), int(SkipReason::LaterSameDay) + 1);
}

// The locales differ in separator, decimal sign and date order: de_CH writes commas between fields
// and a decimal point, en_US puts the month first, the German and French dates begin with the day.
// The importer is given the bytes alone and has to find all of this in them.
void TestCsvImport::roundTripThroughExport_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("englishStyle");
    QTest::newRow("de_DE") << kGerman << false;
    QTest::newRow("de_CH") << QLocale(QLocale::German, QLocale::Switzerland) << false;
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << false;
    QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France) << false;
    QTest::newRow("English style, de_DE") << kGerman << true;
    QTest::newRow("English style, en_GB") << QLocale(QLocale::English, QLocale::UnitedKingdom)
                                          << true;
}

void TestCsvImport::roundTripThroughExport() {
    QFETCH(QLocale, locale);
    QFETCH(bool, englishStyle);
    fmt::setLocale(locale);
    // Weights and calories as the diary's fields take them, on days spread
    // over the whole range (day numbers that read the same either way round
    // included), with weight-only and calorie-only days and the range's ends.
    DiaryGrid grid;
    QDate day(1950, 1, 1);
    // A fixed seed gives the same diary on every run, so a failure can be repeated. The unsigned
    // arithmetic wraps by definition, and the shift drops the low bits, which repeat after short
    // cycles in a generator of this kind. next(n) yields 0 to n - 1.
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    while (day.year() <= 2150) {
        // One weight in five is absent; the others run from 400 / 100 = 4 to (400 + 99600) / 100 =
        // 1000, the limits the importer accepts.
        const double weight = next(5) == 0 ? 0 : (400 + next(99601)) / 100.0;
        // A day without a weight always draws calories, a day with one does so about one time in
        // three. next(20001) / 2.0 gives 0 to 10000 in steps of a half, so the upper limit is
        // reachable but not exceeded.
        const double calories = weight == 0 || next(3) == 0 ? next(20001) / 2.0 : 0;
        if (weight != 0 || calories != 0)
            grid.enter(day, calories, weight);
        // Steps of 1 to 97 days, 49 on average, give about 1500 days over the 201 years, well
        // above the 1000 checked below.
        day = day.addDays(1 + next(97));
    }
    grid.enter(QDate(1950, 1, 1), 10000, 1000);
    grid.enter(QDate(2150, 12, 31), 0, 4);
    grid.enter(QDate(2024, 2, 29), 1234.5, 77.125);
    grid.enter(QDate(2024, 3, 4), 2000, 0);
    // Counted from the grid after the fixed days are in, since one of them may fall on a day the
    // loop has already entered.
    const std::size_t entered = grid.enteredDays().size();
    QVERIFY(entered > 1000);

    const ImportParseResult r =
        parseImportCsv(diaryCsv(grid, englishStyle ? CsvStyle::English : CsvStyle::Locale));
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(int(r.table.source), int(ImportSource::Welmora));
    QCOMPARE(skippedText(r.table), QString());
    QCOMPARE(r.table.rows.size(), entered);

    DiaryGrid imported;
    // Without overwriting, each day must still be written, because the target grid is empty and so
    // every day is new.
    QCOMPARE(applyImport(r.table, imported, false), int(entered));
    QVERIFY(sameGrid(imported, grid));
}

// What marks a file as the program's own is the set of three titles, not the number style: English
// titles with semicolons and decimal commas still count. "Weight (kg)" instead of "Weight" is
// enough to make it an ordinary table.
void TestCsvImport::ownHeaderInBothLanguages_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("source");
    QTest::newRow("German export")
        << QByteArray("Datum;Gewicht;Kalorien\n01.03.2024;76,5;1850\n02.03.2024;;1700\n")
        << int(ImportSource::Welmora);
    QTest::newRow("English export")
        << QByteArray("Date,Weight,Calories\n2024-03-01,76.5,1850\n2024-03-02,,1700\n")
        << int(ImportSource::Welmora);
    QTest::newRow("English titles in German style")
        << QByteArray("Date;Weight;Calories\n01.03.2024;76,5;1850\n02.03.2024;;1700\n")
        << int(ImportSource::Welmora);
    QTest::newRow("other titles")
        << QByteArray("Date,Weight (kg),Calories\n2024-03-01,76.5,1850\n2024-03-02,,1700\n")
        << int(ImportSource::Table);
}

// The diary export of either language is the program's own: kilograms, the
// same days and values.
void TestCsvImport::ownHeaderInBothLanguages() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, source);
    const ImportParseResult r = parseImportCsv(bytes);
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(int(r.table.source), source);
    // Holds for all four files: the program's own export is in kilograms, and the other one names
    // kg in its title.
    QVERIFY(r.file->unitStated);
    QCOMPARE(skippedText(r.table), QString());
    DiaryGrid imported;
    QCOMPARE(applyImport(r.table, imported, false), 2);
    const welmora::diary::DiaryDay* first = imported.find(QDate(2024, 3, 1));
    const welmora::diary::DiaryDay* second = imported.find(QDate(2024, 3, 2));
    QVERIFY(first && second);
    QCOMPARE(first->weight, 76.5);
    QCOMPARE(first->calories, 1850.0);
    QCOMPARE(second->weight, 0.0);
    QCOMPARE(second->calories, 1700.0);
}

// The messages are compared whole, so rewording one in the importer means changing it here. The
// line is 0 where the error concerns the file as a whole, and otherwise counts from 1.
void TestCsvImport::badInputs_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("line");

    const QString empty = QStringLiteral("Die Datei ist leer.");
    const QString binary = QStringLiteral("Die Datei enthält Binärdaten und ist keine Tabelle.");
    const QString longLine = QStringLiteral("Eine Zeile ist länger als 64 KiB.");
    const QString quote = QStringLiteral("Ein Anführungszeichen wird nicht geschlossen.");
    const QString noColumns =
        QStringLiteral("In der Datei wurde keine Spalte für Datum und Gewicht gefunden.");

    QTest::newRow("empty") << QByteArray() << empty << 0;
    QTest::newRow("only blank lines") << QByteArray("\r\n \n\t\n") << empty << 0;
    QTest::newRow("only a BOM") << QByteArray("\xEF\xBB\xBF") << empty << 0;
    // The length is given because a QByteArray made from a plain literal ends at the first NUL.
    // Here it is 14 bytes of header, 13 of row, the NUL and the line feed, 29 in all.
    QTest::newRow("NUL in a row") << QByteArray("Datum;Gewicht\n01.01.2024;77\0\n", 29) << binary
                                  << 0;
    QTest::newRow("UTF-16 without BOM")
        << QByteArray("D\0a\0t\0u\0m\0;\0G\0e\0w\0i\0c\0h\0t\0\n\0", 28) << binary << 0;
    QTest::newRow("PNG") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << binary << 0;
    // "01.01.2024;77;" has 14 bytes, so with 64 * 1024 - 13 more the line is 65537 bytes long, one
    // above the limit. lineLimit() covers the longest line that passes.
    QTest::newRow("line over 64 KiB") << QByteArray("Datum;Gewicht;Notiz\n01.01.2024;77;") +
                                             QByteArray(64 * 1024 - 13, 'x') + "\n"
                                      << longLine << 2;
    QTest::newRow("unbalanced quote")
        << QByteArray("Datum;Gewicht;Notiz\n01.01.2024;77;ok\n02.01.2024;76;\"offen\n"
                      "03.01.2024;75;x\n")
        << quote << 3;
    // A quote left open that a later quote seems to close would swallow the
    // lines in between into one cell and show the rows before it.
    QTest::newRow("quote closed by a later row's quote")
        << QByteArray("Datum;Gewicht;Notiz\n01.01.2024;77;ok\n02.01.2024;76;\"offen\n"
                      "03.01.2024;75;x\"y\n04.01.2024;74;z\n")
        << quote << 3;
    // In "77"" the last two quotes are one escaped quote inside the field, so the field is still
    // open when the text ends.
    QTest::newRow("doubled quote at the end leaves the field open")
        << QByteArray("Datum;Gewicht\n01.01.2024;\"77\"\"") << quote << 2;
    QTest::newRow("diet-plan export")
        << QByteArray("Tag Nr;Gewicht;Kalorien\n1;77,00;2000\n") << noColumns << 0;
    QTest::newRow("numbers only") << QByteArray("1;2;3\n4;5;6\n") << noColumns << 0;
    QTest::newRow("header too far down")
        << QByteArray(20, '\n').replace('\n', "Titel\n") + "Datum;Gewicht\n01.01.2024;77\n"
        << noColumns << 0;
}

// An error must come with an empty table, so that rows read before the fault are not offered for
// import.
void TestCsvImport::badInputs() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(int, line);
    const ImportParseResult r = parseImportCsv(bytes);
    QCOMPARE(r.error, message);
    QCOMPARE(r.errorLine, line);
    QVERIFY(!r.ok());
    QVERIFY(r.table.rows.empty());
}

void TestCsvImport::lineLimit() {
    // A line of exactly 64 KiB is read.
    const QByteArray row = "01.01.2024;77;";
    // The padding brings the line to the limit without its "\r\n", which shows that the line end
    // is not counted.
    const QByteArray text = "Datum;Gewicht;Notiz\r\n" + row +
                            QByteArray(int(kImportMaxLineBytes) - row.size(), 'x') + "\r\n";
    const ImportParseResult r = parseImportCsv(text);
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(rowsText(r.table), QStringLiteral("2 2024-01-01 77 0"));

    // Lines ended by a lone CR are lines too, however long the whole file.
    QByteArray crOnly = "Datum;Gewicht\r";
    QDate day(2000, 1, 1);
    for (int i = 0; i < 6000; ++i, day = day.addDays(1))
        crOnly += day.toString(u"dd.MM.yyyy").toLatin1() + ";70\r";
    // Makes sure the text can prove the point: 6000 rows of 14 bytes and the header come to 84014
    // bytes. If a lone CR did not end a line, all of it would be one line over the limit.
    QVERIFY(crOnly.size() > 64 * 1024);
    const ImportParseResult c = parseImportCsv(crOnly);
    QVERIFY2(c.ok(), qPrintable(c.error));
    QCOMPARE(int(c.table.rows.size()), 6000);
    // The header plus 6000 rows. The days are consecutive, so none is skipped as LaterSameDay.
    QCOMPARE(c.table.rows.back().line, 6001);
    QVERIFY(c.table.skipped.empty());
}

void TestCsvImport::fileOver100MBIsNotRead() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("gross.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write("Datum;Gewicht\n01.01.2024;77\n") > 0);
    // One byte above the limit. The file starts with a valid table and goes on with zero bytes, so
    // reading it would end in the message about binary data; the size message shows that the size
    // is checked first.
    QVERIFY(file.resize(kImportMaxFileBytes + 1)); // sparse: no 100 MB written
    file.close();
    QCOMPARE(readImportCsv(path).error, QStringLiteral("Die Datei ist größer als 100 MB."));
}

void TestCsvImport::onlyRegularFilesAreRead() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString notRegular = QStringLiteral("Die Datei ist keine gewöhnliche Datei.");
    QCOMPARE(readImportCsv(dir.path()).error, notRegular);
    QCOMPARE(readImportCsv(dir.filePath(QStringLiteral("fehlt.csv"))).error,
             QStringLiteral("Die Datei kann nicht geöffnet werden."));
#ifdef Q_OS_UNIX
    // A FIFO without a writer would block a plain open or read for ever.
    const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("fifo.csv")));
    // Mode 0600 lets the owner read it, so a refusal comes from the kind of file and not from its
    // permissions.
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    QCOMPARE(readImportCsv(QFile::decodeName(fifo)).error, notRegular);
#endif
}

// Each case is one file row for 01.01.2024 against a diary day given by the before values, where
// two zeros mean the day is not entered. The after values are what the diary must hold once the
// import has been applied.
void TestCsvImport::overwrite_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("beforeCalories"); // the diary's 01.01.2024
    QTest::addColumn<double>("beforeWeight");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<int>("status");
    QTest::addColumn<double>("afterCalories");
    QTest::addColumn<double>("afterWeight");

    const QByteArray both = "Datum;Gewicht;Kalorien\n01.01.2024;79;1800\n";
    const QByteArray weightOnly = "Datum;Gewicht\n01.01.2024;79\n";
    const QByteArray emptyCalories = "Datum;Gewicht;Kalorien\n01.01.2024;79;\n";
    const QByteArray caloriesOnly = "Datum;Gewicht;Kalorien\n01.01.2024;;1800\n";
    const int New = int(ImportStatus::New);
    const int Changed = int(ImportStatus::Changed);
    const int Unchanged = int(ImportStatus::Unchanged);
    const int Kept = int(ImportStatus::Kept);

    QTest::newRow("new day") << both << 0.0 << 0.0 << false << New << 1800.0 << 79.0;
    QTest::newRow("same values, off")
        << both << 1800.0 << 79.0 << false << Unchanged << 1800.0 << 79.0;
    QTest::newRow("same values, on")
        << both << 1800.0 << 79.0 << true << Unchanged << 1800.0 << 79.0;
    QTest::newRow("other values, off") << both << 2000.0 << 80.0 << false << Kept << 2000.0 << 80.0;
    QTest::newRow("other values, on")
        << both << 2000.0 << 80.0 << true << Changed << 1800.0 << 79.0;
    // A file without a calories column says nothing about calories, so the diary's 2000 stays. An
    // empty cell in an existing column does say something: the row replaces the whole day, and the
    // calories become 0 in the case "empty calorie cell stores none".
    QTest::newRow("no calories column keeps calories")
        << weightOnly << 2000.0 << 80.0 << true << Changed << 2000.0 << 79.0;
    QTest::newRow("no calories column, same weight")
        << weightOnly << 2000.0 << 79.0 << true << Unchanged << 2000.0 << 79.0;
    // The diary day has no weight, and the file could fill it in without losing anything. Even so
    // the day counts as entered, and without overwriting it is kept as it is.
    QTest::newRow("no calories column, calorie-only day, off")
        << weightOnly << 2000.0 << 0.0 << false << Kept << 2000.0 << 0.0;
    QTest::newRow("no calories column, calorie-only day, on")
        << weightOnly << 2000.0 << 0.0 << true << Changed << 2000.0 << 79.0;
    QTest::newRow("empty calorie cell stores none")
        << emptyCalories << 2000.0 << 80.0 << true << Changed << 0.0 << 79.0;
    // The reverse of the empty calorie cell: the row's missing weight replaces the diary's 80 with
    // 0.
    QTest::newRow("calorie-only row stores calories alone")
        << caloriesOnly << 2000.0 << 80.0 << true << Changed << 1800.0 << 0.0;
    QTest::newRow("calorie-only row, new day")
        << caloriesOnly << 0.0 << 0.0 << false << New << 1800.0 << 0.0;
}

void TestCsvImport::overwrite() {
    QFETCH(QByteArray, text);
    QFETCH(double, beforeCalories);
    QFETCH(double, beforeWeight);
    QFETCH(bool, overwrite);
    QFETCH(int, status);
    QFETCH(double, afterCalories);
    QFETCH(double, afterWeight);

    const QDate day(2024, 1, 1);
    DiaryGrid grid;
    DiaryGrid expected;
    grid.enter(day, beforeCalories, beforeWeight);
    expected.enter(day, afterCalories, afterWeight);
    for (DiaryGrid* g : {&grid, &expected})
        g->enter(day.addDays(1), 1500, 70); // a neighbour the file does not name

    const ImportTable t = parsed(text);
    // The preview comes first and must leave the grid alone. Had it written the day, applyImport()
    // below would find nothing to change and return 0 where 1 is expected.
    const ImportPreview p = previewImport(t, grid, overwrite);
    QCOMPARE(p.firstRows.size(), std::size_t(1));
    const ImportPreviewRow& row = p.firstRows.front();
    QCOMPARE(int(row.status), status);
    QCOMPARE(row.date, day);
    QCOMPARE(row.before.calories, beforeCalories);
    QCOMPARE(row.before.weight, beforeWeight);
    // The stored values are what the day will hold afterwards, whichever way the case goes; for a
    // kept day they are the diary's own and not the file's.
    QCOMPARE(row.stored.calories, afterCalories);
    QCOMPARE(row.stored.weight, afterWeight);
    const int writes = (status == int(ImportStatus::New) || status == int(ImportStatus::Changed));
    QCOMPARE(p.daysWritten(), writes);
    // The day falls into exactly one of the four groups.
    QCOMPARE(p.newDays + p.changedDays + p.unchangedDays + p.keptDays, 1);

    QCOMPARE(applyImport(t, grid, overwrite), writes);
    QVERIFY(sameGrid(grid, expected));
}

void TestCsvImport::previewCountsAndFirstRows() {
    // Six days named by the file: three new, one the same, two different;
    // one row skipped.
    DiaryGrid grid;
    grid.enter(QDate(2024, 1, 2), 0, 80);
    grid.enter(QDate(2024, 1, 3), 2000, 80);
    grid.enter(QDate(2024, 1, 5), 0, 90);
    const QByteArray text = "Datum;Gewicht (lb);Kalorien\n"
                            "01.01.2024;176,4;1900\n"
                            "02.01.2024;176,4;\n"
                            "03.01.2024;176,37;2000\n"
                            "04.01.2024;;2100\n"
                            "05.01.2024;abc;\n"
                            "06.01.2024;200;\n"
                            "05.01.2024;198;1700\n";
    const ImportTable t = parsed(text);
    QCOMPARE(skippedText(t), QStringLiteral("6 WeightNotNumber"));

    for (bool overwrite : {false, true}) {
        // The last argument limits the rows listed, not those counted: the counts below cover all
        // six days while firstRows stops at three.
        const ImportPreview p = previewImport(t, grid, overwrite, 3);
        QCOMPARE(p.newDays, 3);
        // 176,37 lb is 80.00009 kg, which rounds to the diary's 80, whereas 176,4 lb is 80.0137 kg
        // and becomes 80.01. Without the rounding, 3 January would count as changed.
        QCOMPARE(p.unchangedDays, 1); // 176,37 lb is 80,00 kg
        QCOMPARE(p.changedDays, overwrite ? 2 : 0);
        QCOMPARE(p.keptDays, overwrite ? 0 : 2);
        QCOMPARE(p.skippedRows, 1);
        QCOMPARE(p.firstRows.size(), std::size_t(3));
        QCOMPARE(p.firstRows[0].line, 2);
        QCOMPARE(p.firstRows[0].stored.weight, 80.01);
        QCOMPARE(p.firstRows[0].status, ImportStatus::New);
        QCOMPARE(p.firstRows[1].status, overwrite ? ImportStatus::Changed : ImportStatus::Kept);
        QCOMPARE(p.firstRows[1].stored.weight, overwrite ? 80.01 : 80.0);
        QCOMPARE(p.firstRows[2].status, ImportStatus::Unchanged);
    }

    // Applying does what the full preview shows, and a second import of the
    // same file finds nothing left to change.
    const ImportPreview all = previewImport(t, grid, true, t.rows.size());
    // The limit of t.rows.size() lists every day, so the loop below can hold the grid against each
    // previewed value.
    QCOMPARE(applyImport(t, grid, true), all.daysWritten());
    for (const ImportPreviewRow& r : all.firstRows) {
        QCOMPARE(grid.find(r.date)->weight, r.stored.weight);
        QCOMPARE(grid.find(r.date)->calories, r.stored.calories);
    }
    const ImportPreview again = previewImport(t, grid, true);
    // The table's weights are already rounded, so what was stored equals what the table offers
    // again, and all six days compare as unchanged.
    QCOMPARE(again.unchangedDays, int(t.rows.size()));
    QCOMPARE(again.daysWritten(), 0);
}

// Runs the tests without creating an application object, so a test added here cannot count on an
// event loop.
QTEST_APPLESS_MAIN(TestCsvImport)
#include "tst_csvimport.moc"

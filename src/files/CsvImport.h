#pragma once

#include "diary/DiaryGrid.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

// Reading weights (and calories) from CSV/TSV text into the diary: Welmora's
// own diary export, openScale's export and similar tables from spreadsheets or
// other apps. Works in three steps so that a dialog can show what will happen
// before anything changes:
//
//   ImportParseResult r = readImportCsv(path);      // or parseImportCsv(bytes)
//   if (!r.ok()) -> message box with r.error
//   ImportPreview p = previewImport(r.table, grid, overwrite);   // again on toggle
//   ... show r.table.format, p.firstRows, the counts, r.table.skipped ...
//   applyImport(r.table, grid, overwrite);           // "Importieren"
//
// Nothing here touches widgets or the locale beyond reading the program's date
// format, so the dialog can call it freely and the fuzzer can run it.
namespace welmora::files {

// What the diary tab's entry fields accept; an imported value outside these
// could never have been typed in, so the row is skipped. The weight limits are
// those of TMainForm::GewEd (kg), the calorie limits those of TMainForm::KaloEd.
inline constexpr double kDiaryMinWeight = 4;
inline constexpr double kDiaryMaxWeight = 1000;
inline constexpr double kDiaryMinCalories = 0;
inline constexpr double kDiaryMaxCalories = 10000;

// Larger files and longer lines are refused as a whole: no real weight log
// comes near them, and they bound the memory and time one import can take.
inline constexpr std::int64_t kImportMaxFileBytes = 100'000'000; // 100 MB
inline constexpr std::int64_t kImportMaxLineBytes = 64 * 1024;   // 64 KiB, line break excluded

inline constexpr double kKgPerPound = 0.45359237;

// Why a row of the table was not taken.
enum class SkipReason {
    NoDate,             // the date cell is empty
    DateUnreadable,     // not a date in any of the known forms
    DateNotExisting,    // written like a date, but no such day (30.02., month 13)
    DateOutOfRange,     // before 1 Jan 1950 or after 31 Dec 2150
    WeightNotNumber,    //
    WeightOutOfRange,   // outside kDiaryMinWeight..kDiaryMaxWeight after conversion to kg
    CaloriesNotNumber,  //
    CaloriesOutOfRange, // outside kDiaryMinCalories..kDiaryMaxCalories
    NoValues,           // neither a weight nor calories (both empty or 0)
    LaterSameDay,       // an earlier measurement of the same day is taken instead
};

// The German sentence for the preview's list of skipped rows.
QString skipReasonText(SkipReason reason);

struct SkippedRow {
    int line = 0; // 1-based line of the file where the row starts
    SkipReason reason = SkipReason::DateUnreadable;
    QString text() const { return skipReasonText(reason); }
};

// A row that will be imported: exactly one per day.
struct ImportRow {
    int line = 0;
    QDate date;
    int secondOfDay = -1; // time of the measurement, -1 when the file gives none
    double weight = 0;    // kg (converted from pounds where the column is in pounds); 0 = none
    double calories = 0;  // 0 = none (or no calories column)
};

enum class ImportSource {
    Welmora,   // "Datum;Gewicht;Kalorien" as the diary export writes it
    OpenScale, // the openScale app's CSV export
    Table,     // any other table with recognisable column names
};

enum class ImportEncoding { Utf8, Utf8Bom, Utf16, Windows1252 };

struct ImportTable {
    ImportSource source = ImportSource::Table;
    ImportEncoding encoding = ImportEncoding::Utf8;
    char separator = ';';     // ';', ',' or '\t'
    char decimal = ',';       // ',' or '.'
    bool pounds = false;      // the weight column is in pounds
    bool hasCalories = false; // the file has a calories column
    bool hasTimes = false;    // some row gives a time of day
    int headerLine = 0;       // 1-based line of the header row
    // The header cells that were recognised, as written in the file (decoded).
    QString dateColumn, timeColumn, weightColumn, caloriesColumn;
    // German one-line description of what was detected, for the preview.
    QString format;

    std::vector<ImportRow> rows;     // in file order, one per day
    std::vector<SkippedRow> skipped; // in line order
};

struct ImportParseResult {
    // Empty when the bytes were read as a table; otherwise the German message
    // for the box that replaces the preview, and table is empty.
    QString error;
    int errorLine = 0; // the line the error was found on, where there is one
    ImportTable table;

    bool ok() const { return error.isEmpty(); }
};

// Reads the bytes of a CSV/TSV file. Never throws; everything that makes the
// whole file unreadable is an error, a bad row only a skipped row.
ImportParseResult parseImportCsv(QByteArrayView bytes);

// Reads a file and parses it. Only regular files are read (a FIFO or device is
// refused without blocking), and the size is checked before reading.
ImportParseResult readImportCsv(const QString& path);

enum class ImportStatus {
    New,       // the diary has nothing on that day
    Changed,   // the day differs and will be overwritten
    Unchanged, // the day already holds exactly these values
    Kept,      // the day differs but is kept, as overwriting is off
};

struct ImportPreviewRow {
    int line = 0;
    QDate date;
    int secondOfDay = -1;
    ImportStatus status = ImportStatus::New;
    diary::DiaryDay before; // the diary's day now
    diary::DiaryDay stored; // the day after the import
};

struct ImportPreview {
    int newDays = 0;
    int changedDays = 0;
    int unchangedDays = 0;
    int keptDays = 0;
    int skippedRows = 0;
    std::vector<ImportPreviewRow> firstRows; // the table's first rows, in file order

    // Days that the import writes.
    int daysWritten() const { return newDays + changedDays; }
};

inline constexpr std::size_t kImportPreviewRows = 20;

// What applying the table would do to the grid. Without a calories column an
// overwritten day keeps its calories; with one, the day takes the row's
// values (an empty cell stores 0, "not entered"). With overwrite off no day
// that already holds a value is touched.
ImportPreview previewImport(const ImportTable& table, const diary::DiaryGrid& grid, bool overwrite,
                            std::size_t firstRows = kImportPreviewRows);

// Applies the table exactly as previewImport() describes it: every new value
// is worked out first, then all are written. Returns the number of days written.
int applyImport(const ImportTable& table, diary::DiaryGrid& grid, bool overwrite);

} // namespace welmora::files

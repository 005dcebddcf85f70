#pragma once

// The values that the steps of reading a table pass between them: what a row
// became, why a row was skipped, and the choices that say how the file is read.
#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace welmora::files {

// What the diary tab's entry fields accept; an imported value outside these
// could never have been typed in, so the row is skipped. The weight limits are
// those of TMainForm::GewEd (kg), the calorie limits those of TMainForm::KaloEd.
inline constexpr double kDiaryMinWeight = 4;
inline constexpr double kDiaryMaxWeight = 1000;
inline constexpr double kDiaryMinCalories = 0;
inline constexpr double kDiaryMaxCalories = 10000;
// The body fat in percent that FettTagEd keeps; a row's fat outside it is left
// out of the row, whose weight still comes in.
inline constexpr double kDiaryMinFat = 3;
inline constexpr double kDiaryMaxFat = 75;

// Larger files and longer lines are refused as a whole: no real weight log
// comes near them, and they bound the memory and time one import can take.
inline constexpr std::int64_t kImportMaxFileBytes = 100'000'000; // 100 MB
inline constexpr std::int64_t kImportMaxLineBytes = 64 * 1024;   // 64 KiB, line break excluded

inline constexpr double kKgPerPound = 0.45359237;
inline constexpr double kKgPerStone = 14 * kKgPerPound;

// Why a row of the table was not taken.
enum class SkipReason {
    NoDate,             // the date cell is empty
    DateUnreadable,     // not a date in any of the known forms
    DateNotExisting,    // written like a date, but no such day (30.02., month 13)
    DateOutOfRange,     // before 1 Jan 1950 or after 31 Dec 2150
    WeightNotNumber,    //
    WeightOutOfRange,   // outside kDiaryMinWeight..kDiaryMaxWeight after conversion to kg
    CaloriesNotNumber,  //
    CaloriesOutOfRange, // outside kDiaryMinCalories..kDiaryMaxCalories, and no weight in the row
    NoValues,           // neither a weight nor calories (both empty or 0)
    LaterSameDay,       // an earlier measurement of the same day is taken instead
};

// The German sentence for the preview's list of skipped rows.
QString skipReasonText(SkipReason reason);

// The German sentence for a row whose calories were left out and whose
// weight is taken.
QString caloriesDroppedText();


struct SkippedRow {
    int line = 0; // 1-based line of the file where the row starts
    SkipReason reason = SkipReason::DateUnreadable;
    QString text() const { return skipReasonText(reason); }
};

// Why the import doubts a row's weight: it could have been typed that way,
// but it does not fit the days around it. Such a row is shown with "bitte
// prüfen" and imported only when the user keeps it.
enum class WeightDoubt {
    None,
    FarFromNeighbours, // more than kDoubtFraction off the median of the days around it
    TenTimes,          // about ten times that median: a slipped decimal sign
    OneTenth,          // about a tenth of it
};

// How far a weight may lie from the median of the weighed days around it
// before it is doubted, and how many of those days on each side (by date, in
// the file) make that median. Fewer than kDoubtMinNeighbours in all give no
// median, and the weight is not doubted.
inline constexpr double kDoubtFraction = 0.2;
inline constexpr int kDoubtNeighboursEachSide = 7;
inline constexpr int kDoubtMinNeighbours = 4;

// A row that will be imported: exactly one per day.
struct ImportRow {
    int line = 0;
    QDate date;
    int secondOfDay = -1; // time of the measurement, -1 when the file gives none
    double weight = 0;    // kg (converted where the file is in pounds or stone); 0 = none
    double calories = 0;  // 0 = none (or no calories column)
    double fat = 0;       // body fat in percent (a fat mass turned into it); 0 = none
    // The cell's calories lay outside kDiaryMinCalories..kDiaryMaxCalories:
    // they are left out and the day keeps the diary's calories; the weight
    // is taken.
    bool caloriesDropped = false;
    WeightDoubt doubt = WeightDoubt::None;
    double neighbourMedian = 0; // kg, where doubt is set: the median it was measured against
    // The user keeps a doubted row ("übernehmen" in the preview); a doubted
    // row that is not kept is left out of the import.
    bool kept = false;

    bool leftOut() const { return doubt != WeightDoubt::None && !kept; }
};

// The German words for why a weight is doubted, with the median it was
// measured against.
QString weightDoubtText(WeightDoubt doubt, double neighbourMedian);

enum class ImportSource {
    Welmora,   // "Datum;Gewicht;Kalorien" or "Date,Weight,Calories", the diary export
    OpenScale, // the openScale app's CSV export
    Table,     // any other table with recognisable columns
};

enum class ImportEncoding { Utf8, Utf8Bom, Utf16, Windows1252 };

// The unit of weights that do not name their own.
enum class WeightUnit { Kg, Pound, Stone };

// What a body fat column holds: percent of the weight, or the fat's mass in
// the weight's unit, which the import turns into percent of the row's weight.
enum class FatUnit { Percent, Kg };

// How the date cells are read. Year-first dates and dates with month names
// read the same under both day orders; Unix time reads only whole numbers.
enum class DateOrder {
    DayFirst,         // 13.03.2025, 13/03/2025
    MonthFirst,       // 03/13/2025
    UnixSeconds,      // 1741860000
    UnixMilliseconds, // 1741860000000
};

// How the file is read: which columns, which unit, which date order. Preset
// from what the file says, changed by the user in the preview.
struct ImportChoices {
    int dateColumn = -1;
    int weightColumn = -1;
    int caloriesColumn = -1; // -1: none
    WeightUnit unit = WeightUnit::Kg;
    DateOrder dateOrder = DateOrder::DayFirst;
    int fatColumn = -1; // the body fat; -1: none
    FatUnit fatUnit = FatUnit::Percent;

    bool operator==(const ImportChoices&) const = default;
};

struct ImportTable {
    ImportSource source = ImportSource::Table;
    ImportEncoding encoding = ImportEncoding::Utf8;
    char separator = ';';     // ';', ',' or '\t'
    char decimal = ',';       // ',' or '.'
    bool pounds = false;      // weights without a unit of their own are in pounds
    bool hasCalories = false; // a calories column is read
    bool hasFat = false;      // a body fat column is read
    bool hasTimes = false;    // some row gives a time of day
    bool unitPerRow = false;  // some weight named its own unit (a suffix or a unit column)
    int headerLine = 0;       // 1-based line of the header row
    ImportChoices choices;    // what the table was read with
    // The header cells of the columns read, as written in the file (decoded).
    QString dateColumn, timeColumn, weightColumn, caloriesColumn, fatColumn;
    // German one-line description of how the file is read, for the preview.
    QString format;

    std::vector<ImportRow> rows;     // in file order, one per day
    std::vector<SkippedRow> skipped; // in line order
};

} // namespace welmora::files

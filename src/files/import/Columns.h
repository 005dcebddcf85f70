#pragma once

// Columns and units: what a header's names say (date, time, weight, calories,
// a unit column, energy that was used rather than eaten), the columns found
// by their cells where the names say nothing, the header row itself, and the
// numbers of the cells with a unit after them.
#include "files/import/Fields.h"
#include "files/import/Types.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>
#include <vector>

namespace welmora::files::csv {

// What the names of a header row say.
struct NamedColumns {
    int date = -1;
    int time = -1;
    int weight = -1;
    int calories = -1;
    int unit = -1;                         // each row's unit ("unit", "Einheit")
    int fat = -1;                          // the body fat, in percent or as a mass
    std::optional<FatUnit> fatUnit;        // as the fat column's name states it
    std::optional<WeightUnit> weightUnit;  // as the weight column's name states it
    std::vector<bool> expenditure;         // energy burned, basal or active: never intake
    std::vector<bool> energy;              // named as calories (eaten or used): never a weight
    std::vector<bool> timestamp;           // named like a time stamp (Unix time is read there)
};

NamedColumns nameColumns(const QStringList& names);

// A candidate header row among the first lines of a text.
struct HeaderRow {
    int line = 0;
    std::size_t offset = 0; // where the row starts in the text
    char separator = ';';
    QStringList names;
    NamedColumns named;
    bool complete = false; // both the date and the weight are named
};

// The rows of the first 20 non-blank lines that name a date or a weight,
// in line order; for each line the separator that gives the most columns.
std::vector<HeaderRow> headerCandidates(std::string_view text);

// Finds a body fat column the names left open: one whose filled cells all
// end in "%" with a number of a body's fat. -1 for none.
int fatColumnByCells(const HeaderRow& header, const RecordTable& records, std::size_t firstRow);

// Finds the date and weight columns the names left open by the cells of
// the first rows (records from firstRow on): the date column is the one
// whose cells read as dates most often, the weight column the one whose
// cells read as positive numbers most often. False if either stays open.
bool completeByCells(HeaderRow& header, const RecordTable& records, std::size_t firstRow);

enum class Number { Empty, Ok, Bad };

// What a number cell names after its number.
enum class Suffix { None, Kg, Pound, Stone, Energy, Percent };

// A plain decimal number with the file's decimal separator, an optional
// exponent and an optional unit after it ("284.0 lbs", "70 kg", "1800 kcal",
// "24.5 %");
// a thousands separator, another unit or the other decimal sign make it no
// number. "--", "-" and "n/a" are empty cells.
Number parseNumber(std::string_view s, char decimal, double* value, Suffix* suffix = nullptr);

// The same before the file's decimal sign is known: a number with either sign.
Number parseAnyNumber(std::string_view s, double* value, Suffix* suffix);

// A cell of a unit column: "kg", "lb", "lbs", "st", ...
std::optional<WeightUnit> unitOfCell(std::string_view s);

double kgPer(WeightUnit unit);

// Picks the decimal sign from the number cells: the one that occurs in more
// of them. Without either the separator decides, as spreadsheets pair ';'
// with the decimal comma.
class DecimalCount {
public:
    void add(std::string_view cell) {
        commas_ += cell.find(',') != std::string_view::npos;
        points_ += cell.find('.') != std::string_view::npos;
    }
    char decimal(char separator) const {
        if (commas_ != points_)
            return commas_ > points_ ? ',' : '.';
        return separator == ';' ? ',' : '.';
    }

private:
    std::size_t commas_ = 0;
    std::size_t points_ = 0;
};

} // namespace welmora::files::csv

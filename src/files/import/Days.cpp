#include "files/import/Days.h"

#include "diary/DiaryGrid.h"
#include "files/import/Checks.h"
#include "files/import/Columns.h"
#include "files/import/Dates.h"
#include "files/import/Preview.h"

#include <algorithm>
#include <cmath>

namespace welmora::files::csv {
namespace {

using diary::DiaryGrid;

// Chooses each day's measurement while the rows come in: the earliest by time
// of day where every row of that day has a time, else the first in the file.
// Keeps only rows that may still be chosen, however often the file repeats a
// day.
class DayChooser {
public:
    explicit DayChooser(std::size_t expectedRows) {
        rows_.reserve(std::min<std::size_t>(expectedRows, DiaryGrid::kCells));
    }

    void add(const ImportRow& row) {
        if (slot_.empty())
            slot_.assign(DiaryGrid::kCells, -1);
        int& slot = slot_[std::size_t(DiaryGrid::index(row.date))];
        if (slot < 0) {
            slot = int(days_.size());
            const int at = int(rows_.size());
            rows_.push_back(row);
            days_.push_back({at, at, row.secondOfDay < 0});
            return;
        }
        Day& day = days_[std::size_t(slot)];
        later_.push_back({slot, row.line});
        if (row.secondOfDay < 0) {
            day.untimed = true;
        } else if (!day.untimed && row.secondOfDay < rows_[std::size_t(day.earliest)].secondOfDay) {
            day.earliest = int(rows_.size());
            rows_.push_back(row);
        }
    }

    // The chosen rows in file order; the others of their days as skipped.
    void finish(std::vector<ImportRow>* rows, std::vector<SkippedRow>* skipped) {
        const auto chosenLine = [&](const Day& d) {
            return line(d.untimed ? d.first : d.earliest);
        };
        for (const Day& day : days_)
            if (chosenLine(day) != line(day.first))
                skipped->push_back({line(day.first), SkipReason::LaterSameDay});
        for (const auto& [slot, l] : later_)
            if (l != chosenLine(days_[std::size_t(slot)]))
                skipped->push_back({l, SkipReason::LaterSameDay});
        if (rows_.size() == days_.size()) {
            // No later row was ever earlier: every day keeps its first row.
            *rows = std::move(rows_);
        } else {
            rows->reserve(days_.size());
            for (const Day& day : days_)
                rows->push_back(rows_[std::size_t(day.untimed ? day.first : day.earliest)]);
            const auto byLine = [](const ImportRow& a, const ImportRow& b) {
                return a.line < b.line;
            };
            if (!std::is_sorted(rows->begin(), rows->end(), byLine))
                std::sort(rows->begin(), rows->end(), byLine);
        }
    }

private:
    struct Day {
        int first;    // in rows_: the day's first row in the file
        int earliest; // in rows_: its earliest by time so far
        bool untimed; // some row of the day has no time
    };
    int line(int row) const { return rows_[std::size_t(row)].line; }

    std::vector<int> slot_; // per diary cell: index into days_, or -1
    std::vector<Day> days_;
    std::vector<ImportRow> rows_;
    std::vector<std::pair<int, int>> later_; // (day, line) of every further row
};

std::optional<WeightUnit> unitOf(Suffix s) {
    switch (s) {
    case Suffix::Kg:
        return WeightUnit::Kg;
    case Suffix::Pound:
        return WeightUnit::Pound;
    case Suffix::Stone:
        return WeightUnit::Stone;
    case Suffix::None:
    case Suffix::Energy:
    case Suffix::Percent:
        break;
    }
    return std::nullopt;
}

// A column of the file that is neither of the chosen ones, or -1.
int besides(int column, const ImportChoices& c) {
    return column != c.dateColumn && column != c.weightColumn && column != c.caloriesColumn &&
                   column != c.fatColumn
               ? column
               : -1;
}

// A row's body fat in percent, 0 for none: an empty cell, no number, a mass
// without the row's weight, or a value no body has (FettTagEd's range) bring
// none, and the row's weight still comes in. A mass is in the weight's unit;
// "%" after the number makes it percent, a mass unit after it a mass.
double fatOfRow(std::string_view cell, char decimal, FatUnit fatUnit, WeightUnit weightUnit,
                double weightKg) {
    double v = 0;
    Suffix suffix = Suffix::None;
    if (parseNumber(cell, decimal, &v, &suffix) != Number::Ok || v <= 0 ||
        suffix == Suffix::Energy)
        return 0;
    FatUnit unit = fatUnit;
    if (suffix == Suffix::Percent)
        unit = FatUnit::Percent;
    else if (const std::optional<WeightUnit> own = unitOf(suffix)) {
        unit = FatUnit::Kg;
        weightUnit = *own;
    }
    if (unit == FatUnit::Kg) {
        if (weightKg <= 0)
            return 0;
        v = v * kgPer(weightUnit) / weightKg * 100;
    }
    v = std::round(v * 100) / 100;
    return v >= kDiaryMinFat && v <= kDiaryMaxFat ? v : 0;
}

} // namespace

ImportTable readRows(const ImportFile& file, const ImportChoices& choices) {
    ImportTable t;
    t.source = file.source;
    t.encoding = file.encoding;
    t.separator = file.separator;
    t.headerLine = file.headerLine;
    t.choices = choices;
    t.pounds = choices.unit == WeightUnit::Pound;
    t.hasCalories = choices.caloriesColumn >= 0;
    t.hasFat = choices.fatColumn >= 0;
    const auto name = [&](int column) {
        return column >= 0 && column < file.columns.size() ? file.columns[column] : QString();
    };
    const int timeColumn = besides(file.timeColumn, choices);
    const int unitColumn = besides(file.unitColumn, choices);
    t.dateColumn = name(choices.dateColumn);
    t.timeColumn = name(timeColumn);
    t.weightColumn = name(choices.weightColumn);
    t.caloriesColumn = name(choices.caloriesColumn);
    t.fatColumn = name(choices.fatColumn);

    const RecordTable& records = file.records;
    const std::size_t n = records.size();
    {
        // The number cells show which decimal sign the file uses.
        DecimalCount count;
        for (std::size_t r = 1; r < n; ++r) {
            count.add(records.field(r, choices.weightColumn));
            count.add(records.field(r, choices.caloriesColumn));
            count.add(records.field(r, choices.fatColumn));
        }
        t.decimal = count.decimal(t.separator);
    }

    const DateReader dates(choices.dateOrder, file.source == ImportSource::Welmora);
    std::vector<std::pair<int, int>> formUse; // (form, rows)
    DayChooser days(n);
    // A row that holds a date and nothing else gives the date of the rows
    // after it that hold only a time; until one does, it is a row without
    // values.
    QDate carried;
    int dateRowLine = 0;
    const auto endDateRow = [&] {
        if (dateRowLine)
            t.skipped.push_back({dateRowLine, SkipReason::NoValues});
        dateRowLine = 0;
    };
    const auto onlyDate = [&](std::size_t r) {
        for (int c = 0; c < records.fieldCount(r); ++c)
            if (c != choices.dateColumn && !trimmed(records.field(r, c)).empty())
                return false;
        return true;
    };

    for (std::size_t r = 1; r < n; ++r) {
        if (records.allBlank(r))
            continue;
        const int line = records.line(r);
        DateCell dc = dates.read(records.field(r, choices.dateColumn));
        const bool timeOfCarried = dc.timeOnly && carried.isValid();
        if (timeOfCarried) {
            dc.ok = true;
            dc.date = carried;
            dateRowLine = 0;
        } else {
            endDateRow();
            carried = QDate();
        }
        if (!dc.ok) {
            t.skipped.push_back({line, dc.reason});
            continue;
        }
        if (!timeOfCarried && onlyDate(r)) {
            carried = dc.date;
            dateRowLine = line;
            continue;
        }

        double weight = 0;
        Suffix suffix = Suffix::None;
        if (parseNumber(records.field(r, choices.weightColumn), t.decimal, &weight, &suffix) ==
                Number::Bad ||
            suffix == Suffix::Energy || suffix == Suffix::Percent) {
            t.skipped.push_back({line, SkipReason::WeightNotNumber});
            continue;
        }
        WeightUnit unit = choices.unit;
        if (const std::optional<WeightUnit> own = unitOf(suffix)) {
            unit = *own;
            t.unitPerRow = true;
        } else if (unitColumn >= 0) {
            if (const std::optional<WeightUnit> u = unitOfCell(records.field(r, unitColumn))) {
                unit = *u;
                t.unitPerRow = true;
            }
        }
        if (unit != WeightUnit::Kg && weight != 0)
            weight = std::round(weight * kgPer(unit) * 100) / 100;
        if (weight != 0 && !(weight >= kDiaryMinWeight && weight <= kDiaryMaxWeight)) {
            t.skipped.push_back({line, SkipReason::WeightOutOfRange});
            continue;
        }
        double calories = 0;
        if (parseNumber(records.field(r, choices.caloriesColumn), t.decimal, &calories, &suffix) ==
                Number::Bad ||
            (suffix != Suffix::None && suffix != Suffix::Energy)) {
            t.skipped.push_back({line, SkipReason::CaloriesNotNumber});
            continue;
        }
        // Calories no entry field takes are left out, not the row: its weight
        // is still a measurement. A row with nothing else is skipped.
        bool caloriesDropped = false;
        if (!(calories >= kDiaryMinCalories && calories <= kDiaryMaxCalories)) {
            if (weight == 0) {
                t.skipped.push_back({line, SkipReason::CaloriesOutOfRange});
                continue;
            }
            calories = 0;
            caloriesDropped = true;
        }
        if (weight == 0 && calories == 0) {
            t.skipped.push_back({line, SkipReason::NoValues});
            continue;
        }
        int second = dc.secondOfDay;
        if (second < 0 && timeColumn >= 0)
            second = parseTime(records.field(r, timeColumn));
        if (dc.form >= 0) {
            auto use = std::find_if(formUse.begin(), formUse.end(),
                                    [&](const auto& u) { return u.first == dc.form; });
            if (use == formUse.end())
                formUse.emplace_back(dc.form, 1);
            else
                ++use->second;
        }
        // "+ 0.0" turns a "-0" of the file into the diary's 0.
        ImportRow row{line, dc.date, second, weight + 0.0, calories + 0.0};
        row.caloriesDropped = caloriesDropped;
        row.fat = fatOfRow(records.field(r, choices.fatColumn), t.decimal, choices.fatUnit, unit,
                           weight);
        days.add(row);
    }
    endDateRow();
    days.finish(&t.rows, &t.skipped);
    // The program's own export holds what its diary held: the user's own
    // entries, restored as they were.
    if (file.source != ImportSource::Welmora)
        markDoubtfulWeights(t.rows);
    t.hasTimes = std::any_of(t.rows.begin(), t.rows.end(),
                             [](const ImportRow& row) { return row.secondOfDay >= 0; });
    std::sort(t.skipped.begin(), t.skipped.end(),
              [](const SkippedRow& a, const SkippedRow& b) { return a.line < b.line; });

    QString dateLabel;
    if (!formUse.empty()) {
        const auto most = std::max_element(
            formUse.begin(), formUse.end(),
            [](const auto& a, const auto& b) { return a.second < b.second; });
        dateLabel = dates.formLabel(most->first);
    }
    t.format = describeTable(t, dateLabel);
    return t;
}

} // namespace welmora::files::csv

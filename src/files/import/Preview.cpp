/*
 * Works out, row by row, what a read table would do to the diary, words the German texts about it,
 * and writes the result into the grid. previewImport and importWrites send each row down the same
 * path: look up the day, build the day and body fat that would be stored, then let statusOf
 * classify the change. One counts and shows the outcome, the other collects the writes, so a
 * change to that path has to be made in both loops or the preview no longer matches the import.
 * Zero stands for "no value" in weight, calories and fat throughout.
 */
#include "files/import/Preview.h"

#include "files/import/Decoding.h"

#include <QCoreApplication>

#include <algorithm>

namespace welmora::files {
namespace {

using diary::DiaryDay;
using diary::DiaryGrid;

// The row's weight is taken as it stands, so a 0 replaces the day's weight. With a day of 2000
// kcal and 80 kg and a row of 79.5 kg, a table without calories gives 2000 and 79.5, while one
// whose calories cell is empty gives 0 and 79.5. Dropped calories act like a missing column, for
// that row only.
DiaryDay storedDay(const ImportTable& t, const ImportRow& r, const DiaryDay& before) {
    return {t.hasCalories && !r.caloriesDropped ? r.calories : before.calories, r.weight};
}

double fatAt(const std::map<int, double>& fat, int cell) {
    const auto it = fat.find(cell);
    return it == fat.end() ? 0.0 : it->second;
}

// A fat of 0 never erases the day's value; it means the row has none.
double storedFat(const ImportTable& t, const ImportRow& r, double before) {
    return t.hasFat && r.fat != 0 ? r.fat : before;
}

// The order of the tests matters. A doubted row is left out even where the day is empty, so it
// never counts as new, and an empty day is new whether or not overwriting is on. The values are
// compared exactly, without a tolerance: a converted weight that differs only in its last digits
// counts as a difference.
ImportStatus statusOf(const ImportRow& r, const DiaryDay& before, const DiaryDay& stored,
                      bool overwrite, double fatBefore = 0, double fatStored = 0) {
    if (r.leftOut())
        return ImportStatus::LeftOut;
    if (!before.entered())
        return ImportStatus::New;
    if (before.calories == stored.calories && before.weight == stored.weight &&
        fatBefore == fatStored)
        return ImportStatus::Unchanged;
    return overwrite ? ImportStatus::Changed : ImportStatus::Kept;
}

QString separatorName(char sep) {
    switch (sep) {
    case '\t':
        return QCoreApplication::translate("CsvImport", "Tabulator");
    case ',':
        return QCoreApplication::translate("CsvImport", "Komma");
    default:
        return QCoreApplication::translate("CsvImport", "Semikolon");
    }
}

QString quoted(const QString& s) {
    return QCoreApplication::translate("CsvImport", "„%1“").arg(s);
}

} // namespace

// The limits are written out in these sentences, not taken from the constants in Types.h, so a
// change of those limits has to be repeated here.
QString skipReasonText(SkipReason reason) {
    switch (reason) {
    case SkipReason::NoDate:
        return QCoreApplication::translate("CsvImport", "Die Zeile hat kein Datum.");
    case SkipReason::DateUnreadable:
        return QCoreApplication::translate("CsvImport", "Das Datum ist nicht lesbar.");
    case SkipReason::DateNotExisting:
        return QCoreApplication::translate("CsvImport", "Diesen Tag gibt es nicht.");
    case SkipReason::DateOutOfRange:
        return QCoreApplication::translate("CsvImport", "Das Datum liegt nicht zwischen dem 01.01.1950 und dem 31.12.2150.");
    case SkipReason::WeightNotNumber:
        return QCoreApplication::translate("CsvImport", "Das Gewicht ist keine Zahl.");
    case SkipReason::WeightOutOfRange:
        return QCoreApplication::translate("CsvImport", "Das Gewicht liegt nicht zwischen 4 und 1000 kg.");
    case SkipReason::CaloriesNotNumber:
        return QCoreApplication::translate("CsvImport", "Die Kalorien sind keine Zahl.");
    case SkipReason::CaloriesOutOfRange:
        return QCoreApplication::translate("CsvImport", "Die Kalorien liegen nicht zwischen 0 und 10000.");
    case SkipReason::NoValues:
        return QCoreApplication::translate("CsvImport", "Die Zeile hat weder Gewicht noch Kalorien.");
    case SkipReason::LaterSameDay:
        return QCoreApplication::translate("CsvImport", "Für diesen Tag gilt eine frühere Messung.");
    }
    // Reached only by a value outside the enumerators. Leaving out a default case lets the
    // compiler warn when a new reason has no sentence.
    return {};
}

// Joins the kind of file and the parts that apply. An openScale table with commas, decimal points,
// weights in kg, no calories, an empty dateLabel and plain UTF-8 gives "openScale-Export:
// Trennzeichen Komma, Dezimalpunkt, ohne Kalorien, UTF-8".
QString csv::describeTable(const ImportTable& t, const QString& dateLabel) {
    QString kind;
    switch (t.source) {
    case ImportSource::Welmora:
        kind = QCoreApplication::translate("CsvImport", "Welmora-Tagebuch");
        break;
    case ImportSource::OpenScale:
        kind = QCoreApplication::translate("CsvImport", "openScale-Export");
        break;
    case ImportSource::Table: {
        QStringList cols{quoted(t.dateColumn)};
        if (!t.timeColumn.isEmpty())
            cols += quoted(t.timeColumn);
        cols += quoted(t.weightColumn);
        if (t.hasCalories)
            cols += quoted(t.caloriesColumn);
        if (t.hasFat)
            cols += quoted(t.fatColumn);
        kind = QCoreApplication::translate("CsvImport", "Tabelle mit den Spalten %1").arg(cols.join(QStringLiteral(", ")));
        break;
    }
    }
    QStringList parts;
    parts += QCoreApplication::translate("CsvImport", "Trennzeichen %1").arg(separatorName(t.separator));
    parts += t.decimal == ',' ? QCoreApplication::translate("CsvImport", "Dezimalkomma") : QCoreApplication::translate("CsvImport", "Dezimalpunkt");
    if (!dateLabel.isEmpty())
        parts += (t.hasTimes ? QCoreApplication::translate("CsvImport", "Datum %1 mit Uhrzeit")
                             : QCoreApplication::translate("CsvImport", "Datum %1"))
                     .arg(dateLabel);
    // Units named by the rows win over the chosen unit, which then covers only weights without
    // one. Kilograms are not mentioned, as nothing is converted.
    if (t.unitPerRow)
        parts += QCoreApplication::translate("CsvImport", "Einheit des Gewichts je Zeile (wird in kg umgerechnet)");
    else if (t.choices.unit == WeightUnit::Pound)
        parts += QCoreApplication::translate("CsvImport", "Gewicht in Pfund (wird in kg umgerechnet)");
    else if (t.choices.unit == WeightUnit::Stone)
        parts += QCoreApplication::translate("CsvImport", "Gewicht in Stone (wird in kg umgerechnet)");
    if (!t.hasCalories)
        parts += QCoreApplication::translate("CsvImport", "ohne Kalorien");
    if (t.hasFat && t.choices.fatUnit == FatUnit::Kg)
        parts += QCoreApplication::translate("CsvImport", "Körperfett als Fettmasse (wird in % des Gewichts umgerechnet)");
    parts += csv::encodingName(t.encoding);
    return kind + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
}

ImportPreview previewImport(const ImportTable& table, const DiaryGrid& grid, bool overwrite,
                            std::size_t firstRows, const std::map<int, double>& fat) {
    ImportPreview p;
    p.skippedRows = int(table.skipped.size());
    // Bounded by the rows there are, so a very large limit from the caller reserves no needless
    // memory.
    p.firstRows.reserve(std::min(firstRows, table.rows.size()));
    for (const ImportRow& r : table.rows) {
        // The cell is used without a check here, so a row's date must be a day the grid covers.
        const int cell = DiaryGrid::index(r.date);
        const DiaryDay before = grid.at(cell);
        const DiaryDay stored = storedDay(table, r, before);
        const double fatBefore = before.entered() ? fatAt(fat, cell) : 0.0;
        const double fatStored = storedFat(table, r, fatBefore);
        const ImportStatus status = statusOf(r, before, stored, overwrite, fatBefore, fatStored);
        switch (status) {
        case ImportStatus::New:
            ++p.newDays;
            break;
        case ImportStatus::Changed:
            ++p.changedDays;
            break;
        case ImportStatus::Unchanged:
            ++p.unchangedDays;
            break;
        case ImportStatus::Kept:
            ++p.keptDays;
            break;
        case ImportStatus::LeftOut:
            ++p.leftOutRows;
            break;
        }
        // For these two the "after" side shows the diary's own values, since nothing will be
        // written. An Unchanged day needs no such case: its stored values already equal the old
        // ones.
        const bool unchanged = status == ImportStatus::Kept || status == ImportStatus::LeftOut;
        // Only the list is limited, not the loop. With 50 rows and a limit of 20, 20 are listed
        // and all 50 are counted.
        if (p.firstRows.size() < firstRows)
            p.firstRows.push_back({r.line, r.date, r.secondOfDay, status, before,
                                   unchanged ? before : stored, fatBefore,
                                   unchanged ? fatBefore : fatStored});
    }
    return p;
}

std::vector<ImportWrite> importWrites(const ImportTable& table, const DiaryGrid& grid,
                                      bool overwrite, const std::map<int, double>& fat) {
    std::vector<ImportWrite> writes;
    writes.reserve(table.rows.size());
    for (const ImportRow& r : table.rows) {
        const int cell = DiaryGrid::index(r.date);
        const DiaryDay before = grid.at(cell);
        const DiaryDay stored = storedDay(table, r, before);
        // A day that holds nothing has no body fat either.
        const double fatNow = fatAt(fat, cell);
        // Two values are kept apart here: the comparison treats an empty day as having no fat, but
        // the write records what the map really holds. If the map still has 22 for an empty day
        // and the row gives no fat, the write goes from 22 to 0.
        const double fatBefore = before.entered() ? fatNow : 0.0;
        const double fatStored = storedFat(table, r, fatBefore);
        const ImportStatus status = statusOf(r, before, stored, overwrite, fatBefore, fatStored);
        if (status == ImportStatus::New || status == ImportStatus::Changed)
            writes.push_back({cell, before, stored, fatNow, fatStored});
    }
    return writes;
}

// The grid stays untouched until the whole list exists, so no row is judged against a day this
// import has already changed. Only calories and weight are written; body fat lies outside the grid
// and is not stored here.
int applyImport(const ImportTable& table, DiaryGrid& grid, bool overwrite) {
    const std::vector<ImportWrite> writes = importWrites(table, grid, overwrite);
    for (const ImportWrite& w : writes)
        grid.at(w.cell) = w.after;
    return int(writes.size());
}

} // namespace welmora::files

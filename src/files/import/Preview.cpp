#include "files/import/Preview.h"

#include "files/import/Decoding.h"

#include <algorithm>

namespace welmora::files {
namespace {

using diary::DiaryDay;
using diary::DiaryGrid;

int cellIndex(const QDate& date) {
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    return DiaryGrid::index(y, m, d);
}

DiaryDay storedDay(const ImportTable& t, const ImportRow& r, const DiaryDay& before) {
    return {t.hasCalories ? r.calories : before.calories, r.weight};
}

ImportStatus statusOf(const DiaryDay& before, const DiaryDay& stored, bool overwrite) {
    if (!before.entered())
        return ImportStatus::New;
    if (before.calories == stored.calories && before.weight == stored.weight)
        return ImportStatus::Unchanged;
    return overwrite ? ImportStatus::Changed : ImportStatus::Kept;
}

QString separatorName(char sep) {
    switch (sep) {
    case '\t':
        return QStringLiteral("Tabulator");
    case ',':
        return QStringLiteral("Komma");
    default:
        return QStringLiteral("Semikolon");
    }
}

QString quoted(const QString& s) {
    return QStringLiteral("„%1“").arg(s);
}

} // namespace

QString skipReasonText(SkipReason reason) {
    switch (reason) {
    case SkipReason::NoDate:
        return QStringLiteral("Die Zeile hat kein Datum.");
    case SkipReason::DateUnreadable:
        return QStringLiteral("Das Datum ist nicht lesbar.");
    case SkipReason::DateNotExisting:
        return QStringLiteral("Diesen Tag gibt es nicht.");
    case SkipReason::DateOutOfRange:
        return QStringLiteral("Das Datum liegt nicht zwischen dem 01.01.1950 und dem 31.12.2150.");
    case SkipReason::WeightNotNumber:
        return QStringLiteral("Das Gewicht ist keine Zahl.");
    case SkipReason::WeightOutOfRange:
        return QStringLiteral("Das Gewicht liegt nicht zwischen 4 und 1000 kg.");
    case SkipReason::CaloriesNotNumber:
        return QStringLiteral("Die Kalorien sind keine Zahl.");
    case SkipReason::CaloriesOutOfRange:
        return QStringLiteral("Die Kalorien liegen nicht zwischen 0 und 10000.");
    case SkipReason::NoValues:
        return QStringLiteral("Die Zeile hat weder Gewicht noch Kalorien.");
    case SkipReason::LaterSameDay:
        return QStringLiteral("Für diesen Tag gilt eine frühere Messung.");
    }
    return {};
}

QString csv::describeTable(const ImportTable& t, const QString& dateLabel) {
    QString kind;
    switch (t.source) {
    case ImportSource::Welmora:
        kind = QStringLiteral("Welmora-Tagebuch");
        break;
    case ImportSource::OpenScale:
        kind = QStringLiteral("openScale-Export");
        break;
    case ImportSource::Table: {
        QStringList cols{quoted(t.dateColumn)};
        if (!t.timeColumn.isEmpty())
            cols += quoted(t.timeColumn);
        cols += quoted(t.weightColumn);
        if (t.hasCalories)
            cols += quoted(t.caloriesColumn);
        kind = QStringLiteral("Tabelle mit den Spalten %1").arg(cols.join(QStringLiteral(", ")));
        break;
    }
    }
    QStringList parts;
    parts += QStringLiteral("Trennzeichen %1").arg(separatorName(t.separator));
    parts += t.decimal == ',' ? QStringLiteral("Dezimalkomma") : QStringLiteral("Dezimalpunkt");
    if (!dateLabel.isEmpty())
        parts += QStringLiteral("Datum %1%2")
                     .arg(dateLabel, t.hasTimes ? QStringLiteral(" mit Uhrzeit") : QString());
    if (t.unitPerRow)
        parts += QStringLiteral("Einheit des Gewichts je Zeile (wird in kg umgerechnet)");
    else if (t.choices.unit == WeightUnit::Pound)
        parts += QStringLiteral("Gewicht in Pfund (wird in kg umgerechnet)");
    else if (t.choices.unit == WeightUnit::Stone)
        parts += QStringLiteral("Gewicht in Stone (wird in kg umgerechnet)");
    if (!t.hasCalories)
        parts += QStringLiteral("ohne Kalorien");
    parts += csv::encodingName(t.encoding);
    return kind + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
}

ImportPreview previewImport(const ImportTable& table, const DiaryGrid& grid, bool overwrite,
                            std::size_t firstRows) {
    ImportPreview p;
    p.skippedRows = int(table.skipped.size());
    p.firstRows.reserve(std::min(firstRows, table.rows.size()));
    for (const ImportRow& r : table.rows) {
        const DiaryDay before = grid.at(cellIndex(r.date));
        const DiaryDay stored = storedDay(table, r, before);
        const ImportStatus status = statusOf(before, stored, overwrite);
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
        }
        if (p.firstRows.size() < firstRows)
            p.firstRows.push_back({r.line, r.date, r.secondOfDay, status, before,
                                   status == ImportStatus::Kept ? before : stored});
    }
    return p;
}

std::vector<ImportWrite> importWrites(const ImportTable& table, const DiaryGrid& grid,
                                      bool overwrite) {
    std::vector<ImportWrite> writes;
    writes.reserve(table.rows.size());
    for (const ImportRow& r : table.rows) {
        const int cell = cellIndex(r.date);
        const DiaryDay before = grid.at(cell);
        const DiaryDay stored = storedDay(table, r, before);
        const ImportStatus status = statusOf(before, stored, overwrite);
        if (status == ImportStatus::New || status == ImportStatus::Changed)
            writes.push_back({cell, before, stored});
    }
    return writes;
}

int applyImport(const ImportTable& table, DiaryGrid& grid, bool overwrite) {
    const std::vector<ImportWrite> writes = importWrites(table, grid, overwrite);
    for (const ImportWrite& w : writes)
        grid.at(w.cell) = w.after;
    return int(writes.size());
}

} // namespace welmora::files

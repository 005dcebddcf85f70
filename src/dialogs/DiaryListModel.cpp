/*
 * Serves two parallel vectors, the diary entries and one body fat value for each, to the views as
 * a read-only table. Rows come in through fill(), which finds each entry's fat value and hands
 * both vectors to setEntries(); removeEntries() cuts the same ranges out of both, so one row
 * number fits either. cellText() formats on request, so after a change of language no data is
 * rebuilt and signals alone make the views ask again.
 */
#include "dialogs/DiaryListModel.h"

#include "text/Format.h"

#include <QEvent>

#include <algorithm>
#include <functional>

namespace welmora {

void DiaryListModel::fill(const diary::DiaryGrid& grid, const std::map<int, double>& fat) {
    std::vector<diary::DiaryGrid::Entry> entries = grid.enteredDays();
    std::vector<double> fats(entries.size(), 0.0);
    if (!fat.empty())
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // The map is keyed by the number DiaryGrid::index() gives for a date, not by the row
            // in this list. A day missing from the map keeps 0.
            const auto it = fat.find(diary::DiaryGrid::index(entries[i].date));
            if (it != fat.end())
                fats[i] = it->second;
        }
    setEntries(std::move(entries), std::move(fats));
}

void DiaryListModel::setEntries(std::vector<diary::DiaryGrid::Entry> entries,
                                std::vector<double> fat) {
    beginResetModel();
    entries_ = std::move(entries);
    fat_ = std::move(fat);
    // A shorter list is padded with 0, a longer one cut, because data() indexes both vectors with
    // the same row.
    fat_.resize(entries_.size(), 0.0);
    endResetModel();
}

void DiaryListModel::removeEntries(std::vector<int> rows) {
    // From the last row up, one run of neighbouring rows at a time, so that
    // the view keeps its place and selection outside the runs.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    // Without this, a number given twice would also remove the row that moved up into the freed
    // place.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::size_t i = 0;
    while (i < rows.size()) {
        // For rows 2, 7, 3, 6 the sorted order is 7, 6, 3, 2, which gives the runs 6..7 and 2..3.
        // Removing the higher run first leaves the lower numbers valid.
        const int last = rows[i];
        int first = last;
        while (i + 1 < rows.size() && rows[i + 1] == first - 1)
            first = rows[++i];
        ++i;
        // A run that reaches outside the list is passed over as a whole.
        if (first < 0 || last >= rowCount())
            continue;
        beginRemoveRows({}, first, last);
        entries_.erase(entries_.begin() + first, entries_.begin() + last + 1);
        fat_.erase(fat_.begin() + first, fat_.begin() + last + 1);
        endRemoveRows();
    }
}

QString DiaryListModel::cellText(const diary::DiaryGrid::Entry& entry, int column, double fat) {
    switch (column) {
    case DateColumn:
        return fmt::date(entry.date);
    case WeightColumn:
        return fmt::general(entry.day.weight);
    case CaloriesColumn:
        return fmt::general(entry.day.calories);
    case FatColumn:
        // 0 stands for "no value" here, unlike in the weight and calories columns.
        return fat != 0 ? fmt::general(fat) : QString();
    default:
        return {};
    }
}

int DiaryListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

int DiaryListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant DiaryListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.parent().isValid() ||
        index.row() < 0 || index.row() >= static_cast<int>(entries_.size()))
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    return cellText(entries_[row], index.column(), fat_[row]);
}

QVariant DiaryListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case DateColumn:
        return tr("Datum");
    case WeightColumn:
        return tr("Gewicht");
    case CaloriesColumn:
        return tr("Kalorien");
    case FatColumn:
        return tr("Körperfett");
    default:
        return {};
    }
}

void DiaryListModel::retranslate() {
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    // Dates and numbers follow the locale, which changes with the language.
    if (!entries_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1), {Qt::DisplayRole});
}

bool DiaryListModel::event(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    return QAbstractTableModel::event(event);
}

Qt::ItemFlags DiaryListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace welmora

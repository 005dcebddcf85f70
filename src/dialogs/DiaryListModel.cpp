#include "dialogs/DiaryListModel.h"

#include "text/Format.h"

namespace welmora {

void DiaryListModel::fill(const diary::DiaryGrid& grid) {
    setEntries(grid.enteredDays());
}

void DiaryListModel::setEntries(std::vector<diary::DiaryGrid::Entry> entries) {
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
}

QString DiaryListModel::cellText(const diary::DiaryGrid::Entry& entry, int column) {
    switch (column) {
    case DateColumn:
        return fmt::date(entry.date);
    case WeightColumn:
        return fmt::general(entry.day.weight);
    case CaloriesColumn:
        return fmt::general(entry.day.calories);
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
    return cellText(entries_[static_cast<std::size_t>(index.row())], index.column());
}

QVariant DiaryListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case DateColumn:
        return QStringLiteral("Datum");
    case WeightColumn:
        return QStringLiteral("Gewicht");
    case CaloriesColumn:
        return QStringLiteral("Kalorien");
    default:
        return {};
    }
}

Qt::ItemFlags DiaryListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace welmora

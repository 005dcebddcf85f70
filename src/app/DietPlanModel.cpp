/*
 * Serves the diet plan to Qt's views as a flat table of three columns, replaced as a whole by
 * setRows() and formatted cell by cell on request.
 */
#include "app/DietPlanModel.h"

#include "app/Format.h"

namespace welmora {

void DietPlanModel::setRows(std::vector<calc::DietPlanRow> rows) {
    // The reset has to bracket the swap, so that views drop their indexes into the old rows.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

QString DietPlanModel::cellText(const calc::DietPlanRow& row, int column) {
    switch (column) {
    case 0:
        return fmt::integer(row.day);
    case 1:
        return fmt::fixed(row.weight, 2);
    case 2:
        return fmt::fixed(row.intake, 0);
    default:
        return {};
    }
}

int DietPlanModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells have no children here.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int DietPlanModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant DietPlanModel::data(const QModelIndex& index, int role) const {
    // Guards the access to rows_; an unknown column is left to cellText(), which returns an empty
    // text.
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size()))
        return {};
    if (role == Qt::DisplayRole)
        return cellText(rows_[static_cast<size_t>(index.row())], index.column());
    return {};
}

QVariant DietPlanModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char* const titles[] = {"Tag Nr", "Gewicht", "Kalorien"};
    if (section < 0 || section > 2)
        return {};
    return QString::fromUtf8(titles[section]);
}

} // namespace welmora

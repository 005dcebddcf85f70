/*
 * Serves diet plan rows to Qt views as a flat, read-only table. Rows and date settings are each
 * swapped whole inside a model reset, and cell texts, titles and the column count come from the
 * CSV export's functions, so list and export share one wording.
 */
#include "app/tabs/DietPlanModel.h"

#include "files/CsvExport.h"

#include <QEvent>

namespace welmora {

void DietPlanModel::setRows(std::vector<calc::DietPlanRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void DietPlanModel::setDates(const files::PlanDates& dates) {
    // The column count depends on these settings, so views must drop their old layout; a mere data
    // change would not announce new columns.
    beginResetModel();
    dates_ = dates;
    endResetModel();
}

QString DietPlanModel::cellText(const calc::DietPlanRow& row, int column) {
    return files::dietPlanCellText(row, column);
}

int DietPlanModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int DietPlanModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : files::dietPlanColumnCount(dates_);
}

QVariant DietPlanModel::data(const QModelIndex& index, int role) const {
    // A row past the end yields an empty value instead of reading outside the vector.
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size()))
        return {};
    if (role == Qt::DisplayRole)
        return files::dietPlanCellText(rows_[static_cast<size_t>(index.row())], index.column(),
                                       dates_);
    return {};
}

QVariant DietPlanModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section < 0 || section >= columnCount())
        return {};
    return files::dietPlanTitle(section, dates_);
}

// Without rows the last index would be row -1, so only the titles are announced; 3 rows announce
// rows 0 to 2.
void DietPlanModel::retranslate() {
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    // The numbers follow the locale, which changes with the language.
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::DisplayRole});
}

bool DietPlanModel::event(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    return QAbstractTableModel::event(event);
}

} // namespace welmora

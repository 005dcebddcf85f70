#pragma once

#include "calc/Projection.h"
#include "files/CsvExport.h"

#include <QAbstractTableModel>

#include <vector>

namespace welmora {

// The diet plan as a table ("Tag Nr", "Gewicht", "Kalorien" and the columns
// files::PlanDates adds) over a vector of rows, replaced as a whole on every
// projection, so that a rebuild of 30 001 rows costs next to nothing. Texts are made when the view asks, in
// the program's language and locale as they are then.
//
// On a change of the language the model tells its views to ask again
// (retranslate()): by itself when its parent is a widget, which passes its
// LanguageChange event on to its children.
class DietPlanModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<calc::DietPlanRow> rows);
    const std::vector<calc::DietPlanRow>& rows() const { return rows_; }
    // A diet with a first day: the date, weighed weight and difference
    // columns; under the dynamic model the fat and lean mass columns.
    void setDates(const files::PlanDates& dates);
    const files::PlanDates& dates() const { return dates_; }

    // The text of a cell as the list shows it (files::dietPlanCellText).
    static QString cellText(const calc::DietPlanRow& row, int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Tells the views that the titles and every cell's text changed.
    void retranslate();

protected:
    bool event(QEvent* event) override;

private:
    std::vector<calc::DietPlanRow> rows_;
    files::PlanDates dates_;
};

} // namespace welmora

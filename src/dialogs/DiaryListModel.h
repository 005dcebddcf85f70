#pragma once

#include "diary/DiaryGrid.h"

#include <QAbstractTableModel>

#include <map>
#include <vector>

namespace welmora {

// The entered days of the diary as a table ("Datum", "Gewicht", "Kalorien",
// "Körperfett"). The rows are replaced as a whole each time the values dialog
// opens; the texts are made only when the view asks for a visible cell, so a
// list of all 73 414 days of the diary fills at once.
//
// The titles are in the program's language and the cells in its locale, both
// as they are when a view asks. On a change of the language the model tells
// its views to ask again (retranslate()): by itself when its parent is a
// widget, which passes its LanguageChange event on to its children.
class DiaryListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        DateColumn = 0,
        WeightColumn = 1,
        CaloriesColumn = 2,
        FatColumn = 3,
        ColumnCount = 4
    };

    using QAbstractTableModel::QAbstractTableModel;

    // Replaces every row by the entered days of the grid, in date order, with
    // their body fat by cell (percent; a day without one shows nothing).
    void fill(const diary::DiaryGrid& grid, const std::map<int, double>& fat = {});
    // The rows, and each one's body fat (none given: no day has one).
    void setEntries(std::vector<diary::DiaryGrid::Entry> entries, std::vector<double> fat = {});
    const std::vector<diary::DiaryGrid::Entry>& entries() const { return entries_; }
    // Removes the rows with these numbers (any order, each once).
    void removeEntries(std::vector<int> rows);

    // The text of a cell as the list shows it: the date with a four-digit
    // year, weight and calories in the general number format (77 -> "77",
    // 77.5 -> "77,5", 0 -> "0"), the body fat likewise, empty for none.
    static QString cellText(const diary::DiaryGrid::Entry& entry, int column, double fat = 0);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Tells the views that the titles and every cell's text changed.
    void retranslate();

protected:
    bool event(QEvent* event) override;

private:
    std::vector<diary::DiaryGrid::Entry> entries_;
    std::vector<double> fat_; // one per entry
};

} // namespace welmora

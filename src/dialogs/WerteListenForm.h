#pragma once

#include <QDate>
#include <QDialog>

class QPushButton;
class QTreeView;

namespace welmora {

namespace diary {
class DiaryGrid;
}

class DiaryListModel;
class TMainForm;

// The values dialog "Eingetragene Werte": every entered day of the diary in a
// read-only list, from which one day can be taken back into the diary fields
// of the main window (its date picker, weight and calories). Created once at
// start and reused; the list is rebuilt each time the dialog is opened.
class TWerteListenForm : public QDialog {
    Q_OBJECT
public:
    // A main window as parent is also the window that rows are taken into.
    explicit TWerteListenForm(QWidget* parent = nullptr);

    // The main window whose DateTimePicker1, GewEd and KaloEd receive a row.
    void setTarget(TMainForm* form) { target_ = form; }
    TMainForm* target() const { return target_; }

    // Rebuilds the list from the grid: every entered day in date order.
    void fill(const diary::DiaryGrid& grid);
    DiaryListModel* model() const { return model_; }

    QPushButton* BitBtn1 = nullptr;     // OK
    QPushButton* BitBtn4 = nullptr;     // Werte für diesen Tag abrufen...
    QPushButton* LoeschenBtn = nullptr; // Löschen (also the Delete key)
    QTreeView* ListView1 = nullptr;

    // Takes the selected row into the main window and closes the dialog with
    // Accepted; with no row selected shows an error and stays open.
    void BitBtn4Click();
    // A double click in the list: the same as BitBtn4Click.
    void ListView1DblClick();
    // Deletes the selected rows after one confirmation: they leave the list,
    // and deleteRequested() names their days; with no row selected shows an
    // error.
    void LoeschenBtnClick();

signals:
    // The days whose rows were deleted; the diary's owner clears them.
    void deleteRequested(const QList<QDate>& dates);

private:
    // Parses the row's texts into the target's fields, in the order date,
    // weight, calories; stops at the first text that does not parse.
    void takeRow(int row);
    void errorBox(const QString& text);

    DiaryListModel* model_ = nullptr;
    TMainForm* target_ = nullptr;
};

} // namespace welmora

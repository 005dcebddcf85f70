#pragma once

#include <QDate>
#include <QDialog>

#include <map>
#include <optional>

class QPushButton;
class QTreeView;

namespace welmora {

namespace diary {
class DiaryGrid;
}

class DiaryListModel;
// The values dialog "Eingetragene Werte": every entered day of the diary in a
// read-only list, from which one day can be taken back. Created once at start
// and reused; the list is rebuilt each time the dialog is opened. After it
// closes with Accepted, takenRow() says what was taken; the caller puts it
// into its diary fields.
class TWerteListenForm : public QDialog {
    Q_OBJECT
public:
    explicit TWerteListenForm(QWidget* parent = nullptr);

    // A taken row as its texts parse: the date, then the weight, then the
    // calories, each only when it and those before it parse; the body fat,
    // 0 for a day without one.
    struct TakenRow {
        QDate date;
        std::optional<double> weight;
        std::optional<double> calories;
        double fat = 0;
    };
    // The row taken by the last BitBtn4Click; empty when none was, or when
    // its date did not parse.
    const std::optional<TakenRow>& takenRow() const { return taken_; }

    // Rebuilds the list from the grid: every entered day in date order, with
    // its body fat by cell.
    void fill(const diary::DiaryGrid& grid, const std::map<int, double>& fat = {});
    DiaryListModel* model() const { return model_; }

    QPushButton* BitBtn1 = nullptr;     // OK
    QPushButton* BitBtn4 = nullptr;     // Werte für diesen Tag abrufen...
    QPushButton* LoeschenBtn = nullptr; // Löschen (also the Delete key)
    QTreeView* ListView1 = nullptr;

    // Takes the selected row and closes the dialog with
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

protected:
    void changeEvent(QEvent* event) override;

private:
    // Sets every text in the current language (the list's titles are its
    // model's).
    void retranslateUi();
    // Parses the row's texts in the order date, weight, calories; stops at
    // the first text that does not parse.
    void takeRow(int row);
    void errorBox(const QString& text);

    DiaryListModel* model_ = nullptr;
    std::optional<TakenRow> taken_;
};

} // namespace welmora

#pragma once

#include "files/CsvImport.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace welmora {

// "Werte importieren": what importing a table read from a file would do to the
// diary, before anything changes. Shows the detected format, the first rows as
// they would be stored, how many days are new, changed, unchanged or kept and
// which rows are skipped and why. The choice of overwriting existing days is
// previewed again whenever it is toggled.
//
// The dialog only reads the table and the diary; the caller applies the table
// when exec() returns Accepted, with overwrite() as the dialog left it.
class TImportForm : public QDialog {
    Q_OBJECT
public:
    // Both must outlive the dialog. fileName is shown as given.
    TImportForm(const files::ImportTable& table, const diary::DiaryGrid& grid,
                const QString& fileName, QWidget* parent = nullptr);

    // "Vorhandene Tage überschreiben" is checked.
    bool overwrite() const;
    // What the dialog shows now.
    const files::ImportPreview& preview() const { return preview_; }

    // At most this many skipped rows are listed one by one; a last line says
    // how many more there are.
    static constexpr int kListedSkippedRows = 200;

    // German status of a previewed day, as the rows list shows it.
    static QString statusText(files::ImportStatus status);

private:
    void fillSkipped();
    void refresh();

    const files::ImportTable& table_;
    const diary::DiaryGrid& grid_;
    files::ImportPreview preview_;

    QLabel* FormatLabel = nullptr;
    QTreeWidget* RowsView = nullptr;
    QLabel* NeueTageLabel = nullptr;
    QLabel* GeaenderteTageLabel = nullptr;
    QLabel* UnveraenderteTageLabel = nullptr;
    QLabel* BehalteneTageLabel = nullptr;
    QLabel* UebersprungenLabel = nullptr;
    QListWidget* SkippedList = nullptr;
    QCheckBox* UeberschreibenCheck = nullptr;
    QPushButton* ImportierenBtn = nullptr;
    QPushButton* AbbrechenBtn = nullptr;
};

} // namespace welmora

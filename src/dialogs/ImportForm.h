#pragma once

#include "files/CsvImport.h"
#include "widgets/TranslatedTexts.h"

#include <QDialog>

#include <map>
#include <memory>
#include <set>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace welmora {

// "Werte importieren": what importing a table read from a file would do to the
// diary, before anything changes. The user chooses how the file is read: the
// date, weight, calories and body fat columns, the unit of weights and of the body fat that do not name
// their own and the date order, each preset from what the file says. Every
// choice reads the file again at once and shows the detected format, the first
// rows as they would be stored, how many days are new, changed, unchanged or
// kept and which rows are skipped and why; so does toggling whether existing
// days are overwritten.
//
// What the file does not say is marked "bitte prüfen": a unit guessed from the
// diary's weights, a date order that both readings allow, and every weight
// that does not fit the days around it. Those weights are listed with a check
// box "übernehmen" each and left out unless the user checks it.
//
// The dialog only reads the file and the diary; the caller applies table()
// when exec() returns Accepted, with overwrite() as the dialog left it.
class TImportForm : public QDialog {
    Q_OBJECT
public:
    // The grid and the diary's body fat (percent by cell) must outlive the
    // dialog. fileName is shown as given.
    TImportForm(std::shared_ptr<const files::ImportFile> file, const files::ImportChoices& choices,
                const diary::DiaryGrid& grid, const QString& fileName, QWidget* parent = nullptr,
                const std::map<int, double>& fat = {});

    // "Vorhandene Tage überschreiben" is checked.
    bool overwrite() const;
    // The choices shown now, and the table read with them.
    const files::ImportChoices& choices() const { return choices_; }
    const files::ImportTable& table() const { return table_; }
    // What the dialog shows now.
    const files::ImportPreview& preview() const { return preview_; }

    // At most this many skipped rows are listed one by one; a last line says
    // how many more there are.
    static constexpr int kListedSkippedRows = 200;

    // The status of a previewed day, as the rows list shows it.
    static QString statusText(files::ImportStatus status);

    // The choices last confirmed for a file with the same header row, or the
    // file's own where there are none (or they no longer fit it); there, a
    // unit the file does not name is the one nearer the diary's weights.
    static files::ImportChoices rememberedChoices(const files::ImportFile& file,
                                                  const diary::DiaryGrid& diary);
    // Keeps the choices for the next file with the same header row.
    static void rememberChoices(const files::ImportFile& file, const files::ImportChoices& choices);

protected:
    // On a change of the language: every text anew, and the table read again
    // for the description of its format.
    void changeEvent(QEvent* event) override;

private:
    // Sets every text that does not depend on the table in the current
    // language: titles, captions, the combos' items, buttons.
    void retranslateUi();
    void buildChoices(QLayout* into);
    void showChoices();
    void choicesChanged();
    void fillSkipped();
    void refresh();
    // The table read with the choices shown, the user's kept rows kept.
    void readTable();
    // The doubted weights with their check boxes, for a table just read.
    void fillDoubts();
    void doubtToggled(QTreeWidgetItem* item, int column);
    void showUnitHint();
    void showFatHint();

    std::shared_ptr<const files::ImportFile> file_;
    files::ImportChoices choices_;
    files::ImportTable table_;
    const diary::DiaryGrid& grid_;
    std::map<int, double> fat_;
    files::ImportPreview preview_;
    QString fileName_;
    // The lines of doubted rows the user keeps; they stay kept when another
    // choice reads the file again.
    std::set<int> keptLines_;

    QLabel* DateiLabel = nullptr;
    QComboBox* DatumSpalteCombo = nullptr;
    QComboBox* GewichtSpalteCombo = nullptr;
    QComboBox* KalorienSpalteCombo = nullptr;
    QComboBox* EinheitCombo = nullptr;
    QComboBox* FettSpalteCombo = nullptr;   // the body fat column, or none
    QComboBox* FettEinheitCombo = nullptr;  // percent or a mass in kg
    QLabel* FettHinweisLabel = nullptr;     // the fat's unit is a guess
    QComboBox* DatumsformatCombo = nullptr;
    QLabel* EinheitHinweisLabel = nullptr;
    QLabel* DatumHinweisLabel = nullptr;
    QLabel* FormatLabel = nullptr;
    QLabel* ZeilenLabel = nullptr;
    QTreeWidget* RowsView = nullptr;
    QLabel* NeueTageLabel = nullptr;
    QLabel* GeaenderteTageLabel = nullptr;
    QLabel* UnveraenderteTageLabel = nullptr;
    QLabel* BehalteneTageLabel = nullptr;
    QLabel* UebersprungenLabel = nullptr;
    QLabel* NichtUebernommenLabel = nullptr;
    QListWidget* SkippedList = nullptr;
    QLabel* PruefenLabel = nullptr;
    QTreeWidget* PruefenView = nullptr;
    QCheckBox* UeberschreibenCheck = nullptr;
    QPushButton* ImportierenBtn = nullptr;
    QPushButton* AbbrechenBtn = nullptr;
    // The captions of the choices and of the counts.
    TranslatedTexts texts_{"welmora::TImportForm"};
    // A change of the language waits to read the table again.
    bool rereadPending_ = false;
};

} // namespace welmora

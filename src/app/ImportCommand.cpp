// "Werte importieren...": weights and calories from a CSV or TSV file into the
// diary, after a preview that the user confirms.
#include "app/ImportCommand.h"

#include "dialogs/ImportForm.h"
#include "files/CsvImport.h"
#include "widgets/ErrorBox.h"
#include "widgets/FileDialog.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace welmora {

std::optional<ImportedDays> askImport(QWidget* window, FileDialog*& dialog,
                                      const diary::DiaryGrid& diary) {
    if (!dialog) {
        dialog = new FileDialog(FileDialog::Mode::Open,
                                QCoreApplication::translate("welmora::TMainForm",
                                                            "CSV Dateien (*.csv *.txt *.tsv)"),
                                QStringLiteral("csv"), window);
        dialog->setObjectName(QStringLiteral("ImportDialog1"));
    }
    const QString name = dialog->exec(window);
    if (name.isEmpty())
        return std::nullopt;
    // The whole file is read and checked before the preview; a file that is
    // no table never gets one, and nothing changes until "Importieren".
    const files::ImportParseResult parsed = files::readImportCsv(name);
    const QString shownName = QFileInfo(name).fileName();
    if (!parsed.ok()) {
        showErrorBox(window, QCoreApplication::translate(
                                 "welmora::TMainForm",
                                 "Die Datei „%1“ konnte nicht importiert werden.\n%2")
                                 .arg(shownName, parsed.error));
        return std::nullopt;
    }
    bool overwrite = false;
    files::ImportTable table;
    {
        TImportForm form(parsed.file, TImportForm::rememberedChoices(*parsed.file, diary), diary,
                         shownName, window);
        if (form.exec() != QDialog::Accepted)
            return std::nullopt;
        overwrite = form.overwrite();
        table = form.table();
        // The same kind of file next time starts from these choices.
        TImportForm::rememberChoices(*parsed.file, form.choices());
    }
    ImportedDays imported;
    for (const files::ImportWrite& w : files::importWrites(table, diary, overwrite))
        imported.changes.push_back({w.cell, w.before, w.after});
    if (!table.rows.empty())
        imported.latest = std::max_element(table.rows.begin(), table.rows.end(),
                                           [](const files::ImportRow& a, const files::ImportRow& b) {
                                               return a.date < b.date;
                                           })
                              ->date;
    return imported;
}

} // namespace welmora

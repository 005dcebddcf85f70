// "Werte importieren...": weights and calories from a CSV or TSV file into the
// diary, after a preview that the user confirms.
#include "app/MainForm.h"

#include "app/DiaryTab.h"

#include "dialogs/ImportForm.h"
#include "dialogs/WerteListenForm.h"
#include "files/CsvImport.h"
#include "widgets/FileDialog.h"

#include <QFileInfo>

#include <algorithm>

namespace welmora {

void TMainForm::Import1Click() {
    commitEditing();
    if (!ImportDialog1) {
        // Made on first use; it keeps the folder of the last import.
        ImportDialog1 =
            new FileDialog(FileDialog::Mode::Open, tr("CSV Dateien (*.csv *.txt *.tsv)"),
                           QStringLiteral("csv"), this);
        ImportDialog1->setObjectName(QStringLiteral("ImportDialog1"));
    }
    const QString name = ImportDialog1->exec(this);
    if (name.isEmpty())
        return;
    // The whole file is read and checked before the preview; a file that is
    // no table never gets one, and nothing changes until "Importieren".
    const files::ImportParseResult parsed = files::readImportCsv(name);
    const QString shownName = QFileInfo(name).fileName();
    if (!parsed.ok()) {
        errorBox(
            tr("Die Datei „%1“ konnte nicht importiert werden.\n%2").arg(shownName, parsed.error));
        return;
    }
    bool overwrite = false;
    files::ImportTable table;
    {
        TImportForm form(parsed.file, TImportForm::rememberedChoices(*parsed.file), project_->diary(),
                         shownName, this);
        if (form.exec() != QDialog::Accepted)
            return;
        overwrite = form.overwrite();
        table = form.table();
        // The same kind of file next time starts from these choices.
        TImportForm::rememberChoices(*parsed.file, form.choices());
    }
    std::vector<project::DiaryChange> changes;
    for (const files::ImportWrite& w : files::importWrites(table, project_->diary(), overwrite))
        changes.push_back({w.cell, w.before, w.after});
    const int n = int(changes.size());
    commitDiary([n] { return n == 1 ? tr("1 Tag importieren") : tr("%1 Tage importieren").arg(n); },
                std::move(changes), {});
    // The diary chart moves to the last imported day.
    if (!table.rows.empty()) {
        const auto latest = std::max_element(
            table.rows.begin(), table.rows.end(),
            [](const files::ImportRow& a, const files::ImportRow& b) { return a.date < b.date; });
        diaryTab_->showDiaryUpTo(latest->date);
    }
}

} // namespace welmora

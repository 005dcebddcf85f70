// Project files, the settings file, CSV export, printing and the other
// commands of the menu and the toolbar.
#include "app/window/MainForm.h"

#include "app/tabs/DiaryTab.h"
#include "app/window/ImportCommand.h"
#include "app/report/ProjectReport.h"
#include "app/window/RecentFiles.h"
#include "app/window/RecoveryKeeper.h"
#include "dialogs/AboutBox.h"
#include "files/CsvExport.h"
#include "files/ProjectFile.h"
#include "project/FileCheck.h"
#include "widgets/FileDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStatusBar>

namespace welmora {

QString TMainForm::GetProgramDir(bool create) const {
    return files::programDataDirectory(create, progpath);
}

void TMainForm::openfile(const QString& fname, bool showerror) {
    if (!readProject(fname, showerror))
        return;
    completeTabs();
    setProjectFile(fname);
    // A diary whose entries lie outside the shown span would open on an
    // empty chart.
    diaryTab_->showLastEntriesIfSpanEmpty();
}

bool TMainForm::readProject(const QString& fname, bool showerror) {
    // The whole file is read and checked before anything is applied, so a
    // file that cannot be read, is too short or holds a value no field could
    // hold changes nothing.
    const project::ProjectReading read = project::readProjectFile(fname);
    if (!read.ok()) {
        if (showerror)
            errorBox(project::refusalText(read, QFileInfo(fname).fileName()));
        return false;
    }
    // The opened project's history starts here.
    doc_.open(read.project, read.extras);
    return true;
}

bool TMainForm::readSettingsFile(const QString& fname, files::ProjectExtras& kept) {
    const project::ProjectReading read = project::readProjectFile(fname);
    if (read.ok()) {
        doc_.open(read.project, read.extras);
        kept = read.extras;
        return true;
    }
    // No settings file is the first start. One that is no project the
    // program wrote is kept for a look under another name, and the start
    // shows the start values; the end writes the state anew.
    if (read.refusal == project::ProjectReading::Refusal::Unreadable) {
        if (read.failure != files::ReadFailure::Missing)
            showStatus(project::refusalText(read, QFileInfo(fname).fileName()), kStartMessageMs);
        return false;
    }
    const QString aside = files::moveAsideAsDamaged(fname, QDateTime::currentDateTime());
    const QString refused = project::refusalText(read, QFileInfo(fname).fileName());
    showStatus(aside.isEmpty()
                   ? tr("%1 Es werden die Startwerte gezeigt.").arg(refused)
                   : tr("%1 Sie wurde als „%2“ aufbewahrt; es werden die Startwerte gezeigt.")
                         .arg(refused, QFileInfo(aside).fileName()),
               kStartMessageMs);
    return false;
}

bool TMainForm::savefile(const QString& fname) {
    if (!writeProject(fname))
        return false;
    setProjectFile(fname);
    return true;
}

bool TMainForm::writeProject(const QString& fname) {
    const project::Project& p = doc_.project();
    if (!files::writeFileAtomically(fname, files::serializeProject(p.toFile()) +
                                               files::serializeExtras(p.extras()))) {
        errorBox(saveErrorText());
        return false;
    }
    return true;
}

void TMainForm::FormClose() {
    // The state of the run is kept for the next start with the project file
    // it belongs to, in one file; the project file itself stays as it is.
    // Changes that could not be kept there stay in the recovery copy, which
    // the next start then offers.
    const QString settings =
        GetProgramDir(true) + QString::fromLatin1(files::kSettingsFileName);
    const bool kept = files::writeFileAtomically(settings, stateForNextStart());
    if (!kept)
        errorBox(saveErrorText());
    // The link is kept with the state now; an older run kept it apart.
    recent::setLast({});
    recovery_->end(!kept && doc_.isChanged() && !discardOnClose_);
}

QByteArray TMainForm::stateForNextStart() const {
    if (discardOnClose_ && !doc_.file().isEmpty()) {
        // The project as saved, read back whole; a file that can no longer
        // be read (or is damaged now) leaves the state shown, nothing of it
        // lost.
        project::ProjectReading saved = project::readProjectFile(doc_.file());
        if (saved.ok()) {
            saved.extras.stateFile = doc_.file();
            saved.extras.stateChanged = false;
            return files::serializeProject(saved.project) + files::serializeExtras(saved.extras);
        }
    }
    const project::Project& p = doc_.project();
    files::ProjectExtras extras = p.extras();
    // An untitled state differs from no file: welmora.dat is all of it.
    extras.stateFile = doc_.file();
    extras.stateChanged = !doc_.file().isEmpty() && doc_.isChanged();
    return files::serializeProject(p.toFile()) + files::serializeExtras(extras);
}

void TMainForm::restoreLastProject() {
    // Without the state of a last run there is no project it belonged to.
    if (!keptRead_)
        return;
    QString file = keptFile_;
    bool changed = keptChanged_;
    if (file.isEmpty() && !changed) {
        // A state an older run left kept its link in the settings.
        const recent::LastProject legacy = recent::last();
        file = legacy.file;
        changed = legacy.changed;
    }
    // An untitled state is the program's own, kept in welmora.dat itself:
    // nothing to differ from.
    if (file.isEmpty())
        return;
    // The file must still be a project; otherwise the state is shown as it
    // is, without a file, and nothing of it is lost: it is in no file now.
    const std::optional<QByteArray> bytes = files::readWholeFile(file, files::kFileSize);
    if (!bytes || !files::parseProject(*bytes)) {
        showStatus(tr("Die Projektdatei „%1“ kann nicht mehr gelesen werden; der letzte Stand "
                      "wird ohne Datei gezeigt.")
                       .arg(QDir::toNativeSeparators(file)),
                   kStartMessageMs);
        doc_.setBelongsTo(QString(), true);
        return;
    }
    doc_.setBelongsTo(file, changed);
}

void TMainForm::ffnen1Click() {
    commitEditing();
    if (!mayReplaceProject())
        return;
    const QString name = OpenDialog1->exec(this);
    if (!name.isEmpty())
        openfile(name, true);
}

void TMainForm::openRecent(const QString& fname) {
    commitEditing();
    if (!mayReplaceProject())
        return;
    openfile(fname, true);
}

void TMainForm::Speichern1Click() {
    saveProject();
}

bool TMainForm::saveProject() {
    commitEditing();
    if (doc_.file().isEmpty())
        return saveProjectAs();
    return savefile(doc_.file());
}

bool TMainForm::saveProjectAs() {
    commitEditing();
    const QString name = SaveDialog1->exec(this);
    return !name.isEmpty() && savefile(name);
}

bool TMainForm::mayReplaceProject() {
    return askAboutChanges() != Unsaved::Cancelled;
}

TMainForm::Unsaved TMainForm::askAboutChanges() {
    if (!doc_.isChanged())
        return Unsaved::None;
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(),
                    tr("Das Projekt wurde geändert. Sollen die Änderungen "
                       "gespeichert werden?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("UnsavedChangesBox"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return saveProject() ? Unsaved::Saved : Unsaved::Cancelled;
    case QMessageBox::Discard:
        return Unsaved::Discarded;
    default:
        return Unsaved::Cancelled;
    }
}

void TMainForm::setProjectFile(const QString& fname) {
    doc_.setSavedAs(fname);
    recent::add(doc_.file());
    // The state is the file's now: nothing left to recover.
    recovery_->discard();
}

void TMainForm::showProjectState() {
    if (!ProjektLabel)
        return;
    const QString& file = doc_.file();
    const QString name = file.isEmpty() ? tr("Unbenannt") : QFileInfo(file).fileName();
    ProjektLabel->setText(doc_.isChanged() ? tr("%1 – geändert").arg(name) : name);
    ProjektLabel->setToolTip(QDir::toNativeSeparators(file));
}

void TMainForm::createStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    ProjektLabel = new QLabel(bar);
    ProjektLabel->setObjectName(QStringLiteral("ProjektLabel"));
    // Permanent, so that a message on the left does not hide it.
    bar->addPermanentWidget(ProjektLabel);
    showProjectState();
}

void TMainForm::Speichernunter1Click() {
    saveProjectAs();
}

void TMainForm::ExportalsCSVDatei1Click() {
    commitEditing();
    const QString name = SaveDialog2->exec(this);
    if (!name.isEmpty())
        ExportToFile(name);
}

bool TMainForm::ExportToFile(const QString& fname) {
    if (!files::writeFileAtomically(fname, files::diaryCsv(doc_.project().diary(), files::csvStyle(),
                                                        doc_.project().bodyFat()))) {
        errorBox(saveErrorText());
        return false;
    }
    return true;
}

void TMainForm::Druckereinrichten1Click() {
    // Qt's print dialog chooses the printer and its settings; here it only
    // sets them up for "Drucken", so its confirm button says so.
    QPrintDialog dialog(&printer(), this);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog1"));
    dialog.setWindowTitle(tr("Drucker einrichten"));
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    dialog.exec();
    printerChosen_ = printerChosen_ || dialog.result() == QDialog::Accepted;
}

void TMainForm::Drucken1Click() {
    commitEditing();
    // Without a printer of the system and none set up, the print dialog offers
    // printing to a PDF file.
    if (!printerChosen_ && QPrinterInfo::availablePrinterNames().isEmpty()) {
        QPrintDialog dialog(&printer(), this);
        dialog.setObjectName(QStringLiteral("PrinterSetupDialog1"));
        if (dialog.exec() != QDialog::Accepted)
            return;
        printerChosen_ = true;
    }
    printTo(printer());
}

void TMainForm::AlsPdf1Click() {
    commitEditing();
    // Named after the project, beside its file.
    const QString file = doc_.file();
    const QString proposed =
        file.isEmpty() ? tr("Diätplan.pdf")
                       : QFileInfo(file).absolutePath() + QLatin1Char('/') +
                             QFileInfo(file).completeBaseName() + QStringLiteral(".pdf");
    const QString name = PdfDialog1->exec(this, proposed);
    if (name.isEmpty())
        return;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(name);
    if (printProjectReport(pdf, doc_.project(), doc_.results()))
        reportPdf(name);
    else
        errorBox(saveErrorText());
}

void TMainForm::reportPdf(const QString& file) {
    showStatus(tr("Als PDF gespeichert: %1").arg(QDir::toNativeSeparators(file)),
               kStartMessageMs);
}

void TMainForm::Neu1Click() {
    commitEditing();
    if (!mayReplaceProject())
        return;
    doc_.startNew();
    // The new project is no file's: nothing left to recover of the old one.
    recovery_->discard();
    showStatus(tr("Neues Projekt"), kStatusMessageMs);
}

void TMainForm::printTo(QPrinter& target) {
    // The report is the project's and its results': tabs not built yet stay so.
    if (!printProjectReport(target, doc_.project(), doc_.results()))
        errorBox(tr("Der Drucker konnte nicht verwendet werden."));
    else if (target.outputFormat() == QPrinter::PdfFormat && !target.outputFileName().isEmpty())
        reportPdf(target.outputFileName());
}

void TMainForm::Import1Click() {
    commitEditing();
    std::optional<ImportedDays> imported = askImport(this, ImportDialog1, doc_.project().diary(),
                                                         &files::readImportCsv,
                                                         doc_.project().bodyFat());
    if (!imported)
        return;
    const int n = int(imported->changes.size());
    doc_.changeDiary(
        [n] { return n == 1 ? tr("1 Tag importieren") : tr("%1 Tage importieren").arg(n); },
        std::move(imported->changes));
    completeTabs();
    // The diary chart moves to the last imported day.
    if (imported->latest.isValid())
        diaryTab_->showDiaryUpTo(imported->latest);
}

void TMainForm::Beenden1Click() {
    close();
}

void TMainForm::berdasProgramm1Click() {
    aboutBox->exec();
}

} // namespace welmora

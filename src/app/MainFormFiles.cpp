// Project files, the settings file, CSV export, printing and the other
// commands of the menu and the toolbar.
#include "app/MainForm.h"

#include "app/BmiTab.h"
#include "app/DiaryTab.h"
#include "app/EnergyTab.h"

#include "widgets/DatePicker.h"
#include "widgets/FileDialog.h"
#include "text/Format.h"
#include "widgets/NumericField.h"
#include "widgets/PaintBox.h"
#include "charts/ChartLayout.h"
#include "charts/PainterCanvas.h"
#include "app/Report.h"
#include "diary/Trend.h"
#include "dialogs/AboutBox.h"
#include "app/ProjectDrop.h"
#include "app/RecentFiles.h"
#include "files/CsvExport.h"
#include "files/ProjectFile.h"
#include "files/ReportTables.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QUndoStack>

#include <algorithm>
#include <cmath>

namespace welmora {
namespace {

QString openErrorText() {
    return TMainForm::tr("Die Datei konnte nicht geöffnet werden.");
}

} // namespace

QString TMainForm::GetProgramDir(bool create) const {
    return files::programDataDirectory(create, progpath);
}

void TMainForm::openfile(const QString& fname, bool showerror) {
    if (!readProject(fname, showerror))
        return;
    // The opened project's history starts here.
    restartHistory();
    setProjectFile(fname);
    // A diary whose entries lie outside the shown span would open on an
    // empty chart.
    diaryTab_->showLastEntriesIfSpanEmpty();
}

bool TMainForm::readProject(const QString& fname, bool showerror) {
    // The whole file is read and checked before anything is applied, so a file
    // that cannot be read or is too short changes nothing.
    const std::optional<QByteArray> bytes = files::readWholeFile(fname, files::kFileSize);
    const std::optional<files::ProjectData> project =
        bytes ? files::parseProject(*bytes) : std::nullopt;
    if (!project) {
        if (showerror)
            errorBox(openErrorText());
        return false;
    }
    const files::ProjectData& p = *project;
    using F = files::FloatField;
    // A float field that holds no finite number leaves its control as it is,
    // and so do the choices an older file has no place for.
    project::Values v = valuesFromControls();
    auto apply = [&p](F field, double& target, double value) {
        if (p.isFinite(field))
            target = value;
    };
    apply(F::Height, v.person.height, p.height);
    apply(F::Weight, v.person.weight, p.weight);
    v.person.male = p.male;
    v.person.sport = p.sport;
    if (p.hasActivityLevel())
        v.person.activityLevel = p.activityLevel;
    apply(F::Age, v.person.age, p.age);
    apply(F::Intake, v.diet.intake, p.intake);
    v.diet.days = p.days;
    apply(F::EntryWeight, v.view.entryWeight, p.entryWeight);
    apply(F::EntryCalories, v.view.entryCalories, p.entryCalories);
    apply(F::ShownDays, v.view.shownDays, p.shownDays);
    v.view.showCalories = p.showCalories;
    if (p.hasTrailer) {
        apply(F::Deficit, v.diet.deficit, p.deficit);
        v.diet.fixedIntake = p.fixedIntake;
    }
    p.copyDiaryTo(project_->diaryForWriting());
    // Every value goes through its control, with the control's clamping,
    // rounding and notifications; what opening writes is the file's, not a
    // change.
    showValues(v);
    return true;
}

bool TMainForm::savefile(const QString& fname) {
    if (!writeProject(fname))
        return false;
    setProjectFile(fname);
    return true;
}

bool TMainForm::writeProject(const QString& fname) {
    if (!files::writeFileAtomically(fname, projectBytes())) {
        errorBox(saveErrorText());
        return false;
    }
    return true;
}

QByteArray TMainForm::projectBytes() {
    // A change still waiting to become a step goes into the project first.
    if (batch_ == 0)
        flushStep();
    project_->setValues(valuesFromControls());
    return files::serializeProject(project_->toFile());
}

void TMainForm::FormClose() {
    // The state of the run is kept for the next start, changes included; so
    // closing asks nothing and leaves the project's file as it is. Changes
    // that could not be kept there stay in the recovery copy, which the next
    // start then offers.
    const bool kept =
        writeProject(GetProgramDir(true) + QString::fromLatin1(files::kSettingsFileName));
    if (!kept && changed_) {
        RecoveryTimerTimer();
        keepRecovery_ = true;
    }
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
    if (projectFile_.isEmpty())
        return saveProjectAs();
    return savefile(projectFile_);
}

bool TMainForm::saveProjectAs() {
    commitEditing();
    const QString name = SaveDialog1->exec(this);
    return !name.isEmpty() && savefile(name);
}

bool TMainForm::mayReplaceProject() {
    if (!changed_)
        return true;
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(),
                    tr("Das Projekt wurde geändert. Sollen die Änderungen "
                       "gespeichert werden?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("UnsavedChangesBox"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return saveProject();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void TMainForm::setProjectFile(const QString& fname) {
    projectFile_ = QFileInfo(fname).absoluteFilePath();
    recent::add(projectFile_);
    flushStep();
    undoStack_->setClean();
    changed_ = false;
    // The state is the file's now: nothing left to recover.
    discardRecovery();
    showProjectState();
}

void TMainForm::markChanged() {
    if (opening_ > 0)
        return;
    scheduleRecovery();
    if (changed_)
        return;
    changed_ = true;
    showProjectState();
}

void TMainForm::showProjectState() {
    if (!ProjektLabel)
        return;
    const QString name =
        projectFile_.isEmpty() ? tr("Unbenannt") : QFileInfo(projectFile_).fileName();
    ProjektLabel->setText(changed_ ? tr("%1 – geändert").arg(name) : name);
    ProjektLabel->setToolTip(QDir::toNativeSeparators(projectFile_));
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

void TMainForm::trackChanges() {
    // Made after the start-up, whose writes are no changes. The fields and
    // choices of the tabs only: a dialog's controls change nothing saved.
    QWidget* tabs = centralWidget();
    for (NumericField* f : tabs->findChildren<NumericField*>())
        connect(f, &NumericField::changed, this, [this, f] { noteChange(f); });
    for (QAbstractButton* b : tabs->findChildren<QAbstractButton*>())
        if (b->isCheckable())
            connect(b, &QAbstractButton::toggled, this, [this, b] { noteChange(b); });
    // A .wlm file dropped anywhere on the window, fields included, is opened
    // as a project once the drop is over.
    new ProjectDrop(this, [this](const QString& fname) { openRecent(fname); });
}

void TMainForm::fillRecentMenu() {
    Zuletzt1->clear();
    const QStringList files = recent::load();
    int number = 0;
    for (const QString& f : files) {
        ++number;
        // "&1 beispiel.wlm  (/home/anna/Diät)": the name first, the folder
        // to tell equal names apart; a file that is gone is greyed out.
        QString shown = QStringLiteral("%1  (%2)").arg(
            QFileInfo(f).fileName(), QDir::toNativeSeparators(QFileInfo(f).absolutePath()));
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* a = Zuletzt1->addAction(QStringLiteral("&%1 ").arg(number) + shown);
        a->setObjectName(QStringLiteral("Zuletzt1_%1").arg(number));
        a->setData(f);
        a->setEnabled(QFileInfo(f).isFile());
        connect(a, &QAction::triggered, this, [this, f] { openRecent(f); });
    }
    Zuletzt1->setEnabled(!files.isEmpty());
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
    if (!files::writeFileAtomically(fname, files::diaryCsv(project_->diary()))) {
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

void TMainForm::printTo(QPrinter& target) {
    // Page 1 the summary with the BMI and projection charts; then the diary
    // chart at the page's width, the diet plan and the shown span's diary
    // values as tables, over as many pages as they take.
    ReportDocument report;
    report.setFooter(
        tr("Welmora - Diätplanung, gedruckt am %1").arg(fmt::date(QDate::currentDate())));
    report.heading(tr("Welmora - Diätplanung"));
    report.text(tr("Datum: %1").arg(fmt::date(QDate::currentDate())));
    report.space(3);

    const QStringList lines = bmiTab_->reportLines() + energyTab_->reportLines();
    for (const QString& l : lines)
        report.text(l);
    report.space(4);

    const QSize printed = charts::kPrintedChartSize;
    report.charts({[this](charts::Canvas& c, int w, int h) {
                       const charts::ChartFrameStyle& s = charts::kBmiFrame;
                       bmiTab_->DrawKurve1(c, w, h, s.r, s.l1, s.l2, s.l3, false);
                   },
                   [this](charts::Canvas& c, int w, int h) {
                       const charts::ChartFrameStyle& s = charts::kProjectionFrame;
                       energyTab_->DrawKurve2(c, w, h, s.r, s.l1, s.l2, s.l3, false);
                   }},
                  double(printed.height()) / printed.width(), true);

    report.pageBreak();
    report.heading(tr("Ihre Gewichtskurve"));
    report.text(diaryTab_->reportSpanLine());
    report.space(2);
    const QSize diarySize = charts::kDiaryDesignSize;
    report.charts({[this](charts::Canvas& c, int w, int h) {
                      const charts::ChartFrameStyle& s = charts::kDiaryFrame;
                      diaryTab_->DrawKurve3(c, w, h, s.r, s.l1, s.l2, s.l3, false);
                  }},
                  double(diarySize.height()) / diarySize.width(), false);

    const std::vector<calc::DietPlanRow>& plan = dietPlanRows();
    ReportDocument::Table planTable;
    const bool weekly = plan.size() > std::size_t(files::kReportDailyPlanDays) + 1;
    planTable.title = weekly ? tr("Diätplan (wöchentlich)") : tr("Diätplan");
    for (int c = 0; c < files::kDietPlanColumns; ++c)
        planTable.columns << files::dietPlanTitle(c);
    for (std::size_t i : files::reportPlanRows(plan.size())) {
        QStringList cells;
        for (int c = 0; c < files::kDietPlanColumns; ++c)
            cells << files::dietPlanCellText(plan[i], c);
        planTable.rows.push_back(std::move(cells));
    }
    planTable.emptyText = tr("Der Diätplan ist leer.");
    report.table(std::move(planTable));

    const diary::DiarySpan span = diaryTab_->shownSpan();
    ReportDocument::Table values;
    values.title = span.empty() ? tr("Eingetragene Werte")
                                : tr("Werte vom %1 bis %2")
                                      .arg(fmt::date(diary::dateOfDay(span.first)),
                                           fmt::date(diary::dateOfDay(span.last)));
    values.columns = {tr("Datum"), tr("Gewicht"), tr("Kalorien")};
    values.alignLeft = {true};
    // A value of 0 is one not entered, as in the CSV export.
    for (const diary::DiaryGrid::Entry& e : files::reportDiaryRows(project_->diary(), span))
        values.rows.push_back(
            {fmt::date(e.date), fmt::cellValue(e.day.weight), fmt::cellValue(e.day.calories)});
    values.emptyText = tr("Im angezeigten Zeitraum sind keine Werte eingetragen.");
    report.table(std::move(values));

    if (report.print(target) == 0)
        errorBox(tr("Der Drucker konnte nicht verwendet werden."));
}

void TMainForm::Beenden1Click() {
    close();
}

void TMainForm::berdasProgramm1Click() {
    aboutBox->exec();
}

} // namespace welmora

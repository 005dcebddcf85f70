// Project files, the settings file, CSV export, printing and the other
// commands of the menu and the toolbar.
#include "app/MainForm.h"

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

const QString kOpenError = QStringLiteral("Die Datei konnte nicht geöffnet werden.");
const QString kSaveError = QStringLiteral("Die Datei konnte nicht gespeichert werden.");
const QString kUntitled = QStringLiteral("Unbenannt");
const QString kChangedMarker = QStringLiteral(" – geändert");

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
    showLastEntriesIfSpanEmpty();
}

bool TMainForm::readProject(const QString& fname, bool showerror) {
    // The whole file is read and checked before anything is applied, so a file
    // that cannot be read or is too short changes nothing.
    const std::optional<QByteArray> bytes = files::readWholeFile(fname, files::kFileSize);
    const std::optional<files::ProjectData> project =
        bytes ? files::parseProject(*bytes) : std::nullopt;
    if (!project) {
        if (showerror)
            errorBox(kOpenError);
        return false;
    }
    // What opening writes into the controls is the file's, not a change.
    ++opening_;
    const auto opened = qScopeGuard([this] { --opening_; });
    const files::ProjectData& p = *project;
    using F = files::FloatField;
    // A float field that holds no finite number leaves its control as it is.
    auto apply = [&p](F field, NumericField* control, double value) {
        if (p.isFinite(field))
            control->setValue(value);
    };

    // Every value goes through its control, in file order, with the control's
    // clamping, rounding and notifications.
    apply(F::Height, GrossEd, p.height);
    apply(F::Weight, GewichtEd, p.weight);
    (p.male ? MannCheck : FrauCheck)->setChecked(true);
    SportCheck->setChecked(p.sport);
    if (p.hasActivityLevel()) {
        QRadioButton* levels[] = {Tat1Check, Tat2Check, Tat3Check, Tat4Check, Tat5Check};
        levels[p.activityLevel]->setChecked(true);
    }
    apply(F::Age, AlterEd, p.age);
    apply(F::Intake, ZufuhrEd, p.intake);
    TageEd->setValue(p.days);
    p.copyDiaryTo(project_->diaryForWriting());
    apply(F::EntryWeight, GewEd, p.entryWeight);
    apply(F::EntryCalories, KaloEd, p.entryCalories);
    apply(F::ShownDays, AnzTag2Ed, p.shownDays);
    ShowKaloCheck->setChecked(p.showCalories);
    if (p.hasTrailer) {
        apply(F::Deficit, KaloDefPro, p.deficit);
        (p.fixedIntake ? FixedKaloCheck : KaloDefCheck)->setChecked(true);
    }

    GrossEdChange();
    CalcGrund();
    CalcKalo();
    PaintBox1Paint();
    PaintBox2Paint();
    // The diary chart shows the new diary at its next paint.
    PaintBox3->invalidate();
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
        errorBox(kSaveError);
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
                    QStringLiteral("Das Projekt wurde geändert. Sollen die Änderungen "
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
        projectFile_.isEmpty() ? kUntitled : QFileInfo(projectFile_).fileName();
    ProjektLabel->setText(changed_ ? name + kChangedMarker : name);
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

void TMainForm::BitBtn7Click() {
    const QString name = SaveDialog2->exec(this);
    if (!name.isEmpty())
        ExportToFile2(name);
}

bool TMainForm::ExportToFile(const QString& fname) {
    if (!files::writeFileAtomically(fname, files::diaryCsv(project_->diary()))) {
        errorBox(kSaveError);
        return false;
    }
    return true;
}

bool TMainForm::ExportToFile2(const QString& fname) {
    if (!files::writeFileAtomically(fname, files::dietPlanCsv(dietPlanRows()))) {
        errorBox(kSaveError);
        return false;
    }
    return true;
}

void TMainForm::Druckereinrichten1Click() {
    // Qt's print dialog chooses the printer and its settings; here it only
    // sets them up for "Drucken", so its confirm button says so.
    QPrintDialog dialog(&printer(), this);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog1"));
    dialog.setWindowTitle(QStringLiteral("Drucker einrichten"));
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
    report.setFooter(QStringLiteral("Welmora - Diätplanung, gedruckt am ") +
                     fmt::date(QDate::currentDate()));
    report.heading(QStringLiteral("Welmora - Diätplanung"));
    report.text(QStringLiteral("Datum: ") + fmt::date(QDate::currentDate()));
    report.space(3);

    const QRadioButton* levels[] = {Tat1Check, Tat2Check, Tat3Check, Tat4Check, Tat5Check};
    const int level = activityLevel();
    const QStringList lines = {
        QStringLiteral("Größe: ") + GrossEd->text() + QStringLiteral(" m    Gewicht: ") +
            GewichtEd->text() + QStringLiteral(" Kg    BMI: ") + BMIEd->text(),
        ergebed->text(),
        GewSollEd->text(),
        QStringLiteral("Geschlecht: ") +
            (FrauCheck->isChecked() ? QStringLiteral("Weiblich") : QStringLiteral("Männlich")) +
            QStringLiteral("    Alter: ") + AlterEd->text() + QStringLiteral("    Grundumsatz: ") +
            GrundEd->text() + QStringLiteral(" kcal"),
        QStringLiteral("Tätigkeit: ") + (level >= 0 ? levels[level]->text() : QString()) +
            (SportCheck->isChecked() ? QStringLiteral(", regelmäßiger Sport") : QString()),
        QStringLiteral("Kalorienbedarf: ") + KalorienEd->text() + QStringLiteral(" bis ") +
            Kalorien2Ed->text() + QStringLiteral(" kcal"),
        (FixedKaloCheck->isChecked()
             ? QStringLiteral("Kalorienzufuhr: ") + ZufuhrEd->text() + QStringLiteral(" kcal")
             : QStringLiteral("Kaloriendefizit: ") + KaloDefPro->text() + QStringLiteral(" %")) +
            QStringLiteral("    Anzahl der Tage: ") + TageEd->text() +
            QStringLiteral("    Gewicht nach der Diät: ") + GewichtZielEd->text() +
            QStringLiteral(" Kg"),
    };
    for (const QString& l : lines)
        report.text(l);
    report.space(4);

    const QSize printed = charts::kPrintedChartSize;
    report.charts({[this](charts::Canvas& c, int w, int h) {
                       const charts::ChartFrameStyle& s = charts::kBmiFrame;
                       DrawKurve1(c, w, h, s.r, s.l1, s.l2, s.l3, false);
                   },
                   [this](charts::Canvas& c, int w, int h) {
                       const charts::ChartFrameStyle& s = charts::kProjectionFrame;
                       DrawKurve2(c, w, h, s.r, s.l1, s.l2, s.l3, false);
                   }},
                  double(printed.height()) / printed.width(), true);

    report.pageBreak();
    report.heading(QStringLiteral("Ihre Gewichtskurve"));
    report.text(QStringLiteral("Ab ") + fmt::date(DateTimePicker2->date()) + QStringLiteral(", ") +
                AnzTag2Ed->text() + QStringLiteral(" Tage"));
    report.space(2);
    const QSize diarySize = charts::kDiaryDesignSize;
    report.charts({[this](charts::Canvas& c, int w, int h) {
                      const charts::ChartFrameStyle& s = charts::kDiaryFrame;
                      DrawKurve3(c, w, h, s.r, s.l1, s.l2, s.l3, false);
                  }},
                  double(diarySize.height()) / diarySize.width(), false);

    const std::vector<calc::DietPlanRow>& plan = dietPlanRows();
    ReportDocument::Table planTable;
    const bool weekly = plan.size() > std::size_t(files::kReportDailyPlanDays) + 1;
    planTable.title =
        weekly ? QStringLiteral("Diätplan (wöchentlich)") : QStringLiteral("Diätplan");
    for (int c = 0; c < files::kDietPlanColumns; ++c)
        planTable.columns << files::dietPlanTitle(c);
    for (std::size_t i : files::reportPlanRows(plan.size())) {
        QStringList cells;
        for (int c = 0; c < files::kDietPlanColumns; ++c)
            cells << files::dietPlanCellText(plan[i], c);
        planTable.rows.push_back(std::move(cells));
    }
    planTable.emptyText = QStringLiteral("Der Diätplan ist leer.");
    report.table(std::move(planTable));

    const diary::DiarySpan span =
        diary::DiarySpan::ofChart(DateTimePicker2->date(), AnzTag2Ed->value());
    ReportDocument::Table values;
    values.title = span.empty() ? QStringLiteral("Eingetragene Werte")
                                : QStringLiteral("Werte vom %1 bis %2")
                                      .arg(fmt::date(diary::dateOfDay(span.first)),
                                           fmt::date(diary::dateOfDay(span.last)));
    values.columns = {QStringLiteral("Datum"), QStringLiteral("Gewicht"),
                      QStringLiteral("Kalorien")};
    values.alignLeft = {true};
    // A value of 0 is one not entered, as in the CSV export.
    for (const diary::DiaryGrid::Entry& e : files::reportDiaryRows(project_->diary(), span))
        values.rows.push_back(
            {fmt::date(e.date), fmt::cellValue(e.day.weight), fmt::cellValue(e.day.calories)});
    values.emptyText = QStringLiteral("Im angezeigten Zeitraum sind keine Werte eingetragen.");
    report.table(std::move(values));

    if (report.print(target) == 0)
        errorBox(QStringLiteral("Der Drucker konnte nicht verwendet werden."));
}

void TMainForm::Beenden1Click() {
    close();
}

void TMainForm::berdasProgramm1Click() {
    aboutBox->exec();
}

} // namespace welmora

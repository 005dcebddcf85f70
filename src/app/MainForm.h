#pragma once

#include "calc/Energy.h"
#include "calc/Projection.h"
#include "diary/DiaryGrid.h"
#include "diary/Trend.h"
#include "project/Project.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QImage;
class QLabel;
class QMenu;
class QMenuBar;
class QPrinter;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QTreeView;
class QUndoStack;
class QWidget;

namespace welmora {

namespace charts {
class Canvas;
struct BmiChartInput;
struct DiaryChartInput;
struct ProjectionChartInput;
} // namespace charts
namespace diary {
struct SpanSeries;
}

class DatePicker;
class DietPlanModel;
class FileDialog;
class NumericField;
class PaintBox;
class TAboutBox;
class TWasBerechnenForm;
class TWerteListenForm;
class TZielForm;

// The main window. It owns every control, the re-entrancy flag, the pointer
// position and the diary for the whole run. Its handlers read the controls,
// call the arithmetic of calc/ and charts/, and write the results back; writing
// a numeric field runs that field's change handler inside the write.
//
// The handlers are spread over several files by subject: MainForm.cpp (window,
// start-up, tabs), MainFormBmi.cpp, MainFormEnergy.cpp, MainFormCharts.cpp,
// MainFormSolver.cpp, MainFormDiary.cpp, MainFormFiles.cpp.
class TMainForm : public QMainWindow {
    Q_OBJECT
    // The re-entrancy flag and the pointer position shared by the charts.
    Q_PROPERTY(bool donotch MEMBER donotch)
    Q_PROPERTY(int mousex MEMBER mousex)
    Q_PROPERTY(int mousey MEMBER mousey)
    // The folder of the program file, with a closing slash.
    Q_PROPERTY(QString progpath MEMBER progpath)
    // How often the projection was computed, for those that check it is
    // computed once per change.
    Q_PROPERTY(int projectionComputations MEMBER projectionComputations_)
    // The start's questions and the command line's project are done; they
    // run once the window is first on the screen.
    Q_PROPERTY(bool started READ started)
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // Called once by the start-up after the dialogs exist.
    void setDialogs(TZielForm* ziel, TWerteListenForm* werte, TAboutBox* about,
                    TWasBerechnenForm* was);
    void setCommandLine(const QStringList& arguments) { arguments_ = arguments; }
    bool started() const { return started_; }

    // The rows of the diet plan as the list shows them.
    const std::vector<calc::DietPlanRow>& dietPlanRows() const;
    // The project the window shows, and its diary.
    project::Project& project() { return *project_; }
    // Shows the project's values and diary in the controls, as opening a
    // project does, and starts its history there (for tools that build a
    // project in one go).
    void showProject();
    const diary::DiaryGrid& diary() const { return project_->diary(); }

public slots:
    // Reads a project file into the controls and the diary; with showerror, a
    // file that cannot be read is reported.
    void openfile(const QString& fname, bool showerror);
    // Writes the project file; false (and a message) when it failed.
    [[nodiscard]] bool savefile(const QString& fname);

    // The described handlers and routines are private slots: reachable by
    // name through the meta-object system, not from other classes' code.
private slots:
    // --- Start-up and tabs ----------------------------------------------------
    void FormCreate();
    void FormShow();
    void FormClose();
    void PageControl1Change();

    // --- BMI ------------------------------------------------------------------
    void GrossEdChange();
    void GewichtEdChange();
    void BMIEdChange();
    void CalcErg();

    // --- Energy ---------------------------------------------------------------
    void Gewicht2EdChange();
    void AlterEdChange();
    void MannCheckClick();
    void FrauCheckClick();
    void GrundEdChange();
    void SportCheckClick();
    void Tat1CheckClick();
    void Tat2CheckClick();
    void Tat3CheckClick();
    void Tat4CheckClick();
    void Tat5CheckClick();
    void CalcGrund();
    double GetGrund(double gew) const;
    double GetKal(double gew) const;
    void GetGrundfs(double& f1, double& f2, double& f3) const;
    void GetKalf(double& fak) const;

public:
    // The person and the diet as the energy tab shows them.
    calc::Person person() const;
    calc::Diet diet() const;
    // 0..4 for the checked activity level, -1 when none is checked.
    int activityLevel() const;

private slots:
    // --- Diet projection ------------------------------------------------------
    void CalcKalo();
    void ZufuhrEdChange();
    void FixedKaloCheckClick();
    void KaloDefCheckClick();
    void KalorienEdChange();
    void Kalorien2EdChange();

    // --- Target-weight solver -------------------------------------------------
    void ZielBtnClick();
    void GewichtZielEdChange();
    void GewichtZielEdKeyDown(int key);
    void Timer1Timer();

    // --- Diary ----------------------------------------------------------------
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn6Click();
    void DateTimePicker2Change();
    void AnzTag2EdChange();
    void ShowKaloCheckClick();

    // --- Files and output -----------------------------------------------------
    QString GetProgramDir(bool create) const;
    void ffnen1Click();
    void Speichernunter1Click();
    void ExportalsCSVDatei1Click();
    void BitBtn7Click();
    bool ExportToFile(const QString& fname);
    bool ExportToFile2(const QString& fname);
    void Druckereinrichten1Click();
    void Drucken1Click();
    void Beenden1Click();
    void berdasProgramm1Click();

public:
    // Draws the printout on a printer (or PDF writer) already set up.
    void printTo(QPrinter& target);

private slots:
    // --- Charts ---------------------------------------------------------------
    void PaintBox1Paint();
    void PaintBox2Paint();
    void PaintBox3Paint();
    void PaintBox1MouseMove(int x, int y);
    void PaintBox2MouseMove(int x, int y);
    void PaintBox3MouseMove(int x, int y);
    void DrawKurve1(charts::Canvas& canvas, int width, int height, int r, int l1, int l2, int l3,
                    bool mouse);
    void DrawKurve2(charts::Canvas& canvas, int width, int height, int r, int l1, int l2, int l3,
                    bool mouse);
    void DrawKurve3(charts::Canvas& canvas, int width, int height, int r, int l1, int l2, int l3,
                    bool mouse);

private slots:
    // --- Diary trend ----------------------------------------------------------
    void TrendCheckClick();
    void LetzteBtnClick();
    // Moves the diary's span so that it ends on last (the span's length as
    // the days field gives it).
    void showDiaryUpTo(const QDate& last);
    // After opening: a span without any entered day moves to the last entries.
    void showLastEntriesIfSpanEmpty();

private slots:
    // --- Import and chart export (MainFormImport.cpp, MainFormChartExport.cpp)
    void Import1Click();
    // chart: 1 BMI, 2 projection, 3 diary.
    void PaintBoxContextMenu(int chart, const QPoint& pos);
    void ChartSaveClick(int chart);
    void ChartCopyClick(int chart);

private slots:
    // --- Project file, recent files, unsaved changes (MainFormFiles.cpp) -------
    // "Speichern": to the project's file, or as "Speichern unter..." without one.
    void Speichern1Click();
    // A project from "Zuletzt geöffnet" or dropped on the window.
    void openRecent(const QString& fname);

private slots:
    // --- Bearbeiten menu (MainFormUndo.cpp) -----------------------------------
    void Rueckgaengig1Click();
    void Wiederherstellen1Click();

private slots:
    // --- Crash recovery (MainFormRecovery.cpp) --------------------------------
    // Writes the unsaved state to the recovery copy in the data folder.
    void RecoveryTimerTimer();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // --- State --------------------------------------------------------------
    bool donotch = false;
    QString progpath;
    int mousex = 0;
    int mousey = 0;

    // --- Controls -----------------------------------------------------------
    QMenuBar* MainMenu1 = nullptr;
    QMenu* Datei1 = nullptr;
    QAction* ffnen1 = nullptr;
    QAction* Speichernunter1 = nullptr;
    QAction* N3 = nullptr;
    QAction* ExportalsCSVDatei1 = nullptr;
    QAction* N1 = nullptr;
    QAction* Druckereinrichten1 = nullptr;
    QAction* Drucken1 = nullptr;
    QAction* N2 = nullptr;
    QAction* Beenden1 = nullptr;
    QAction* berdasProgramm1 = nullptr;

    QPushButton* BitBtn1 = nullptr; // Öffnen...
    QPushButton* BitBtn2 = nullptr; // Speichern unter...
    QPushButton* BitBtn5 = nullptr; // Drucken

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet4 = nullptr;

    // BMI tab
    NumericField* GrossEd = nullptr;
    NumericField* GewichtEd = nullptr;
    NumericField* BMIEd = nullptr;
    QLabel* GewSollEd = nullptr;
    QLabel* ergebed = nullptr;
    PaintBox* PaintBox1 = nullptr;

    // Energy tab
    QRadioButton* MannCheck = nullptr;
    QRadioButton* FrauCheck = nullptr;
    QPushButton* ZielBtn = nullptr;
    NumericField* Gewicht2Ed = nullptr;
    NumericField* AlterEd = nullptr;
    NumericField* GrundEd = nullptr;
    QRadioButton* Tat1Check = nullptr;
    QRadioButton* Tat2Check = nullptr;
    QRadioButton* Tat3Check = nullptr;
    QRadioButton* Tat4Check = nullptr;
    QRadioButton* Tat5Check = nullptr;
    QCheckBox* SportCheck = nullptr;
    NumericField* KalorienEd = nullptr;
    NumericField* Kalorien2Ed = nullptr;
    QRadioButton* FixedKaloCheck = nullptr;
    NumericField* ZufuhrEd = nullptr;
    QRadioButton* KaloDefCheck = nullptr;
    NumericField* KaloDefPro = nullptr;
    NumericField* TageEd = nullptr;
    NumericField* GewichtZielEd = nullptr;
    PaintBox* PaintBox2 = nullptr;

    // Diary tab
    NumericField* GewEd = nullptr;
    NumericField* KaloEd = nullptr;
    QPushButton* BitBtn6 = nullptr; // Alle eingetragenen Werte auflisten...
    DatePicker* DateTimePicker1 = nullptr;
    QPushButton* BitBtn3 = nullptr; // Eintragen...
    QPushButton* BitBtn4 = nullptr; // Werte für diesen Tag abrufen...
    DatePicker* DateTimePicker2 = nullptr;
    NumericField* AnzTag2Ed = nullptr;
    QCheckBox* ShowKaloCheck = nullptr;
    PaintBox* PaintBox3 = nullptr;

    // Diet-plan tab
    QPushButton* BitBtn7 = nullptr; // Als CSV Datei exportieren...
    QTreeView* ListView1 = nullptr;

    QTimer* Timer1 = nullptr;
    FileDialog* OpenDialog1 = nullptr;
    FileDialog* SaveDialog1 = nullptr;
    FileDialog* SaveDialog2 = nullptr;
    // The printer that printing uses, made on first use.
    QPrinter& printer();

    TZielForm* zielForm = nullptr;
    TWerteListenForm* werteListenForm = nullptr;
    TAboutBox* aboutBox = nullptr;
    TWasBerechnenForm* wasBerechnenForm = nullptr;

    DietPlanModel* dietPlanModel() const { return planModel_; }

    void createMenu();
    void createToolbar(QWidget* parent);
    QWidget* createBmiTab();
    QWidget* createEnergyTab();
    QWidget* createDiaryTab();
    QWidget* createPlanTab();
    void createDialogs();
    void wireHandlers();
    // Gives the keyboard focus to the window so that a field being edited is
    // clamped before a menu command reads it.
    void commitEditing();
    void errorBox(const QString& text);
    void runBmiHandler(const std::function<void()>& work);
    void infoBox(const QString& caption, const QString& text);

    // The solver's three searches for a target weight, with their writes and
    // messages.
    calc::EnergyModel solverModel() const;
    void keepSearch(double target);
    void periodSearch(double target);
    void durationSearch(double target);

    // What the charts draw, read from the controls (MainFormCharts.cpp). The
    // projection's computes the diet into `trajectory`, refills the plan and
    // writes the weight after the diet; the diary's reads the span's values
    // into `series` and, with the trend line switched on, brings the trend up
    // to date.
    charts::BmiChartInput bmiChartInput() const;
    charts::ProjectionChartInput projectionChartInput();
    // The projection (trajectory and plan rows) of the energy tab's person and
    // diet, computed once per change of them and only read by drawing,
    // printing and exporting; true when it was computed anew.
    bool updateProjection();
    std::vector<double> projection_;
    std::vector<calc::DietPlanRow> projectionPlan_;
    std::array<double, 9> projectionKey_{};
    int projectionComputations_ = 0;
    int planShown_ = -1; // the computation the plan's list shows
    // Writes the weight after the diet into GewichtZielEd.
    void showProjectedWeight();
    // Draws the projection chart from the kept projection; writes no control.
    void drawProjection();
    charts::DiaryChartInput diaryChartInput(diary::SpanSeries& series);

    DietPlanModel* planModel_ = nullptr;
    bool printerChosen_ = false;
    std::unique_ptr<QPrinter> printer_;
    QStringList arguments_;
    bool shown_ = false;

    // The project's file (last opened or saved, empty before), whether the
    // window holds changes not saved to it, and opening in progress (whose
    // writes into the controls are no changes).
    QAction* Speichern1 = nullptr;
    QMenu* Zuletzt1 = nullptr;
    QLabel* ProjektLabel = nullptr;
    QString projectFile_;
    bool changed_ = false;
    int opening_ = 0;
    void createStatusBar();
    void fillRecentMenu();
    // Every edit of a field, radio button or check box marks a change.
    void trackChanges();
    void markChanged();
    void setProjectFile(const QString& fname);
    void showProjectState();
    // Reads or writes a project without making it the project's file (the
    // settings file welmora.dat goes through these).
    bool readProject(const QString& fname, bool showerror);
    bool writeProject(const QString& fname);
    // The controls and the diary in the project file's layout.
    QByteArray projectBytes();

    // Crash recovery: every change restarts RecoveryTimer, whose timeout
    // copies the unsaved state (with lastChange_ and the project's file) to
    // the data folder; a normal end, a save and an opened project remove the
    // copy. At start the questions wait for the window's first exposure; a
    // copy left behind is offered back first, then the command line's project
    // is opened.
    QTimer* RecoveryTimer = nullptr;
    QDateTime lastChange_;
    QElapsedTimer pendingSince_; // since the first change not in the copy
    bool waitingForExposure_ = false;
    bool started_ = false;
    // The copy in the data folder is this window's: written by it, or a
    // leftover already offered. Only then does a normal end remove it.
    bool ownsRecovery_ = false;
    // The state could not be kept in welmora.dat at the end: the copy stays.
    bool keepRecovery_ = false;
    void createRecovery();
    QString recoveryFolder() const;
    void scheduleRecovery();
    void discardRecovery();
    // At a normal end: removes the copy when it is this window's.
    void endRecovery();
    void startQuestions();
    void offerRecovery();
    // "Speichern" and "Speichern unter..." as commands: false when nothing
    // was saved (cancelled or failed).
    bool saveProject();
    bool saveProjectAs();
    // Asks "Speichern / Verwerfen / Abbrechen" when there are unsaved
    // changes; false when the command should stop.
    bool mayReplaceProject();
    // Rows deleted in the values list leave the diary.
    void deleteDiaryDays(const QList<QDate>& dates);
    // Tab order in reading order of each tab, names of the fields for
    // assistive tools, size and place of the last run.
    void setUpTabOrder();
    void restoreWindowGeometry();
    void saveWindowGeometry();
    bool geometryRestored_ = false;
    // The timer route's question is open, and the target it was asked for.
    bool askingTarget_ = false;
    double askedTarget_ = std::numeric_limits<double>::quiet_NaN();

    // Datei menu: "Werte importieren..." and its file dialog, made on first use.
    QAction* Import1 = nullptr;
    FileDialog* ImportDialog1 = nullptr;
    // The chart surfaces' context menus: save or copy the chart as shown,
    // without the pointer's read-out (MainFormChartExport.cpp).
    void createChartMenus();
    PaintBox* chartSurface(int chart) const;
    QSize chartSize(int chart) const;
    void drawChart(int chart, charts::Canvas& canvas, int width, int height);
    QImage chartImage(int chart);
    QByteArray chartSvg(int chart);
    QString chartDirectory_;

    // Diary tab: the trend line's switch (read by the diary chart), the button
    // that shows the last entered days, and the trend's statistics line.
    QCheckBox* TrendCheck = nullptr;
    QPushButton* LetzteBtn = nullptr;
    QLabel* TrendLabel = nullptr;
    // Energy tab: the hints about the planned diet, hidden when none applies.
    QLabel* HinweisLabel = nullptr;

    // Rewrites TrendLabel from the diary, the shown span, the need range and
    // the weight after the diet. Called when one of those changes, never on a
    // mouse move.
    void updateTrendLabel();
    // Recomputes trend_ when the diary's cells differ from those it was
    // computed from, whoever changed them (a diary command, an opened project).
    void refreshTrend();
    // The diary's trend as of the last refreshTrend(); every change of the
    // diary the window makes is followed by one.
    const diary::TrendSeries& trendSeries() const { return trend_; }
    // Rewrites HinweisLabel when the energy tab's plan or the height changed
    // since the last time; the projection is run only then.
    void updateHint();

    diary::TrendSeries trend_;
    // The project's diary changed since trend_ was computed.
    bool trendStale_ = true;

    // --- The project and its history (MainFormUndo.cpp) ---------------------
    // The controls write their committed values into project_; every change
    // is a step on undoStack_. A change made by typing or clicking waits as
    // stepPending_ until the event that made it is handled (or a command
    // needs the history complete: flushStep()), so that a handler's writes
    // into other controls become part of it.
    project::Project* project_ = nullptr;
    QUndoStack* undoStack_ = nullptr;
    QMenu* Bearbeiten1 = nullptr;
    QAction* Rueckgaengig1 = nullptr;
    QAction* Wiederherstellen1 = nullptr;
    project::Values recorded_; // the values as of the last step
    bool stepPending_ = false;
    QPointer<QObject> pendingControl_;
    int pendingSession_ = 0;
    int typingSession_ = 0; // counts focus changes: typing ends with one
    int applyingStep_ = 0;  // an undo or redo is writing the controls
    int batch_ = 0;         // inside a StepBatch
    bool destroying_ = false;
    class StepBatch;
    void createHistory();
    void watchFieldUndoKeys();
    static bool isHistoryKey(QEvent* event);
    void updateHistoryActions();
    project::Values valuesFromControls() const;
    void noteChange(QObject* control);
    static QString stepName(const QObject* control);
    void flushStep();
    void pushValuesStep(const QString& text, int mergeKey);
    void pushStep(const QString& text, const project::Values& now,
                  std::vector<project::DiaryChange> diary, int mergeKey);
    // A diary command's days as one step, shown at once.
    void commitDiary(const QString& text, std::vector<project::DiaryChange> changes);
    void showDiaryChange();
    void applyStep(const project::Values& values, const std::vector<project::DiaryChange>& diary,
                   bool undo);
    void showValues(const project::Values& values);
    // Opening a project: the history starts anew from what is shown.
    void restartHistory();
    void updateChanged();
    std::vector<double> hintInputs_;    // what the shown hints were computed from
};

// Groups the writes of one command (a solver result, a row taken from the
// list) into one step with the command's name.
class TMainForm::StepBatch {
public:
    StepBatch(TMainForm& w, QString text) : w_(w), text_(std::move(text)) {
        w_.flushStep();
        ++w_.batch_;
    }
    ~StepBatch() {
        if (--w_.batch_ == 0)
            w_.pushValuesStep(text_, -1);
    }
    StepBatch(const StepBatch&) = delete;
    StepBatch& operator=(const StepBatch&) = delete;

private:
    TMainForm& w_;
    QString text_;
};

} // namespace welmora

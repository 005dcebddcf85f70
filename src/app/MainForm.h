#pragma once

#include "app/Language.h"
#include "app/TabContext.h"
#include "calc/Projection.h"
#include "diary/DiaryGrid.h"
#include "project/Project.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

class QAction;
class QImage;
class QLabel;
class QMenu;
class QMenuBar;
class QPrinter;
class QPushButton;
class QTabWidget;
class QTimer;
class QUndoStack;
class QWidget;

namespace welmora {

namespace charts {
class Canvas;
}

class BmiTab;
class DiaryTab;
class EnergyTab;
class FileDialog;
class PaintBox;
class PlanTab;
class TAboutBox;
class TWasBerechnenForm;
class TWerteListenForm;
class TZielForm;

// The main window: the menus, the tool bar, the status bar, the file
// commands and the project's history. Each tab is a class of its own that owns
// its controls, their handlers and its chart (BmiTab, EnergyTab, DiaryTab,
// PlanTab); the window holds the project, shows it in the tabs and turns what
// they change into steps of its history.
//
// The window's own handlers are spread over several files by subject:
// MainForm.cpp (window, start-up, tabs), MainFormFiles.cpp, MainFormImport.cpp,
// MainFormChartExport.cpp, MainFormUndo.cpp, MainFormRecovery.cpp.
class TMainForm : public QMainWindow, private TabHost {
    Q_OBJECT
    // The re-entrancy flag and the pointer position shared by the charts.
    Q_PROPERTY(bool donotch READ donotch WRITE setDonotch)
    Q_PROPERTY(int mousex READ mousex WRITE setMousex)
    Q_PROPERTY(int mousey READ mousey WRITE setMousey)
    // The folder of the program file, with a closing slash.
    Q_PROPERTY(QString progpath MEMBER progpath)
    // How often the projection was computed, for those that check it is
    // computed once per change.
    Q_PROPERTY(int projectionComputations READ projectionComputations)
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

    bool donotch() const { return state_.donotch; }
    void setDonotch(bool on) { state_.donotch = on; }
    int mousex() const { return state_.mousex; }
    void setMousex(int x) { state_.mousex = x; }
    int mousey() const { return state_.mousey; }
    void setMousey(int y) { state_.mousey = y; }
    int projectionComputations() const;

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

    // --- Files and output -----------------------------------------------------
    QString GetProgramDir(bool create) const;
    void ffnen1Click();
    void Speichernunter1Click();
    void ExportalsCSVDatei1Click();
    bool ExportToFile(const QString& fname);
    void Druckereinrichten1Click();
    void Drucken1Click();
    void Beenden1Click();
    void berdasProgramm1Click();

public:
    // Draws the printout on a printer (or PDF writer) already set up.
    void printTo(QPrinter& target);

private slots:
    // --- Import and chart export (MainFormImport.cpp, MainFormChartExport.cpp)
    void Import1Click();
    // chart: 1 BMI, 2 projection, 3 diary.
    void PaintBoxContextMenu(int chart, const QPoint& pos);
    void ChartSaveClick(int chart);
    void ChartCopyClick(int chart);

    // --- Project file, recent files, unsaved changes (MainFormFiles.cpp) -------
    // "Speichern": to the project's file, or as "Speichern unter..." without one.
    void Speichern1Click();
    // A project from "Zuletzt geöffnet" or dropped on the window.
    void openRecent(const QString& fname);

    // --- Ansicht menu: the language of the program ----------------------------
    void Deutsch1Click();
    void English1Click();

    // --- Bearbeiten menu (MainFormUndo.cpp) -----------------------------------
    void Rueckgaengig1Click();
    void Wiederherstellen1Click();

    // --- Crash recovery (MainFormRecovery.cpp) --------------------------------
    // Writes the unsaved state to the recovery copy in the data folder.
    void RecoveryTimerTimer();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // --- What the tabs reach of the window (TabHost) --------------------------
    void commitEditing() override;
    void errorBox(const QString& text) override;
    void infoBox(const QString& caption, const QString& text) override;
    void showStatus(const QString& text, int ms) override;
    void beginStep() override;
    void endStep(const StepName& name) override;
    void commitDiary(const StepName& name, std::vector<project::DiaryChange> changes) override;

    // --- State --------------------------------------------------------------
    WindowState state_;
    QString progpath;

    // --- Menus, tool bar, tabs ------------------------------------------------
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
    BmiTab* bmiTab_ = nullptr;       // TabSheet1
    EnergyTab* energyTab_ = nullptr; // TabSheet2
    DiaryTab* diaryTab_ = nullptr;   // TabSheet3
    PlanTab* planTab_ = nullptr;     // TabSheet4

    FileDialog* OpenDialog1 = nullptr;
    FileDialog* SaveDialog1 = nullptr;
    FileDialog* SaveDialog2 = nullptr;
    // The printer that printing uses, made on first use.
    QPrinter& printer();
    bool printerChosen_ = false;
    std::unique_ptr<QPrinter> printer_;

    TAboutBox* aboutBox = nullptr;

    void createMenu();
    // "Ansicht" > "Sprache": the language, switched at once and remembered.
    void createViewMenu();
    void chooseLanguage(Language language);
    QMenu* Ansicht1 = nullptr;
    QMenu* Sprache1 = nullptr;
    QAction* Deutsch1 = nullptr;
    QAction* English1 = nullptr;
    // Every text of the window in the language now shown.
    void retranslateUi();
    void createToolbar(QWidget* parent);
    void createTabs(QWidget* parent);
    void createDialogs();
    void wireHandlers();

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
    // Tab order in reading order of each tab, names of the fields for
    // assistive tools, size and place of the last run.
    void setUpTabOrder();
    void restoreWindowGeometry();
    void saveWindowGeometry();
    bool geometryRestored_ = false;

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

    // --- The project and its history (MainFormUndo.cpp) ---------------------
    // The tabs write their committed values into project_; every change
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
    void createHistory();
    void watchFieldUndoKeys();
    static bool isHistoryKey(QEvent* event);
    void updateHistoryActions();
    // The menu and every step of the history named in the language now shown.
    void retranslateHistory();
    project::Values valuesFromControls() const;
    void noteChange(QObject* control);
    // The untranslated name of the value a control holds, or nullptr.
    static const char* stepName(const QObject* control);
    // "Größe ändern" for a step of that value, "Änderung" without a name.
    static QString valueStepText(const char* name);
    void flushStep();
    void pushValuesStep(const StepName& name, int mergeKey);
    void pushStep(const StepName& name, const project::Values& now,
                  std::vector<project::DiaryChange> diary, int mergeKey);
    void applyStep(const project::Values& values, const std::vector<project::DiaryChange>& diary,
                   bool undo);
    // Writes the values into the tabs' controls and brings every result up to
    // date, as opening a project does; the writes are no new changes.
    void showValues(const project::Values& values);
    // Opening a project: the history starts anew from what is shown.
    void restartHistory();
    void updateChanged();
};

} // namespace welmora

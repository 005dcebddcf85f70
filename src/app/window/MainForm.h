#pragma once

#include "app/tabs/TabContext.h"
#include "calc/Projection.h"
#include "files/ProjectExtras.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPrinter;
class QPushButton;
class QTabWidget;

namespace welmora {

class BmiTab;
class ChartExport;
class DiaryTab;
class EnergyTab;
class FileDialog;
class HelpMenu;
class HistoryMenu;
class LanguageMenu;
class PlanTab;
class RecoveryKeeper;
class TAboutBox;
class TWasBerechnenForm;
class TWerteListenForm;
class TZielForm;

// The main window: the menus, the tool bar, the status bar and the file
// commands around the project. The project holds every value; its results
// are computed in the core; its history, the recovery copy and the charts'
// export are objects of their own beside the window. Each tab shows the
// project and turns its controls' edits into changes of it (BmiTab,
// EnergyTab, DiaryTab, PlanTab).
//
// The window's own handlers are in two files: MainForm.cpp (window, start-up,
// tabs, the tabs' changes, recovery) and MainFormFiles.cpp (the file commands,
// the import, printing).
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
    // A start builds what the window's first picture shows and leaves the
    // diary and plan tabs for right after it (AfterFirstPicture); everything
    // else builds the whole window at once.
    enum class TabBuilding { Whole, AfterFirstPicture };
    // The window shows `document`, which outlives it.
    explicit TMainForm(project::Document& document, TabBuilding building = TabBuilding::Whole,
                       QWidget* parent = nullptr);
    ~TMainForm() override;

    // Called once by the start-up after the dialogs exist.
    void setDialogs(TZielForm* ziel, TWerteListenForm* werte, TAboutBox* about,
                    TWasBerechnenForm* was);
    void setCommandLine(const QStringList& arguments) { arguments_ = arguments; }
    // Builds the tabs left for after the first picture, in their places;
    // nothing when they are built. Every control of the window exists
    // after it.
    void completeTabs();
    bool started() const { return started_; }

    // The rows of the diet plan as the list shows them.
    const std::vector<calc::DietPlanRow>& dietPlanRows() const;
    // The document the window shows: the project, its results and its history.
    project::Document& document() { return doc_; }
    project::Project& project() { return doc_.project(); }
    const project::Results& results() const { return doc_.results(); }
    project::History& history() { return doc_.history(); }
    // Starts the history at the project as it is (for tools that build a
    // project in one go).
    void showProject();
    const diary::DiaryGrid& diary() const { return doc_.project().diary(); }

    bool donotch() const { return state_.donotch; }
    void setDonotch(bool on) { state_.donotch = on; }
    int mousex() const { return state_.mousex; }
    void setMousex(int x) { state_.mousex = x; }
    int mousey() const { return state_.mousey; }
    void setMousey(int y) { state_.mousey = y; }
    int projectionComputations() const;

public slots:
    // Reads a project file into the project; with showerror, a file that
    // cannot be read is reported.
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
    // "Als PDF speichern...": the printout into a PDF file chosen in a save
    // dialog, named after the project.
    void AlsPdf1Click();
    // "Neu": after the question about unsaved changes, an untitled project
    // with the start values and an empty diary.
    void Neu1Click();
    void Beenden1Click();
    void berdasProgramm1Click();
    void Import1Click();
    // "Speichern": to the project's file, or as "Speichern unter..." without one.
    void Speichern1Click();
    // A project from "Zuletzt geöffnet" or dropped on the window.
    void openRecent(const QString& fname);

public:
    // Draws the printout on a printer (or PDF writer) already set up.
    void printTo(QPrinter& target);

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

    // --- The document and the state of the window ------------------------------
    project::Document& doc_;
    WindowState state_;
    QString progpath;
    HistoryMenu* historyMenu_ = nullptr;

    // --- Menus, tool bar, tabs ------------------------------------------------
    QMenuBar* MainMenu1 = nullptr;
    QMenu* Datei1 = nullptr;
    QAction* Neu1 = nullptr;
    QAction* ffnen1 = nullptr;
    QAction* Speichern1 = nullptr;
    QAction* Speichernunter1 = nullptr;
    QAction* N3 = nullptr;
    QAction* ExportalsCSVDatei1 = nullptr;
    QAction* Import1 = nullptr;
    QAction* N1 = nullptr;
    QAction* Druckereinrichten1 = nullptr;
    QAction* Drucken1 = nullptr;
    QAction* AlsPdf1 = nullptr;
    FileDialog* PdfDialog1 = nullptr;
    // After printing into a PDF file: where it went, in the status bar.
    void reportPdf(const QString& file);
    QAction* N2 = nullptr;
    QAction* Beenden1 = nullptr;
    QAction* berdasProgramm1 = nullptr;
    QMenu* Zuletzt1 = nullptr;
    LanguageMenu* languageMenu_ = nullptr;
    HelpMenu* helpMenu_ = nullptr;

    QPushButton* BitBtn1 = nullptr; // Öffnen...
    QPushButton* BitBtn2 = nullptr; // Speichern unter...
    QPushButton* BitBtn5 = nullptr; // Drucken
    QLabel* ProjektLabel = nullptr;

    QTabWidget* PageControl1 = nullptr;
    BmiTab* bmiTab_ = nullptr;       // TabSheet1
    EnergyTab* energyTab_ = nullptr; // TabSheet2
    DiaryTab* diaryTab_ = nullptr;   // TabSheet3
    PlanTab* planTab_ = nullptr;     // TabSheet4
    ChartExport* chartExport_ = nullptr;

    FileDialog* OpenDialog1 = nullptr;
    FileDialog* SaveDialog1 = nullptr;
    FileDialog* SaveDialog2 = nullptr;
    FileDialog* ImportDialog1 = nullptr; // made on first use
    // The printer that printing uses, made on first use.
    QPrinter& printer();
    bool printerChosen_ = false;
    std::unique_ptr<QPrinter> printer_;
    TAboutBox* aboutBox = nullptr;

    void createMenu();
    // Every text of the window in the language now shown.
    void retranslateUi();
    void createToolbar(QWidget* parent);
    void createTabs(QWidget* parent);
    void createDialogs();
    void wireHandlers();
    void createStatusBar();
    // F10 opens the first menu; Ctrl+Tab and Ctrl+Shift+Tab go through the
    // tabs from anywhere in the window.
    // Tab order in reading order of each tab; size and place of the last run.
    void setUpTabOrder();
    void restoreWindowGeometry();
    void saveWindowGeometry();
    bool geometryRestored_ = false;

    // --- The project's file ---------------------------------------------------
    // The project is the file's now (opened, saved).
    void setProjectFile(const QString& fname);
    void showProjectState();
    // Reads a project file into the project (no history step); false when it
    // cannot be read.
    bool readProject(const QString& fname, bool showerror);
    // welmora.dat at the start: a damaged one is kept aside and reported in
    // the status bar. True when it was read; `kept` is what it holds beyond
    // the layout (the project file the state belongs to).
    bool readSettingsFile(const QString& fname, files::ProjectExtras& kept);
    bool writeProject(const QString& fname);
    // "Speichern" and "Speichern unter..." as commands: false when nothing
    // was saved (cancelled or failed).
    bool saveProject();
    bool saveProjectAs();
    // Asks "Speichern / Verwerfen / Abbrechen" when there are unsaved
    // changes; false when the command should stop.
    bool mayReplaceProject();
    enum class Unsaved { None, Saved, Discarded, Cancelled };
    Unsaved askAboutChanges();
    // "Verwerfen" on closing: the next start shows the project as saved.
    bool discardOnClose_ = false;
    // The state of the last run as welmora.dat keeps it: its project file
    // and whether it differs from it.
    QString keptFile_;
    bool keptChanged_ = false;
    bool keptRead_ = false;

    // --- Start and end ---------------------------------------------------------
    // The start's questions wait for the window's first exposure: a copy left
    // behind is offered back first, then the command line's project is opened.
    RecoveryKeeper* recovery_ = nullptr;
    QStringList arguments_;
    bool shown_ = false;
    bool waitingForExposure_ = false;
    bool started_ = false;
    void startQuestions();
    // True when the copy's changes were brought back.
    bool offerRecovery();
    // The project's file and its "geändert" as the last end left them.
    void restoreLastProject();
    // welmora.dat's bytes for the end: the state shown, or with "Verwerfen"
    // the project as its file holds it.
    QByteArray stateForNextStart() const;
    static constexpr int kStartMessageMs = 30000;
    static constexpr int kStatusMessageMs = 10000;
};

} // namespace welmora

#include "app/window/MainForm.h"

#include "widgets/WindowKeys.h"

#include "app/tabs/BmiTab.h"
#include "app/window/ChartExport.h"
#include "app/tabs/DiaryTab.h"
#include "app/tabs/EnergyTab.h"
#include "app/help/HelpMenu.h"
#include "app/window/HistoryMenu.h"
#include "app/window/LanguageMenu.h"
#include "app/tabs/PlanTab.h"
#include "app/window/ProjectDrop.h"
#include "app/window/RecentFiles.h"
#include "app/window/RecoveryKeeper.h"
#include "app/tabs/TabWidgets.h"
#include "files/ProjectFile.h"
#include "project/Rules.h"
#include "widgets/DatePicker.h"
#include "widgets/ErrorBox.h"
#include "widgets/FileDialog.h"
#include "widgets/NumericField.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>


namespace welmora {

TMainForm::TMainForm(project::Document& document, TabBuilding building, QWidget* parent)
    : QMainWindow(parent), doc_(document) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Tarvisk Welmora 1.0"));

    createMenu();
    historyMenu_ = new HistoryMenu(MainMenu1, berdasProgramm1, doc_.history(), [this] { commitEditing(); });
    languageMenu_ = new LanguageMenu(MainMenu1, berdasProgramm1, [this] { commitEditing(); });

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    createToolbar(central);
    layout->addWidget(BitBtn1->parentWidget());

    createDialogs();
    createTabs(central);
    helpMenu_ = new HelpMenu(this, berdasProgramm1, PageControl1);
    layout->addWidget(PageControl1, 1);
    setCentralWidget(central);

    createStatusBar();
    // The document says whether the project differs from its file.
    connect(&doc_, &project::Document::fileStateChanged, this, [this] { showProjectState(); });
    recovery_ = new RecoveryKeeper(
        this, [this](bool create) { return GetProgramDir(create); },
        [this]() -> std::optional<RecoveryKeeper::State> {
            if (!doc_.isChanged())
                return std::nullopt;
            const project::Project& p = doc_.project();
            return RecoveryKeeper::State{files::serializeProject(p.toFile()) +
                                             files::serializeExtras(p.extras()),
                                         doc_.file()};
        });
    retranslateUi();

    // The status bar comes on top of the designed size, so that the charts
    // keep theirs; a window too small for what its tabs hold starts at their
    // least size.
    resize(QSize(643, 488 + menuBar()->sizeHint().height() + statusBar()->sizeHint().height())
               .expandedTo(minimumSizeHint()));
    centreOnScreen(this);

    wireHandlers();
    installWindowKeys(this, MainMenu1, PageControl1, [this] { commitEditing(); });
    FormCreate();
    // No state of an earlier run: the first start ever offers the first
    // steps; its end leaves the state behind.
    if (!QFileInfo::exists(GetProgramDir(false) + QString::fromLatin1(files::kSettingsFileName)))
        helpMenu_->offerFirstSteps(statusBar());
    doc_.history().restart();
    restoreLastProject();
    // Every step is kept in the recovery copy soon after.
    connect(&doc_.history(), &project::History::stepsChanged, this, [this] {
        if (doc_.isChanged())
            recovery_->changed();
    });
    // A .wlm file dropped anywhere on the window, fields included, is opened
    // as a project once the drop is over.
    new ProjectDrop(this, [this](const QString& fname) { openRecent(fname); });
    restoreWindowGeometry();
    if (building == TabBuilding::Whole)
        completeTabs();
}

TMainForm::~TMainForm() {
    // Off the screen first, as a closed window goes: a field being typed into
    // hands its text on as it loses the focus while the window and its tabs
    // still exist, not from inside QWidget's destructor.
    hide();
    disconnect(qApp, nullptr, this, nullptr);
    // The document outlives the window: nothing of the window hears of it
    // any more while the window's parts go.
    for (QObject* watched : {static_cast<QObject*>(&doc_), static_cast<QObject*>(&doc_.project()),
                             static_cast<QObject*>(&doc_.history())})
        disconnect(watched, nullptr, this, nullptr);
    // A window that goes away without a crash leaves no recovery copy.
    recovery_->end(false);
}

void TMainForm::setDialogs(TZielForm* ziel, TWerteListenForm* werte, TAboutBox* about,
                           TWasBerechnenForm* was) {
    completeTabs();
    aboutBox = about;
    energyTab_->setDialogs(ziel, was);
    diaryTab_->setDialog(werte);
}

const std::vector<calc::DietPlanRow>& TMainForm::dietPlanRows() const {
    return doc_.results().planRows();
}

int TMainForm::projectionComputations() const {
    return doc_.results().computations(project::Results::Part::Projection);
}

void TMainForm::createMenu() {
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    Datei1 = new QMenu(MainMenu1);
    Datei1->setObjectName(QStringLiteral("Datei1"));
    MainMenu1->addMenu(Datei1);
    auto action = [this](const char* name) {
        QAction* a = Datei1->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    auto separator = [this](const char* name) {
        QAction* a = Datei1->addSeparator();
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    Neu1 = action("Neu1");
    Neu1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    ffnen1 = action("ffnen1");
    Zuletzt1 = new QMenu(Datei1);
    Zuletzt1->setObjectName(QStringLiteral("Zuletzt1"));
    Datei1->addMenu(Zuletzt1);
    // Filled as the Datei menu opens: a file opened or saved since, or one
    // gone missing, shows there at once.
    connect(Datei1, &QMenu::aboutToShow, this,
            [this] { recent::fillMenu(Zuletzt1, [this](const QString& f) { openRecent(f); }); });
    Speichern1 = action("Speichern1");
    Speichernunter1 = action("Speichernunter1");
    N3 = separator("N3");
    ExportalsCSVDatei1 = action("ExportalsCSVDatei1");
    Import1 = action("Import1");
    N1 = separator("N1");
    Druckereinrichten1 = action("Druckereinrichten1");
    Drucken1 = action("Drucken1");
    Drucken1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    AlsPdf1 = action("AlsPdf1");
    N2 = separator("N2");
    Beenden1 = action("Beenden1");
    // Set explicitly: not every platform has a standard key for quitting.
    ffnen1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    Speichern1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Speichernunter1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    Beenden1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    berdasProgramm1 = MainMenu1->addAction(QString());
    berdasProgramm1->setObjectName(QStringLiteral("berdasProgramm1"));
    connect(Import1, &QAction::triggered, this, [this] { Import1Click(); });
}

void TMainForm::retranslateUi() {
    // Each caption with its underlined letter (Qt's mnemonic), one of its own
    // in each menu and on the menu bar.
    Datei1->setTitle(tr("&Datei"));
    Neu1->setText(tr("&Neu"));
    ffnen1->setText(tr("Ö&ffnen..."));
    Zuletzt1->setTitle(tr("&Zuletzt geöffnet"));
    Speichern1->setText(tr("&Speichern"));
    Speichernunter1->setText(tr("Speichern &unter..."));
    ExportalsCSVDatei1->setText(tr("&Export als CSV Datei..."));
    Import1->setText(tr("Werte &importieren..."));
    Druckereinrichten1->setText(tr("Drucker ein&richten..."));
    Drucken1->setText(tr("&Drucken"));
    AlsPdf1->setText(tr("Als &PDF speichern..."));
    Beenden1->setText(tr("&Beenden"));
    berdasProgramm1->setText(tr("Über das &Programm..."));
    languageMenu_->retranslate();
    helpMenu_->retranslate();
    BitBtn1->setText(tr("Öffnen..."));
    BitBtn2->setText(tr("Speichern unter..."));
    BitBtn5->setText(tr("Drucken"));
    PageControl1->setTabText(0, tr("BMI - Ermitteln Sie Ihr Zielgewicht"));
    PageControl1->setTabText(1, tr("Kalorien - Wie viel benötigen Sie?"));
    PageControl1->setTabText(2, tr("Ihre Gewichtskurve"));
    PageControl1->setTabText(3, tr("Diätplan"));
    PageControl1->setAccessibleName(tr("Registerkarten"));
    historyMenu_->retranslate();
    showProjectState();
    recent::fillMenu(Zuletzt1, [this](const QString& f) { openRecent(f); });
}

void TMainForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // The tabs ask for the results' texts anew once their fields show
        // the new locale's numbers.
        doc_.results().retranslate();
        retranslateUi();
    }
    QMainWindow::changeEvent(event);
}

void TMainForm::createToolbar(QWidget* parent) {
    using tabs::button;
    QWidget* strip = tabs::panel(parent, "ToolbarPanel");
    strip->setFixedHeight(41);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(4, 4, 4, 4);
    BitBtn1 = button(strip, "BitBtn1");
    BitBtn2 = button(strip, "BitBtn2");
    BitBtn5 = button(strip, "BitBtn5");
    row->addWidget(BitBtn1);
    row->addWidget(BitBtn2);
    row->addWidget(BitBtn5);
    row->addStretch(1);
}

void TMainForm::createTabs(QWidget* parent) {
    PageControl1 = new QTabWidget(parent);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    bmiTab_ = new BmiTab(state_, *this, doc_, PageControl1);
    // The energy tab's controls decide the window's least size, which the
    // first picture already has; the diary and the plan, smaller, come
    // after it (completeTabs), on pages that hold their places until then.
    energyTab_ = new EnergyTab(state_, *this, doc_, PageControl1);
    // The captions come with retranslateUi().
    PageControl1->addTab(bmiTab_, QString());
    PageControl1->addTab(energyTab_, QString());
    for (int page = 2; page < 4; ++page)
        PageControl1->addTab(new QWidget, QString());
    PageControl1->setCurrentIndex(0);
    // Each tab shows the project; none reads another.
    connect(&doc_.project(), &project::Project::changed, bmiTab_, &BmiTab::showProject);
    connect(&doc_.project(), &project::Project::changed, energyTab_, &EnergyTab::showProject);
}

void TMainForm::completeTabs() {
    if (diaryTab_)
        return;
    diaryTab_ = new DiaryTab(state_, *this, doc_, PageControl1);
    planTab_ = new PlanTab(*this, doc_, *SaveDialog2, PageControl1);
    connect(&doc_.project(), &project::Project::changed, diaryTab_, &DiaryTab::showProject);
    connect(&doc_.project(), &project::Project::changed, planTab_, &PlanTab::showProject);
    // Each page takes its place: the tab shown and its caption stay, and no
    // tab change is reported.
    {
        const QSignalBlocker quiet(PageControl1);
        const int shown = PageControl1->currentIndex();
        for (const auto& [index, tab] : {std::pair<int, QWidget*>{2, diaryTab_}, {3, planTab_}}) {
            QWidget* placeholder = PageControl1->widget(index);
            const QString caption = PageControl1->tabText(index);
            PageControl1->removeTab(index);
            PageControl1->insertTab(index, tab, caption);
            delete placeholder;
        }
        PageControl1->setCurrentIndex(shown);
    }
    chartExport_ = new ChartExport(this, {bmiTab_, energyTab_, diaryTab_},
                                   [this] { errorBox(saveErrorText()); });
    historyMenu_->watchFields(centralWidget());
    setUpTabOrder();
}

void TMainForm::createDialogs() {
    // The filters in the language of the moment the dialog is shown.
    auto wlmFilter = [] { return tr("Welmora Projekt (*.wlm)"); };
    OpenDialog1 = new FileDialog(FileDialog::Mode::Open, wlmFilter, QStringLiteral("wlm"), this);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    SaveDialog1 = new FileDialog(FileDialog::Mode::Save, wlmFilter, QStringLiteral("wlm"), this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog2 = new FileDialog(
        FileDialog::Mode::Save, [] { return tr("CSV Dateien (*.csv)"); }, QStringLiteral("csv"),
        this);
    SaveDialog2->setObjectName(QStringLiteral("SaveDialog2"));
    PdfDialog1 = new FileDialog(
        FileDialog::Mode::Save, [] { return tr("PDF Dateien (*.pdf)"); }, QStringLiteral("pdf"),
        this);
    PdfDialog1->setObjectName(QStringLiteral("PdfDialog1"));
}

QPrinter& TMainForm::printer() {
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void TMainForm::wireHandlers() {
    // Toolbar and menu.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ffnen1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Speichernunter1Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { Drucken1Click(); });
    connect(Neu1, &QAction::triggered, this, [this] { Neu1Click(); });
    connect(ffnen1, &QAction::triggered, this, [this] { ffnen1Click(); });
    connect(AlsPdf1, &QAction::triggered, this, [this] { AlsPdf1Click(); });
    connect(Speichern1, &QAction::triggered, this, [this] { Speichern1Click(); });
    connect(Speichernunter1, &QAction::triggered, this, [this] { Speichernunter1Click(); });
    connect(ExportalsCSVDatei1, &QAction::triggered, this, [this] { ExportalsCSVDatei1Click(); });
    connect(Druckereinrichten1, &QAction::triggered, this, [this] { Druckereinrichten1Click(); });
    connect(Drucken1, &QAction::triggered, this, [this] { Drucken1Click(); });
    connect(Beenden1, &QAction::triggered, this, [this] { Beenden1Click(); });
    connect(berdasProgramm1, &QAction::triggered, this, [this] { berdasProgramm1Click(); });

    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
}

void TMainForm::FormCreate() {
    progpath = QCoreApplication::applicationDirPath();
    if (!progpath.endsWith(QLatin1Char('/')))
        progpath += QLatin1Char('/');
    // The settings file is the state of the last run, not a project.
    // It also names the project file that state belongs to.
    files::ProjectExtras kept;
    keptRead_ = readSettingsFile(GetProgramDir(false) + QStringLiteral("welmora.dat"), kept);
    keptFile_ = kept.stateFile;
    keptChanged_ = kept.stateChanged;
}

void TMainForm::showEvent(QShowEvent* event) {
    // Centred at the size it shows with, once its layout has settled; a
    // window larger than the screen (a large scale factor on a small screen)
    // keeps its menu bar on it.
    if (!shown_ && !geometryRestored_) {
        if (layout())
            layout()->activate();
        centreOnScreen(this);
    }
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        // The start's questions come over the window, once it is on the screen.
        QMetaObject::invokeMethod(this, &TMainForm::startQuestions, Qt::QueuedConnection);
    }
}

void TMainForm::FormShow() {
    completeTabs();
    const bool restored = offerRecovery();
    if (arguments_.isEmpty())
        return;
    // Changes just brought back to the command line's own project are that
    // project, shown with them: opening its file again would only ask to
    // drop them. Over other restored changes the usual question comes first.
    if (restored && !doc_.file().isEmpty() &&
        QFileInfo(doc_.file()) == QFileInfo(arguments_.first()))
        return;
    if (doc_.isChanged() && !mayReplaceProject())
        return;
    openfile(arguments_.first(), true);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // Unsaved changes of a project file: "Speichern", "Verwerfen" or
    // "Abbrechen"; a save that fails keeps the window open. An untitled
    // project is the program's own state, which the next start shows again:
    // nothing to ask.
    commitEditing();
    const Unsaved answer = doc_.file().isEmpty() ? Unsaved::None : askAboutChanges();
    if (answer == Unsaved::Cancelled) {
        event->ignore();
        return;
    }
    discardOnClose_ = answer == Unsaved::Discarded;
    FormClose();
    saveWindowGeometry();
    event->accept();
}

void TMainForm::restoreWindowGeometry() {
    // The first start keeps the designed size, centred.
    geometryRestored_ = restoreWindowPlace(this);
    // The tab the window was closed on, without a tab change's catching up:
    // the values are as the last run left them. A tab made after the first
    // picture is made now, so that the first picture shows it.
    const int tab = QSettings().value(QStringLiteral("window/tab"), 0).toInt();
    if (tab > 0 && tab < PageControl1->count()) {
        if (tab >= 2)
            completeTabs();
        const QSignalBlocker quiet(PageControl1);
        PageControl1->setCurrentIndex(tab);
    }
}

void TMainForm::saveWindowGeometry() {
    // A window that was never shown has no size of the user's to keep.
    if (!shown_)
        return;
    saveWindowPlace(this);
    QSettings().setValue(QStringLiteral("window/tab"), PageControl1->currentIndex());
}

void TMainForm::setUpTabOrder() {
    // After the toolbar and the tab bar (which come first by creation), each
    // tab's controls in the order the tab gives.
    const QList<QWidget*> order = bmiTab_->tabOrder() + energyTab_->tabOrder() +
                                  diaryTab_->tabOrder() + planTab_->tabOrder();
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TMainForm::PageControl1Change() {
    // Both weight fields agree, and BMI and basal rate follow the weight.
    if (state_.donotch)
        return;
    doc_.catchUp(&project::rules::tabChange);
}

void TMainForm::commitEditing() {
    if (auto* field = qobject_cast<NumericField*>(QApplication::focusWidget()))
        field->commit();
    else if (auto* picker = qobject_cast<DatePicker*>(QApplication::focusWidget()))
        picker->commit();
    else if (QWidget* w = QApplication::focusWidget())
        if (auto* owner = qobject_cast<NumericField*>(w->parentWidget()))
            owner->commit();
}

void TMainForm::errorBox(const QString& text) {
    showErrorBox(this, text);
}

void TMainForm::infoBox(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, this);
    box.exec();
}

void TMainForm::showStatus(const QString& text, int ms) {
    if (text.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(text, ms);
}

void TMainForm::showProject() {
    doc_.history().restart();
}

// --- Start: the recovery copy, then the command line's project ------------------

void TMainForm::startQuestions() {
    // A question asked before the window is on the screen would stand alone
    // on the desktop; the start waits for the window's first exposure.
    QWindow* window = windowHandle();
    if (window && !window->isExposed()) {
        if (!waitingForExposure_) {
            waitingForExposure_ = true;
            window->installEventFilter(this);
        }
        return;
    }
    FormShow();
    started_ = true;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (waitingForExposure_ && event->type() == QEvent::Expose && watched == windowHandle() &&
        windowHandle()->isExposed()) {
        waitingForExposure_ = false;
        watched->removeEventFilter(this);
        // After the exposure has been handled, so that the window is drawn
        // under the question.
        QMetaObject::invokeMethod(this, &TMainForm::startQuestions, Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TMainForm::offerRecovery() {
    const RecoveryKeeper::Offer offer = recovery_->offer();
    if (offer.answer == RecoveryKeeper::Offer::Answer::Discard) {
        // Back to the project as it was last saved: its file, when it had one.
        const QString file = offer.found.info.projectFile;
        if (!file.isEmpty() && !readProject(file, false))
            showStatus(tr("Die Projektdatei „%1“ kann nicht mehr gelesen werden; der letzte "
                          "Stand wird ohne Datei gezeigt.")
                           .arg(QDir::toNativeSeparators(file)),
                       kStartMessageMs);
        else if (!file.isEmpty())
            setProjectFile(file);
        return false;
    }
    if (offer.answer != RecoveryKeeper::Offer::Answer::Restore)
        return false;
    // The state belongs to the project's file and is not saved there: no
    // step of its history is the saved state.
    doc_.open(offer.found.project, offer.found.extras);
    doc_.setBelongsTo(offer.found.info.projectFile, true);
    recovery_->setLastChange(offer.found.info.lastChange);
    // As an opened project: a diary whose entries lie outside the shown
    // span would come back on an empty chart.
    diaryTab_->showLastEntriesIfSpanEmpty();
    return true;
}

} // namespace welmora

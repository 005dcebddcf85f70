/*
 * Builds the main window in code (menu, toolbar strip, four tabs, file dialogs) and connects the
 * controls' signals to the handler methods. The constructor depends on a fixed order: the create
 * methods fill the member pointers, wireHandlers() connects them, FormCreate() sets start values
 * and reads the state of the last run, and then change tracking, history and tab order follow.
 * From there control runs from Qt signals and the chart surfaces' paint and mouse callbacks into
 * the handlers. Object names set at creation also serve setUpTabOrder(), which finds the controls
 * by them. The first show centres the window unless a stored geometry was restored, then queues
 * the start questions; closing stores the geometry and ends the recovery copy.
 */
#include "app/MainForm.h"

#include "widgets/ErrorBox.h"
#include "widgets/DatePicker.h"
#include "app/DietPlanModel.h"
#include "widgets/FileDialog.h"
#include "text/Format.h"
#include "widgets/NumericField.h"
#include "widgets/PaintBox.h"
#include "widgets/ReportView.h"
#include "calc/StartValues.h"
#include "charts/ChartLayout.h"
#include "dialogs/WerteListenForm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QUndoStack>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace welmora {
namespace {

// The two pale backgrounds tell fields meant for entry (green) from fields that show a computed
// value (orange); makeField() picks between them. The dark red is the text colour of the hint line
// on the energy tab.
const QColor kInputColor(192, 220, 192);
const QColor kResultColor(240, 202, 166);
const QColor kWarningColor(176, 40, 0);

// Creates a number field with its range, step and start value. The result flag chooses the
// background and nothing else: a result field still emits changed, and wireHandlers() connects
// BMIEd, GrundEd, KalorienEd and Kalorien2Ed to handlers like the entry fields.
NumericField* makeField(QWidget* parent, const char* name, NumericField::Type type, double min,
                        double max, double step, double start, bool result) {
    auto* f = new NumericField(type, min, max, step, start, parent);
    // The name must equal the string in setUpTabOrder(), which looks the control up by it. A
    // control renamed here alone drops out of the tab chain without any message.
    f->setObjectName(QString::fromLatin1(name));
    f->setBackground(result ? kResultColor : kInputColor);
    f->setMinimumWidth(80);
    return f;
}

// A label; given the field it stands for, the label also names that field for
// assistive tools and moves the focus to it on its mnemonic.
QLabel* label(const QString& text, QWidget* parent, QWidget* buddy = nullptr) {
    auto* l = new QLabel(text, parent);
    // The buddy is left out for labels that go through addRow(), because that function ties label
    // and field together itself.
    if (buddy) {
        l->setBuddy(buddy);
        buddy->setAccessibleName(text);
    }
    return l;
}

// Creates the button without putting it in a group. The caller adds it to a QButtonGroup, which
// makes the choice exclusive whatever other radio buttons share the same parent.
QRadioButton* radio(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QRadioButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// A plain named container for a tab page or a strip of controls. It has no layout yet; the caller
// adds one.
QWidget* panel(QWidget* parent, const char* name) {
    auto* p = new QWidget(parent);
    p->setObjectName(QString::fromLatin1(name));
    return p;
}

// A field with its label on the left and an optional unit on the right, as one
// grid row.
void addRow(QGridLayout* grid, int row, int col, QWidget* labelWidget, NumericField* field,
            const QString& unit = {}) {
    // A text label becomes the field's buddy. A radio button in the label column has a focus and a
    // click of its own, so it only lends the field its text as accessible name.
    if (auto* l = qobject_cast<QLabel*>(labelWidget)) {
        l->setBuddy(field);
        field->setAccessibleName(l->text());
    } else if (auto* b = qobject_cast<QAbstractButton*>(labelWidget)) {
        field->setAccessibleName(b->text());
    }
    // One row takes up to three columns from col on. With row 2 and col 0, FixedKaloCheck goes to
    // column 0, ZufuhrEd to column 1 and "kcal" to column 2; without a unit the third column stays
    // empty.
    grid->addWidget(labelWidget, row, col);
    grid->addWidget(field, row, col + 1);
    if (!unit.isEmpty())
        grid->addWidget(new QLabel(unit, field->parentWidget()), row, col + 2);
}

// Adds a chart surface that takes the tab's spare room but never less than its
// design size: the layout holds that size (struts), not the surface, so that a
// tab with more controls makes the window grow instead of the chart shrink.
void addChart(QVBoxLayout* tab, PaintBox* chart) {
    // A strut works across its layout's direction, so two are needed: the one in the horizontal
    // row holds the chart's height, the one in the tab's vertical layout holds its width. The row
    // is added with stretch 1 and so takes the spare height.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addStrut(chart->sizeHint().height());
    row->addWidget(chart);
    tab->addLayout(row, 1);
    tab->addStrut(chart->sizeHint().width());
}

} // namespace

// The order of the steps matters. Controls exist before wireHandlers() uses their pointers, and
// FormCreate() runs with the handlers connected. trackChanges() and restartHistory() follow once
// the start values and the last run's state are in the fields.
TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Tarvisk Welmora 1.0"));
    project_ = new project::Project(this);

    createMenu();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    createToolbar(central);
    // createToolbar() returns nothing, so its strip is reached as the parent of BitBtn1. The call
    // must therefore come before this line.
    layout->addWidget(BitBtn1->parentWidget());

    PageControl1 = new QTabWidget(central);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(createBmiTab(), QStringLiteral("BMI - Ermitteln Sie Ihr Zielgewicht"));
    PageControl1->addTab(createEnergyTab(), QStringLiteral("Kalorien - Wie viel benötigen Sie?"));
    PageControl1->addTab(createDiaryTab(), QStringLiteral("Ihre Gewichtskurve"));
    PageControl1->addTab(createPlanTab(), QStringLiteral("Diätplan"));
    PageControl1->setCurrentIndex(0);
    // Stretch 1 gives the tabs the height that the fixed toolbar strip leaves over.
    layout->addWidget(PageControl1, 1);
    setCentralWidget(central);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Only the interval of 3000 ms is set here; the timer is not started. Its timeout leads to
    // Timer1Timer() once wireHandlers() has run.
    Timer1->setInterval(3000);

    createDialogs();
    createChartMenus();
    createStatusBar();
    createHistory();
    createRecovery();

    // The status bar comes on top of the designed size, so that the charts
    // keep theirs; a window too small for what its tabs hold starts at their
    // least size.
    resize(QSize(643, 488 + menuBar()->sizeHint().height() + statusBar()->sizeHint().height())
               .expandedTo(minimumSizeHint()));
    // Centres the window on the free area of the primary screen, if there is one. With an area
    // from 0 to 1919 across and a window 643 wide, the left edge is 959 - 321 = 638. showEvent()
    // centres again, since the size can still change until then.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }

    // PageControl1, the radio buttons and the chart surfaces already have their first state here,
    // so setting it up has not called a handler of this window. Moving this line up would let the
    // create methods trigger calculations on controls that do not exist yet.
    wireHandlers();
    FormCreate();
    trackChanges();
    watchFieldUndoKeys();
    restartHistory();
    setUpTabOrder();
    // Comes last so that a stored size and position replace the designed size and the centring
    // above.
    restoreWindowGeometry();
}

TMainForm::~TMainForm() {
    // The history goes with the window's children, after the menus whose
    // actions it would update.
    if (undoStack_)
        undoStack_->disconnect(this);
    // The controls going away may move the focus or a radio button's check:
    // no change of the project, and nothing to keep a pointer to.
    destroying_ = true;
    // Cuts the application's signals to this window. The child controls are deleted by the base
    // class destructors after this body has ended, when the members of TMainForm are gone, so a
    // slot called then would work on destroyed state.
    disconnect(qApp, nullptr, this, nullptr);
    // A window that goes away without a crash leaves no recovery copy.
    endRecovery();
}

// Hands over the dialogs, which are created elsewhere; the window keeps plain pointers and does
// not delete them here. Call it once per list form: a second call with the same one would connect
// deleteRequested again, and deleteDiaryDays() would run twice for one request.
void TMainForm::setDialogs(TZielForm* ziel, TWerteListenForm* werte, TAboutBox* about,
                           TWasBerechnenForm* was) {
    zielForm = ziel;
    werteListenForm = werte;
    aboutBox = about;
    wasBerechnenForm = was;
    // A null list form is accepted and just gets no connection.
    if (werte)
        connect(werte, &TWerteListenForm::deleteRequested, this, &TMainForm::deleteDiaryDays);
}

// Reads the rows from the model behind ListView1, so callers see the same plan as the table. The
// model is made in createPlanTab(), so this must not be called before that.
const std::vector<calc::DietPlanRow>& TMainForm::dietPlanRows() const {
    return planModel_->rows();
}

// Builds the menu from top to bottom, so the order of the calls is the order of the entries. Apart
// from the import action and the refill of the recent files, the actions are connected later in
// wireHandlers().
void TMainForm::createMenu() {
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    Datei1 = MainMenu1->addMenu(QStringLiteral("Datei"));
    Datei1->setObjectName(QStringLiteral("Datei1"));
    // Both helpers append to Datei1 and name the action, so Datei1 must be set before they are
    // used.
    auto action = [this](const char* name, const QString& text) {
        QAction* a = Datei1->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    auto separator = [this](const char* name) {
        QAction* a = Datei1->addSeparator();
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    ffnen1 = action("ffnen1", QStringLiteral("Öffnen..."));
    // Adding an existing QMenu to another menu does not hand over its ownership. The parent given
    // here is what deletes it together with Datei1.
    Zuletzt1 = new QMenu(QStringLiteral("Zuletzt geöffnet"), Datei1);
    Zuletzt1->setObjectName(QStringLiteral("Zuletzt1"));
    Datei1->addMenu(Zuletzt1);
    // Filled as the Datei menu opens: a file opened or saved since, or one
    // gone missing, shows there at once.
    connect(Datei1, &QMenu::aboutToShow, this, [this] { fillRecentMenu(); });
    // Also filled once now, so that the submenu has its content before Datei1 is opened for the
    // first time.
    fillRecentMenu();
    Speichern1 = action("Speichern1", QStringLiteral("Speichern"));
    Speichernunter1 = action("Speichernunter1", QStringLiteral("Speichern unter..."));
    N3 = separator("N3");
    ExportalsCSVDatei1 = action("ExportalsCSVDatei1", QStringLiteral("Export als CSV Datei..."));
    Import1 = action("Import1", QStringLiteral("Werte importieren..."));
    // This action is connected here, so it must not be connected in wireHandlers() as well, or one
    // click would start the import twice.
    connect(Import1, &QAction::triggered, this, [this] { Import1Click(); });
    N1 = separator("N1");
    Druckereinrichten1 = action("Druckereinrichten1", QStringLiteral("Drucker einrichten..."));
    Drucken1 = action("Drucken1", QStringLiteral("Drucken"));
    Drucken1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    N2 = separator("N2");
    Beenden1 = action("Beenden1", QStringLiteral("Beenden"));
    // Set explicitly: not every platform has a standard key for quitting.
    ffnen1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    Speichern1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Speichernunter1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    Beenden1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // An action placed directly in the menu bar, without a menu below it: choosing it triggers it
    // at once.
    berdasProgramm1 = MainMenu1->addAction(QStringLiteral("Über das Programm..."));
    berdasProgramm1->setObjectName(QStringLiteral("berdasProgramm1"));
}

// Leaves the strip with its three buttons reachable through BitBtn1. The height is fixed at 41
// pixels, of which the margins of 4 above and below leave 33 for the buttons.
void TMainForm::createToolbar(QWidget* parent) {
    QWidget* strip = panel(parent, "ToolbarPanel");
    strip->setFixedHeight(41);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(4, 4, 4, 4);
    BitBtn1 = button(strip, "BitBtn1", QStringLiteral("Öffnen..."));
    BitBtn2 = button(strip, "BitBtn2", QStringLiteral("Speichern unter..."));
    BitBtn5 = button(strip, "BitBtn5", QStringLiteral("Drucken"));
    row->addWidget(BitBtn1);
    row->addWidget(BitBtn2);
    row->addWidget(BitBtn5);
    // The stretch at the end takes the spare width, so the buttons stay at the left at their
    // natural size.
    row->addStretch(1);
}

// Builds the first tab and returns its page; the constructor adds it to PageControl1. The tabs are
// added in the order of the calls there, so the indexes 0 to 3 follow from that order.
QWidget* TMainForm::createBmiTab() {
    TabSheet1 = panel(this, "TabSheet1");
    auto* v = new QVBoxLayout(TabSheet1);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    QWidget* top = panel(TabSheet1, "Panel1");
    auto* grid = new QGridLayout(top);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    GrossEd = makeField(top, "GrossEd", NumericField::Type::Float, 0.5, 3, 0.01,
                        calc::start::kHeight, false);
    GewichtEd = makeField(top, "GewichtEd", NumericField::Type::Float, 4, 1000, 1,
                          calc::start::kWeight, false);
    BMIEd = makeField(top, "BMIEd", NumericField::Type::Float, 0, 10000, 1, 0, true);
    // The three labels and fields sit in a row of their own inside a single grid cell. As separate
    // grid columns they would be widened by the long result texts in the two rows below.
    auto* row = new QHBoxLayout;
    row->addWidget(label(QStringLiteral("Größe in m (z.B. 1,80 m):"), top, GrossEd));
    row->addWidget(GrossEd);
    row->addSpacing(12);
    row->addWidget(label(QStringLiteral("Gewicht in Kg:"), top, GewichtEd));
    row->addWidget(GewichtEd);
    row->addSpacing(12);
    row->addWidget(label(QStringLiteral("Aktueller BMI:"), top, BMIEd));
    row->addWidget(BMIEd);
    row->addStretch(1);
    grid->addLayout(row, 0, 0);
    QFont bold = font();
    bold.setBold(true);
    // GewSollEd and ergebed are labels, not input fields, despite the Ed ending: they only show
    // bold result text and take no part in the tab chain.
    GewSollEd = new QLabel(top);
    GewSollEd->setObjectName(QStringLiteral("GewSollEd"));
    GewSollEd->setFont(bold);
    ergebed = new QLabel(top);
    ergebed->setObjectName(QStringLiteral("ergebed"));
    ergebed->setFont(bold);
    grid->addWidget(GewSollEd, 1, 0);
    grid->addWidget(ergebed, 2, 0);
    v->addWidget(top);

    PaintBox1 = new PaintBox(TabSheet1);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setDesignSize(charts::kBmiDesignSize);
    // Added directly with stretch 1, without the struts that addChart() puts around the charts of
    // the energy and diary tabs.
    v->addWidget(PaintBox1, 1);
    return TabSheet1;
}

QWidget* TMainForm::createEnergyTab() {
    TabSheet2 = panel(this, "TabSheet2");
    auto* v = new QVBoxLayout(TabSheet2);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    // Upper panel: sex, the solver button, weight and age, basal rate.
    QWidget* upper = panel(TabSheet2, "Panel2");
    auto* u = new QHBoxLayout(upper);
    u->setContentsMargins(6, 2, 6, 2);
    auto* sexColumn = new QVBoxLayout;
    sexColumn->setSpacing(0);
    MannCheck = radio(upper, "MannCheck", QStringLiteral("Männlich"));
    FrauCheck = radio(upper, "FrauCheck", QStringLiteral("Weiblich"));
    // The default is checked before wireHandlers() connects the button, so MannCheckClick() does
    // not run for it. FormCreate() does the first calculation explicitly.
    MannCheck->setChecked(true);
    // The group is exclusive but does not own its buttons: they belong to the panel, the group to
    // the window.
    auto* sexGroup = new QButtonGroup(this);
    sexGroup->setObjectName(QStringLiteral("SexGroup"));
    sexGroup->addButton(MannCheck);
    sexGroup->addButton(FrauCheck);
    sexColumn->addWidget(MannCheck);
    sexColumn->addWidget(FrauCheck);
    u->addLayout(sexColumn);
    ZielBtn = button(upper, "ZielBtn", QStringLiteral("Kalorien für Zielgewicht\nberechnen..."));
    u->addWidget(ZielBtn);
    u->addSpacing(8);
    auto* personGrid = new QGridLayout;
    personGrid->setVerticalSpacing(1);
    // Uses the same range (4 to 1000) and start value as GewichtEd on the first tab and
    // GewichtZielEd below. A limit changed for one of them alone would let a weight fit one field
    // and not another.
    Gewicht2Ed = makeField(upper, "Gewicht2Ed", NumericField::Type::Float, 4, 1000, 1,
                           calc::start::kWeight, false);
    AlterEd = makeField(upper, "AlterEd", NumericField::Type::Integer, 10, 200, 1,
                        calc::start::kAge, false);
    addRow(personGrid, 0, 0, label(QStringLiteral("Gewicht in Kg:"), upper), Gewicht2Ed);
    addRow(personGrid, 1, 0, label(QStringLiteral("Alter:"), upper), AlterEd);
    u->addLayout(personGrid);
    u->addSpacing(8);
    auto* basalGrid = new QGridLayout;
    // Starts at 0; FormCreate() calls CalcGrund() before the window is shown.
    GrundEd = makeField(upper, "GrundEd", NumericField::Type::Integer, 0, 10000, 1, 0, true);
    addRow(basalGrid, 0, 0, label(QStringLiteral("Ihr Grundumsatz:"), upper), GrundEd,
           QStringLiteral("kcal"));
    u->addLayout(basalGrid);
    u->addStretch(1);
    v->addWidget(upper);

    // Lower panel: activity level and sport, need range and the diet.
    QWidget* lower = panel(TabSheet2, "Panel3");
    auto* l = new QHBoxLayout(lower);
    l->setContentsMargins(6, 0, 6, 2);
    auto* activityColumn = new QVBoxLayout;
    activityColumn->setSpacing(0);
    auto* box = new QGroupBox(QStringLiteral("Tätigkeit"), lower);
    box->setObjectName(QStringLiteral("GroupBox1"));
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(6, 2, 6, 2);
    boxLayout->setSpacing(0);
    Tat1Check = radio(box, "Tat1Check", QStringLiteral("Ausschließlich sitzende Lebensweise"));
    Tat2Check = radio(box, "Tat2Check",
                      QStringLiteral("Sitzende Tätigkeit, wenige/keine Freizeitaktivität"));
    Tat3Check =
        radio(box, "Tat3Check",
              QStringLiteral("Sitzende Tätigkeit, teilweise gehende oder stehende Tätigkeit"));
    Tat4Check =
        radio(box, "Tat4Check", QStringLiteral("Überwiegend gehende oder stehende Tätigkeit"));
    Tat5Check = radio(box, "Tat5Check", QStringLiteral("Körperlich anstrengende Arbeit"));
    Tat1Check->setChecked(true);
    auto* activityGroup = new QButtonGroup(this);
    activityGroup->setObjectName(QStringLiteral("ActivityGroup"));
    // The order of the list sets both the group and the display from top to bottom. No ids are
    // passed, so QButtonGroup assigns negative ones by itself: the activity level has to be found
    // by asking which button is checked, not from checkedId().
    for (QRadioButton* b : {Tat1Check, Tat2Check, Tat3Check, Tat4Check, Tat5Check}) {
        activityGroup->addButton(b);
        boxLayout->addWidget(b);
    }
    activityColumn->addWidget(box);
    SportCheck = new QCheckBox(QStringLiteral("Regelmäßiger Sport (30-60 Minuten täglich)"), lower);
    SportCheck->setObjectName(QStringLiteral("SportCheck"));
    activityColumn->addWidget(SportCheck);
    activityColumn->addStretch(1);
    l->addLayout(activityColumn);
    l->addSpacing(8);

    auto* dietGrid = new QGridLayout;
    dietGrid->setVerticalSpacing(1);
    KalorienEd = makeField(lower, "KalorienEd", NumericField::Type::Integer, 0, 10000, 1, 0, true);
    Kalorien2Ed =
        makeField(lower, "Kalorien2Ed", NumericField::Type::Integer, 0, 10000, 1, 0, true);
    ZufuhrEd = makeField(lower, "ZufuhrEd", NumericField::Type::Integer, 0, 10000, 1,
                         calc::start::kIntake, false);
    KaloDefPro = makeField(lower, "KaloDefPro", NumericField::Type::Integer, 0, 100, 1,
                           calc::start::kDeficit, false);
    // The least value is 1, so the planned diet has at least one day.
    TageEd = makeField(lower, "TageEd", NumericField::Type::Integer, 1, 30000, 1,
                       calc::start::kDays, false);
    GewichtZielEd = makeField(lower, "GewichtZielEd", NumericField::Type::Float, 4, 1000, 1,
                              calc::start::kWeight, false);
    // These two radio buttons stand in the label column of their fields: addRow() places each
    // beside the value it governs and uses its text as the field's accessible name.
    FixedKaloCheck = radio(lower, "FixedKaloCheck", QStringLiteral("Kalorienzufuhr von:"));
    KaloDefCheck = radio(lower, "KaloDefCheck", QStringLiteral("Kaloriendefizit in %:"));
    FixedKaloCheck->setChecked(true);
    auto* modeGroup = new QButtonGroup(this);
    modeGroup->setObjectName(QStringLiteral("IntakeModeGroup"));
    modeGroup->addButton(FixedKaloCheck);
    modeGroup->addButton(KaloDefCheck);
    addRow(dietGrid, 0, 0, label(QStringLiteral("Kalorienbedarf von:"), lower), KalorienEd,
           QStringLiteral("kcal"));
    addRow(dietGrid, 1, 0, label(QStringLiteral("Kalorienbedarf bis:"), lower), Kalorien2Ed,
           QStringLiteral("kcal"));
    addRow(dietGrid, 2, 0, FixedKaloCheck, ZufuhrEd, QStringLiteral("kcal"));
    addRow(dietGrid, 3, 0, KaloDefCheck, KaloDefPro, QStringLiteral("%"));
    addRow(dietGrid, 4, 0, label(QStringLiteral("Anzahl der Tage:"), lower), TageEd);
    addRow(dietGrid, 5, 0, label(QStringLiteral("Gewicht nach der Diät in Kg:"), lower),
           GewichtZielEd);
    l->addLayout(dietGrid);
    l->addStretch(1);
    v->addWidget(lower);

    // One line per hint, unwrapped, so that the layout always makes room for
    // all of them.
    HinweisLabel = new QLabel(TabSheet2);
    HinweisLabel->setObjectName(QStringLiteral("HinweisLabel"));
    HinweisLabel->setContentsMargins(6, 2, 6, 2);
    QPalette warning = HinweisLabel->palette();
    // A QLabel draws plain text in the WindowText colour, so changing this one role recolours the
    // hint and leaves the background as it is.
    warning.setColor(QPalette::WindowText, kWarningColor);
    HinweisLabel->setPalette(warning);
    // A hidden widget takes no room in its layout. The chart below gets that height until a hint
    // is shown.
    HinweisLabel->hide();
    v->addWidget(HinweisLabel);

    PaintBox2 = new PaintBox(TabSheet2);
    PaintBox2->setObjectName(QStringLiteral("PaintBox2"));
    PaintBox2->setDesignSize(charts::kProjectionDesignSize);
    addChart(v, PaintBox2);
    return TabSheet2;
}

// Builds the diary tab: the entry rows on top, then the hint line, the controls of the chart and
// the statistics line, with the chart below. The two date fields get their dates later in
// FormCreate().
QWidget* TMainForm::createDiaryTab() {
    TabSheet3 = panel(this, "TabSheet3");
    auto* v = new QVBoxLayout(TabSheet3);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    QWidget* top = panel(TabSheet3, "Panel4");
    auto* grid = new QGridLayout(top);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(1);
    GewEd = makeField(top, "GewEd", NumericField::Type::Float, 4, 1000, 1,
                      calc::start::kEntryWeight, false);
    KaloEd = makeField(top, "KaloEd", NumericField::Type::Integer, 0, 10000, 1,
                       calc::start::kEntryCalories, false);
    // The start value only lasts until FormCreate(), which sets 30 to go with the first day shown.
    AnzTag2Ed = makeField(top, "AnzTag2Ed", NumericField::Type::Integer, 1, 30000, 1,
                          calc::start::kShownDays, false);
    BitBtn6 = button(top, "BitBtn6", QStringLiteral("Alle eingetragenen Werte auflisten..."));
    BitBtn3 = button(top, "BitBtn3", QStringLiteral("Eintragen..."));
    BitBtn4 = button(top, "BitBtn4", QStringLiteral("Werte für diesen Tag abrufen..."));
    DateTimePicker1 = new DatePicker(top);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = new DatePicker(top);
    DateTimePicker2->setObjectName(QStringLiteral("DateTimePicker2"));
    ShowKaloCheck = new QCheckBox(QStringLiteral("Zeige Kalorien"), top);
    ShowKaloCheck->setObjectName(QStringLiteral("ShowKaloCheck"));
    // Off at start, so that the chart starts as the plain weight curve; not
    // kept in the project file, whose layout has no place for it.
    TrendCheck = new QCheckBox(QStringLiteral("Trend zeigen"), top);
    TrendCheck->setObjectName(QStringLiteral("TrendCheck"));
    LetzteBtn = button(top, "LetzteBtn", QStringLiteral("Letzte Einträge"));
    TrendLabel = new QLabel(top);
    TrendLabel->setObjectName(QStringLiteral("TrendLabel"));
    // The longest statistics line takes two lines at the chart's width; the
    // room for both is kept, so the chart does not move as the text changes.
    TrendLabel->setWordWrap(true);
    // Example: with a line spacing of 16 pixels the label keeps 32 pixels, even while its text is
    // empty or fits on one line.
    TrendLabel->setMinimumHeight(2 * TrendLabel->fontMetrics().lineSpacing());
    TrendLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    grid->addWidget(label(QStringLiteral("Gewicht in Kg:"), top, GewEd), 0, 0);
    grid->addWidget(GewEd, 0, 1);
    grid->addWidget(label(QStringLiteral("Kalorien:"), top, KaloEd), 0, 2);
    grid->addWidget(KaloEd, 0, 3);
    grid->addWidget(BitBtn6, 0, 4);
    grid->addWidget(label(QStringLiteral("Datum:"), top, DateTimePicker1), 1, 0);
    grid->addWidget(DateTimePicker1, 1, 1);
    grid->addWidget(BitBtn3, 1, 3);
    grid->addWidget(BitBtn4, 1, 4);
    auto* hint = new QLabel(QStringLiteral("Sie können hier für jeden Tag oder auch nur aller paar "
                                           "Tage Ihr Gewicht und wenn Sie wollen Ihre Kalorien "
                                           "eintragen."),
                            top);
    hint->setObjectName(QStringLiteral("Label20"));
    // The hint spans six columns, so its length does not widen the field columns above and below.
    grid->addWidget(hint, 2, 0, 1, 6);
    grid->addWidget(label(QStringLiteral("Anzeigedatum:"), top, DateTimePicker2), 3, 0);
    grid->addWidget(DateTimePicker2, 3, 1);
    grid->addWidget(label(QStringLiteral("Anzahl der Tage:"), top, AnzTag2Ed), 3, 2);
    grid->addWidget(AnzTag2Ed, 3, 3);
    grid->addWidget(ShowKaloCheck, 3, 4);
    grid->addWidget(LetzteBtn, 4, 1);
    grid->addWidget(TrendCheck, 4, 4);
    grid->addWidget(TrendLabel, 5, 0, 1, 6);
    // Column 5 holds no control of its own, only the end of the two spanning labels. Giving it the
    // stretch keeps the columns with fields and buttons narrow when the window grows.
    grid->setColumnStretch(5, 1);
    v->addWidget(top);

    PaintBox3 = new PaintBox(TabSheet3);
    PaintBox3->setObjectName(QStringLiteral("PaintBox3"));
    PaintBox3->setDesignSize(charts::kDiaryDesignSize);
    addChart(v, PaintBox3);
    return TabSheet3;
}

// Builds the plan tab: an export button above the table of the diet plan. It also creates
// planModel_, which dietPlanRows() reads.
QWidget* TMainForm::createPlanTab() {
    TabSheet4 = panel(this, "TabSheet4");
    auto* v = new QVBoxLayout(TabSheet4);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    QWidget* top = panel(TabSheet4, "Panel5");
    top->setFixedHeight(41);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(6, 4, 6, 4);
    BitBtn7 = button(top, "BitBtn7", QStringLiteral("Als CSV Datei exportieren..."));
    row->addWidget(BitBtn7);
    row->addStretch(1);
    v->addWidget(top);

    // The model belongs to the window, because a view does not take ownership of the model it is
    // given.
    planModel_ = new DietPlanModel(this);
    ListView1 = new QTreeView(TabSheet4);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setModel(planModel_);
    // Comes after setModel(), because the header of a QTreeView has no columns before the view has
    // a model.
    setUpReportView(ListView1, {100, 100, 100});
    v->addWidget(ListView1, 1);
    return TabSheet4;
}

// Creates the file dialogs once and keeps them as children of the window: OpenDialog1 and
// SaveDialog1 for project files with the ending wlm, SaveDialog2 for CSV exports. The dialog for
// imports is not among them, since askImport() makes its own on first use.
void TMainForm::createDialogs() {
    const QString wlmFilter = QStringLiteral("Welmora Projekt (*.wlm)");
    OpenDialog1 = new FileDialog(FileDialog::Mode::Open, wlmFilter, QStringLiteral("wlm"), this);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    SaveDialog1 = new FileDialog(FileDialog::Mode::Save, wlmFilter, QStringLiteral("wlm"), this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog2 = new FileDialog(FileDialog::Mode::Save, QStringLiteral("CSV Dateien (*.csv)"),
                                 QStringLiteral("csv"), this);
    SaveDialog2->setObjectName(QStringLiteral("SaveDialog2"));
}

// Creates the printer on the first call. Later calls return the same object, so settings made on
// it still hold for the next caller.
QPrinter& TMainForm::printer() {
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

// Connects the controls to the handlers and must run exactly once, since a second run would double
// the connections. Most lambdas drop the signal's arguments, and the handlers read the current
// state from the controls. Passing this as context ends the connections together with the window.
void TMainForm::wireHandlers() {
    // Toolbar and menu.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ffnen1Click(); });
    // The toolbar button and the menu action lead to the same handler, as do those for opening and
    // printing, so both routes behave alike.
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Speichernunter1Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { Drucken1Click(); });
    connect(ffnen1, &QAction::triggered, this, [this] { ffnen1Click(); });
    connect(Speichern1, &QAction::triggered, this, [this] { Speichern1Click(); });
    connect(Speichernunter1, &QAction::triggered, this, [this] { Speichernunter1Click(); });
    connect(ExportalsCSVDatei1, &QAction::triggered, this, [this] { ExportalsCSVDatei1Click(); });
    connect(Druckereinrichten1, &QAction::triggered, this, [this] { Druckereinrichten1Click(); });
    connect(Drucken1, &QAction::triggered, this, [this] { Drucken1Click(); });
    connect(Beenden1, &QAction::triggered, this, [this] { Beenden1Click(); });
    connect(berdasProgramm1, &QAction::triggered, this, [this] { berdasProgramm1Click(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });

    // Connected after the tabs were added and the first one selected, so building the window does
    // not trigger PageControl1Change().
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });

    // BMI tab.
    connect(GrossEd, &NumericField::changed, this, [this] { GrossEdChange(); });
    connect(GewichtEd, &NumericField::changed, this, [this] { GewichtEdChange(); });
    connect(BMIEd, &NumericField::changed, this, [this] { BMIEdChange(); });

    // Energy tab. A radio button notifies when it becomes checked, a check box
    // on every change of state.
    auto onChecked = [this](QRadioButton* b, void (TMainForm::*handler)()) {
        // Choosing Weiblich instead of Männlich makes both buttons emit toggled: MannCheck with
        // false, FrauCheck with true. The test lets only the second through, so a switch runs one
        // handler and not two.
        connect(b, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on)
                (this->*handler)();
        });
    };
    connect(Gewicht2Ed, &NumericField::changed, this, [this] { Gewicht2EdChange(); });
    connect(AlterEd, &NumericField::changed, this, [this] { AlterEdChange(); });
    onChecked(MannCheck, &TMainForm::MannCheckClick);
    onChecked(FrauCheck, &TMainForm::FrauCheckClick);
    connect(GrundEd, &NumericField::changed, this, [this] { GrundEdChange(); });
    connect(SportCheck, &QCheckBox::toggled, this, [this] { SportCheckClick(); });
    onChecked(Tat1Check, &TMainForm::Tat1CheckClick);
    onChecked(Tat2Check, &TMainForm::Tat2CheckClick);
    onChecked(Tat3Check, &TMainForm::Tat3CheckClick);
    onChecked(Tat4Check, &TMainForm::Tat4CheckClick);
    onChecked(Tat5Check, &TMainForm::Tat5CheckClick);
    connect(KalorienEd, &NumericField::changed, this, [this] { KalorienEdChange(); });
    connect(Kalorien2Ed, &NumericField::changed, this, [this] { Kalorien2EdChange(); });
    // Intake, deficit and number of days share one handler, so a change of any of the three takes
    // the same path.
    for (NumericField* f : {ZufuhrEd, KaloDefPro, TageEd})
        connect(f, &NumericField::changed, this, [this] { ZufuhrEdChange(); });
    onChecked(FixedKaloCheck, &TMainForm::FixedKaloCheckClick);
    onChecked(KaloDefCheck, &TMainForm::KaloDefCheckClick);
    connect(ZielBtn, &QPushButton::clicked, this, [this] { ZielBtnClick(); });
    // GewichtZielEd gets a second connection to changed further below, for the statistics line. Qt
    // calls slots in the order they were connected, so GewichtZielEdChange() has run before
    // updateTrendLabel().
    connect(GewichtZielEd, &NumericField::changed, this, [this] { GewichtZielEdChange(); });
    connect(GewichtZielEd, &NumericField::keyPressed, this,
            [this](int key, Qt::KeyboardModifiers) { GewichtZielEdKeyDown(key); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    // Diary tab.
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    // Only the picker for the chart's first day is connected. DateTimePicker1, the day of an
    // entry, has no handler here, so choosing a date there does not by itself start anything in
    // this window.
    connect(DateTimePicker2, &DatePicker::userChanged, this, [this] { DateTimePicker2Change(); });
    connect(AnzTag2Ed, &NumericField::changed, this, [this] { AnzTag2EdChange(); });
    connect(ShowKaloCheck, &QCheckBox::toggled, this, [this] { ShowKaloCheckClick(); });
    connect(TrendCheck, &QCheckBox::toggled, this, [this] { TrendCheckClick(); });
    connect(LetzteBtn, &QPushButton::clicked, this, [this] { LetzteBtnClick(); });
    // The statistics line aims at the weight after the diet, whoever writes
    // it (the projection, the user, an opened project).
    connect(GewichtZielEd, &NumericField::changed, this, [this] { updateTrendLabel(); });

    // Chart surfaces.
    PaintBox1->setPaintHandler([this] { PaintBox1Paint(); });
    // The chart surfaces keep these callbacks instead of signals. The lambdas capture this, which
    // is valid as long as the surfaces are children of the window.
    PaintBox2->setPaintHandler([this] { drawProjection(); });
    PaintBox3->setPaintHandler([this] { PaintBox3Paint(); });
    PaintBox1->setMouseMoveHandler([this](int x, int y) { PaintBox1MouseMove(x, y); });
    PaintBox2->setMouseMoveHandler([this](int x, int y) { PaintBox2MouseMove(x, y); });
    PaintBox3->setMouseMoveHandler([this](int x, int y) { PaintBox3MouseMove(x, y); });
}

// Sets the start state: program path, first calculations, dates, and last the stored state of the
// previous run. That reading must stay at the end, because otherwise the defaults set here would
// overwrite the values read.
void TMainForm::FormCreate() {
    progpath = QCoreApplication::applicationDirPath();
    // progpath ends in exactly one added slash, so that file names can be appended directly:
    // "/opt/app" becomes "/opt/app/", while a path that already ends in a slash, such as "/",
    // stays as it is.
    if (!progpath.endsWith(QLatin1Char('/')))
        progpath += QLatin1Char('/');
    GrossEdChange();
    CalcGrund();
    const QDate today = QDate::currentDate();
    DateTimePicker1->setDateSilently(today);
    // The chart starts 30 days before today, in step with the 30 days set in AnzTag2Ed. On 31
    // March that gives 1 March.
    DateTimePicker2->setDateSilently(today.addDays(-30));
    AnzTag2Ed->setValue(30);
    CalcKalo();
    // The settings file is the state of the last run, not a project.
    readProject(GetProgramDir(false) + QStringLiteral("welmora.dat"), false);
}

void TMainForm::showEvent(QShowEvent* event) {
    // Centred at the size it shows with, once its layout has settled; a
    // window larger than the screen (a large scale factor on a small screen)
    // keeps its menu bar on it.
    if (!shown_ && !geometryRestored_) {
        // width() and height() are read just below. Activating the layout first makes pending size
        // changes take effect, so the centre is worked out from the final size.
        if (layout())
            layout()->activate();
        // The left and top edges are held inside the free area. For an area from 0 to 799 across
        // and a window 1000 wide, centring gives 399 - 500 = -101, and the larger value, 0, is
        // used.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            const QPoint centred = area.center() - QPoint(width() / 2, height() / 2);
            move(QPoint(std::max(centred.x(), area.left()), std::max(centred.y(), area.top())));
        }
    }
    QMainWindow::showEvent(event);
    // Qt sends a show event each time the window is shown again, so the flag limits the start
    // questions to the first one. It is set only after the centring above, which tests it too.
    if (!shown_) {
        shown_ = true;
        // The start's questions come over the window, once it is on the screen.
        QMetaObject::invokeMethod(this, &TMainForm::startQuestions, Qt::QueuedConnection);
    }
}

// Offers the recovery copy first, then opens the project named on the command line. Only the first
// argument is used. If restored changes are present and the user does not let them be replaced,
// the argument is dropped and the restored state stays.
void TMainForm::FormShow() {
    offerRecovery();
    if (arguments_.isEmpty())
        return;
    // Over restored changes the usual question comes first.
    if (changed_ && !mayReplaceProject())
        return;
    // Reached without a question when changed_ is false, since mayReplaceProject() is then not
    // called.
    openfile(arguments_.first(), true);
}

// Accepts the event whatever the steps before it did, so closing cannot be called off from here.
// endRecovery() is called again by the destructor and therefore has to cope with a second call.
void TMainForm::closeEvent(QCloseEvent* event) {
    FormClose();
    endRecovery();
    saveWindowGeometry();
    event->accept();
}

namespace {
// Both the reading and the writing of the geometry use this key. Changing it makes the next start
// behave like a first one, with the designed size.
const QString kGeometryKey = QStringLiteral("Fenster/Geometrie");
} // namespace

void TMainForm::restoreWindowGeometry() {
    // The first start keeps the designed size, centred.
    const QByteArray geometry = QSettings().value(kGeometryKey).toByteArray();
    // restoreGeometry() returns false for data it cannot use. The flag is then false, just as with
    // nothing stored, and showEvent() centres the window.
    geometryRestored_ = !geometry.isEmpty() && restoreGeometry(geometry);
}

// Stores size and position for the next start; closeEvent() calls it while the window still exists
// in full.
void TMainForm::saveWindowGeometry() {
    // A window that was never shown has no size of the user's to keep.
    if (shown_)
        QSettings().setValue(kGeometryKey, saveGeometry());
}

void TMainForm::setUpTabOrder() {
    // After the toolbar and the tab bar (which come first by creation), each
    // tab's controls: within a group from top to bottom, the groups from left
    // to right. On the diary tab the two entry rows go column by column
    // (weight, date, calories, then the buttons), the chart's controls below
    // the hint line after them. Controls not named here keep their place.
    static const char* const order[] = {
        // BMI
        "GrossEd", "GewichtEd", "BMIEd",
        // Energy: upper panel, lower panel
        "MannCheck", "FrauCheck", "ZielBtn", "Gewicht2Ed", "AlterEd", "GrundEd", "Tat1Check",
        "Tat2Check", "Tat3Check", "Tat4Check", "Tat5Check", "SportCheck", "KalorienEd",
        "Kalorien2Ed", "FixedKaloCheck", "ZufuhrEd", "KaloDefCheck", "KaloDefPro", "TageEd",
        "GewichtZielEd",
        // Diary
        "GewEd", "DateTimePicker1", "KaloEd", "BitBtn3", "BitBtn6", "BitBtn4", "DateTimePicker2",
        "LetzteBtn", "AnzTag2Ed", "ShowKaloCheck", "TrendCheck",
        // Diet plan
        "BitBtn7", "ListView1"};
    // setTabOrder() links two widgets at a time, so the chain has to be built from front to back,
    // each pair starting with the widget that ended the one before.
    QWidget* previous = nullptr;
    for (const char* name : order) {
        // Searches through the pages of the tab widget too, since findChild() descends into all
        // levels. A name that is not found is skipped and previous stays: without "LetzteBtn",
        // DateTimePicker2 would be followed directly by AnzTag2Ed.
        auto* w = centralWidget()->findChild<QWidget*>(QLatin1String(name));
        if (!w)
            continue;
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
}

// Runs the weight handlers of the first two tabs on each change of tab, whichever tab is left or
// entered, so both must bear being called without a change of weight.
void TMainForm::PageControl1Change() {
    GewichtEdChange();
    Gewicht2EdChange();
}

// Commits a value that is still being typed. This is needed because a shortcut such as Ctrl+S does
// not move the focus out of the field. The focus may be on the field itself or on an inner editor,
// so the last branch also tries the direct parent. With no focus widget, or one of another kind,
// nothing happens.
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

} // namespace welmora

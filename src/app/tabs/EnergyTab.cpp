/*
 * Lets the user enter a person and a diet, shows the basal rate and energy need, and draws the
 * projected weight as a chart. A user's entry runs a handler, which hands the document a rule
 * through edit() or doc_.change(); showProject() then carries the project's values and the
 * computed results back into the widgets. While the tab writes widgets itself it sets
 * state_.donotch, and edit() ignores whatever arrives during that time. Work that depends on the
 * results waits in heldBack_ until the tab can be seen, and showEvent() catches up on it. The
 * chart, its hover and its keyboard read-out draw from the same input, built by
 * projectionChartInput().
 */
#include "app/tabs/EnergyTab.h"

#include "app/content/ChartDescription.h"
#include "app/content/ChartInputs.h"
#include "app/content/ProjectWords.h"
#include "app/tabs/TabWidgets.h"
#include "project/Rules.h"
#include "text/Format.h"
#include "charts/ChartLayout.h"
#include "charts/ProjectionChart.h"
#include "widgets/DatePicker.h"
#include "widgets/NumericField.h"
#include "widgets/PaintBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace welmora {

using namespace tabs;

// Builds the widgets first and wires them last, so that the defaults set on the way make no edits.
// The document, its project and its results are used long after construction, so they have to
// outlive the tab.
EnergyTab::EnergyTab(WindowState& state, TabHost& host, project::Document& document,
                     QWidget* parent)
    : QWidget(parent), state_(state), host_(host), doc_(document), project_(document.project()),
      results_(document.results()) {
    setObjectName(QStringLiteral("TabSheet2"));
    QVBoxLayout* v = pageLayout(this);

    // Upper panel: sex, the solver button, weight and age, basal rate.
    QWidget* upper = panel(this, "Panel2");
    auto* u = new QHBoxLayout(upper);
    u->setContentsMargins(6, 2, 6, 2);
    auto* sexColumn = new QVBoxLayout;
    sexColumn->setSpacing(0);
    MannCheck = texts_.add(radio(upper, "MannCheck"), projectwords::sexSource(true));
    FrauCheck = texts_.add(radio(upper, "FrauCheck"), projectwords::sexSource(false));
    // A placeholder choice until showProject() sets the project's own; no handler is connected
    // yet, so it changes nothing in the document.
    MannCheck->setChecked(true);
    auto* sexGroup = new QButtonGroup(this);
    sexGroup->setObjectName(QStringLiteral("SexGroup"));
    sexGroup->addButton(MannCheck);
    sexGroup->addButton(FrauCheck);
    sexColumn->addWidget(MannCheck);
    sexColumn->addWidget(FrauCheck);
    u->addLayout(sexColumn);
    ZielBtn =
        texts_.add(button(upper, "ZielBtn"), QT_TR_NOOP("Kalorien für Zielgewicht\nberechnen..."));
    u->addWidget(ZielBtn);
    u->addSpacing(8);
    auto* personGrid = new QGridLayout;
    personGrid->setVerticalSpacing(1);
    using project::Field;
    Gewicht2Ed = makeField(upper, Field::EnergyWeight, false);
    AlterEd = makeField(upper, Field::Age, false);
    addRow(personGrid, 0, 0, texts_.add(label(upper, Gewicht2Ed), QT_TR_NOOP("Gewicht in Kg:")),
           Gewicht2Ed);
    addRow(personGrid, 1, 0, texts_.add(label(upper, AlterEd), QT_TR_NOOP("Alter:")), AlterEd);
    u->addLayout(personGrid);
    u->addSpacing(8);
    auto* basalGrid = new QGridLayout;
    // The true marks a figure the program computes. The user can still type over it:
    // GrundEdChange() and the two need fields' handlers store what was typed.
    GrundEd = makeField(upper, Field::Basal, true);
    addRow(basalGrid, 0, 0, texts_.add(label(upper, GrundEd), QT_TR_NOOP("Ihr Grundumsatz:")),
           GrundEd, QStringLiteral("kcal"));
    // The body fat the dynamic model starts from: measured, or its estimate
    // (shown read-only).
    FettEd = makeField(upper, Field::FatPercent, false);
    FettCheck = texts_.add(new QCheckBox(upper), QT_TR_NOOP("Körperfett gemessen:"), FettEd);
    FettCheck->setObjectName(QStringLiteral("FettCheck"));
    addRow(basalGrid, 1, 0, FettCheck, FettEd, QStringLiteral("%"));
    u->addLayout(basalGrid);
    u->addStretch(1);
    v->addWidget(upper);

    // Lower panel: activity level and sport, need range and the diet.
    QWidget* lower = panel(this, "Panel3");
    auto* l = new QHBoxLayout(lower);
    l->setContentsMargins(6, 0, 6, 2);
    auto* activityColumn = new QVBoxLayout;
    activityColumn->setSpacing(0);
    auto* box = texts_.add(new QGroupBox(lower), QT_TR_NOOP("Tätigkeit"));
    box->setObjectName(QStringLiteral("GroupBox1"));
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(6, 2, 6, 2);
    boxLayout->setSpacing(0);
    // The levels' captions are the names the printout prints.
    Tat1Check = texts_.add(radio(box, "Tat1Check"), projectwords::activityLevelSource(0));
    Tat2Check = texts_.add(radio(box, "Tat2Check"), projectwords::activityLevelSource(1));
    Tat3Check = texts_.add(radio(box, "Tat3Check"), projectwords::activityLevelSource(2));
    Tat4Check = texts_.add(radio(box, "Tat4Check"), projectwords::activityLevelSource(3));
    Tat5Check = texts_.add(radio(box, "Tat5Check"), projectwords::activityLevelSource(4));
    Tat1Check->setChecked(true);
    auto* activityGroup = new QButtonGroup(this);
    activityGroup->setObjectName(QStringLiteral("ActivityGroup"));
    for (QRadioButton* b : {Tat1Check, Tat2Check, Tat3Check, Tat4Check, Tat5Check}) {
        activityGroup->addButton(b);
        boxLayout->addWidget(b);
    }
    activityColumn->addWidget(box);
    SportCheck =
        texts_.add(new QCheckBox(lower), QT_TR_NOOP("Regelmäßiger Sport (30-60 Minuten täglich)"));
    SportCheck->setObjectName(QStringLiteral("SportCheck"));
    activityColumn->addWidget(SportCheck);
    // The need the diary has measured, instead of the formula's, and back.
    BedarfBtn = button(lower, "BedarfBtn");
    BedarfLabel = new QLabel(lower);
    BedarfLabel->setObjectName(QStringLiteral("BedarfLabel"));
    auto* needRow = new QHBoxLayout;
    needRow->addWidget(BedarfBtn);
    needRow->addWidget(BedarfLabel, 1);
    activityColumn->addLayout(needRow);
    activityColumn->addStretch(1);
    l->addLayout(activityColumn);
    l->addSpacing(8);

    auto* dietGrid = new QGridLayout;
    dietGrid->setVerticalSpacing(1);
    KalorienEd = makeField(lower, Field::NeedLow, true);
    Kalorien2Ed = makeField(lower, Field::NeedHigh, true);
    ZufuhrEd = makeField(lower, Field::Intake, false);
    KaloDefPro = makeField(lower, Field::Deficit, false);
    TageEd = makeField(lower, Field::Days, false);
    GewichtZielEd = makeField(lower, Field::TargetWeight, false);
    FixedKaloCheck =
        texts_.add(radio(lower, "FixedKaloCheck"), QT_TR_NOOP("Kalorienzufuhr von:"), ZufuhrEd);
    KaloDefCheck =
        texts_.add(radio(lower, "KaloDefCheck"), QT_TR_NOOP("Kaloriendefizit in %:"), KaloDefPro);
    FixedKaloCheck->setChecked(true);
    // The pair decides which number drives the diet, the intake in kcal or the deficit in percent.
    // Both fields keep their values whichever is chosen.
    auto* modeGroup = new QButtonGroup(this);
    modeGroup->setObjectName(QStringLiteral("IntakeModeGroup"));
    modeGroup->addButton(FixedKaloCheck);
    modeGroup->addButton(KaloDefCheck);
    addRow(dietGrid, 0, 0, texts_.add(label(lower, KalorienEd), QT_TR_NOOP("Kalorienbedarf von:")),
           KalorienEd, QStringLiteral("kcal"));
    addRow(dietGrid, 1, 0, texts_.add(label(lower, Kalorien2Ed), QT_TR_NOOP("Kalorienbedarf bis:")),
           Kalorien2Ed, QStringLiteral("kcal"));
    addRow(dietGrid, 2, 0, FixedKaloCheck, ZufuhrEd, QStringLiteral("kcal"));
    addRow(dietGrid, 3, 0, KaloDefCheck, KaloDefPro, QStringLiteral("%"));
    addRow(dietGrid, 4, 0, texts_.add(label(lower, TageEd), QT_TR_NOOP("Anzahl der Tage:")),
           TageEd);
    addRow(dietGrid, 5, 0,
           texts_.add(label(lower, GewichtZielEd), QT_TR_NOOP("Gewicht nach der Diät in Kg:")),
           GewichtZielEd);
    // How the projection models the body, and the day the diet begins: the
    // plan then has its dates and meets the diary.
    ModellCombo = new QComboBox(lower);
    ModellCombo->setObjectName(QStringLiteral("ModellCombo"));
    dietGrid->addWidget(texts_.add(label(lower, ModellCombo), QT_TR_NOOP("Vorausberechnung:")), 6,
                        0);
    dietGrid->addWidget(ModellCombo, 6, 1, 1, 2);
    DiaetBeginnCheck = texts_.add(new QCheckBox(lower), QT_TR_NOOP("Diät beginnt am"));
    DiaetBeginnCheck->setObjectName(QStringLiteral("DiaetBeginnCheck"));
    DiaetBeginnPicker = new DatePicker(lower);
    DiaetBeginnPicker->setObjectName(QStringLiteral("DiaetBeginnPicker"));
    // An undated diet leaves this picker's date alone, so today is what ticking the box for the
    // first time offers as the first day.
    DiaetBeginnPicker->setDateSilently(QDate::currentDate());
    dietGrid->addWidget(DiaetBeginnCheck, 7, 0);
    dietGrid->addWidget(DiaetBeginnPicker, 7, 1, 1, 2);
    DiaetEndePicker = new DatePicker(lower);
    DiaetEndePicker->setObjectName(QStringLiteral("DiaetEndePicker"));
    DiaetEndeLabel = texts_.add(label(lower, DiaetEndePicker), QT_TR_NOOP("Diät endet am"));
    DiaetEndeLabel->setObjectName(QStringLiteral("DiaetEndeLabel"));
    dietGrid->addWidget(DiaetEndeLabel, 8, 0);
    dietGrid->addWidget(DiaetEndePicker, 8, 1, 1, 2);
    l->addLayout(dietGrid);
    l->addStretch(1);
    v->addWidget(lower);

    // One line per hint, unwrapped, so that the layout always makes room for
    // all of them.
    HinweisLabel = new QLabel(this);
    HinweisLabel->setObjectName(QStringLiteral("HinweisLabel"));
    HinweisLabel->setContentsMargins(6, 2, 6, 2);
    tints::warningText(HinweisLabel);
    // Hidden while there is nothing to say, so that an empty label takes no room in the layout;
    // showHints() brings it back.
    HinweisLabel->hide();
    v->addWidget(HinweisLabel);
    // Under the dynamic model: what holds the weight reached.
    HaltenLabel = new QLabel(this);
    HaltenLabel->setObjectName(QStringLiteral("HaltenLabel"));
    HaltenLabel->setContentsMargins(6, 0, 6, 2);
    HaltenLabel->hide();
    v->addWidget(HaltenLabel);

    PaintBox2 = new PaintBox(this);
    PaintBox2->setObjectName(QStringLiteral("PaintBox2"));
    PaintBox2->setDesignSize(charts::kProjectionDesignSize);
    addChart(v, PaintBox2);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Three seconds, in milliseconds. While the timer runs, showProjectedWeight() leaves the
    // target weight field untouched.
    Timer1->setInterval(3000);

    // The order matters from here: the chart's text joins texts_ before apply() sets the texts,
    // and the model list is filled before showProject() selects an entry in it.
    wireHandlers();
    texts_.add(PaintBox2, QT_TR_NOOP("Gewichtsverlauf der Diät"), PaintBox2);
    texts_.apply();
    retranslateModels();
    // All bits set, so every part of the project counts as changed and each widget gets its first
    // value.
    showProject(~0u);
    // Until now drawProjection() returned at once, because the paint handler is connected before
    // the tab is complete.
    built_ = true;
}

// Refills the model list in the current language and keeps the selection. The entries' positions
// are the model numbers stored in the project, so they must be added in ascending order from 0.
void EnergyTab::retranslateModels() {
    {
        // Clearing and refilling a combo box moves its current index, which would otherwise reach
        // ModellComboChange() as if the user had picked another model.
        const FlagSet writing(state_.donotch);
        const QSignalBlocker quiet(ModellCombo);
        const int index = ModellCombo->currentIndex();
        ModellCombo->clear();
        for (int model = 0; model < projectwords::kModels; ++model)
            ModellCombo->addItem(projectwords::modelName(model));
        // On the first call the list is empty and its index is -1, so the project's model is
        // taken. Later calls restore the index read before clear(): with model 1 selected, 1 is
        // selected again under its new name.
        ModellCombo->setCurrentIndex(index < 0 ? project_.diet().model : index);
    }
    // This picker's caption is a check box and not a label of its own, so its name for assistive
    // technology is set here and again after each change of language.
    DiaetBeginnPicker->setAccessibleName(tr("Diät beginnt am"));
}

void EnergyTab::changeEvent(QEvent* event) {
    // The captions change at once; the rest is queued and runs after the event has been delivered.
    // With this as its context object, the queued call is dropped if the tab is destroyed first.
    if (event->type() == QEvent::LanguageChange) {
        texts_.apply();
        // The hints and the chart's texts anew, once the fields (which hear
        // of the change after their tab) show their numbers in the new locale.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Done even for a tab that can't be seen. The remaining texts depend on the
                // results, so a hidden tab notes all parts and rebuilds them when it is shown.
                retranslateModels();
                if (heldBack_.hold(this, ~0u))
                    return;
                showMeasuredNeed();
                showHints();
                PaintBox2->setSummary(chartwords::projectionSummary(results_));
                PaintBox2->invalidate();
                drawProjection();
            },
            Qt::QueuedConnection);
    }
    QWidget::changeEvent(event);
}

void EnergyTab::wireHandlers() {
    // A radio button notifies when it becomes checked, a check box on every
    // change of state.
    auto onChecked = [this](QRadioButton* b, void (EnergyTab::*handler)()) {
        connect(b, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on)
                (this->*handler)();
        });
    };
    connect(Gewicht2Ed, &NumericField::changed, this, [this] { Gewicht2EdChange(); });
    connect(AlterEd, &NumericField::changed, this, [this] { AlterEdChange(); });
    onChecked(MannCheck, &EnergyTab::MannCheckClick);
    onChecked(FrauCheck, &EnergyTab::FrauCheckClick);
    connect(GrundEd, &NumericField::changed, this, [this] { GrundEdChange(); });
    connect(FettCheck, &QCheckBox::toggled, this, [this] { FettCheckClick(); });
    connect(FettEd, &NumericField::changed, this, [this] { FettEdChange(); });
    connect(SportCheck, &QCheckBox::toggled, this, [this] { SportCheckClick(); });
    onChecked(Tat1Check, &EnergyTab::Tat1CheckClick);
    onChecked(Tat2Check, &EnergyTab::Tat2CheckClick);
    onChecked(Tat3Check, &EnergyTab::Tat3CheckClick);
    onChecked(Tat4Check, &EnergyTab::Tat4CheckClick);
    onChecked(Tat5Check, &EnergyTab::Tat5CheckClick);
    connect(KalorienEd, &NumericField::changed, this, [this] { KalorienEdChange(); });
    connect(Kalorien2Ed, &NumericField::changed, this, [this] { Kalorien2EdChange(); });
    connect(ZufuhrEd, &NumericField::changed, this, [this] { ZufuhrEdChange(); });
    // The lambda captures nothing, so it converts to the plain function pointer editField()
    // expects. A rule that needs more than the typed number has to go through edit() instead.
    connect(KaloDefPro, &NumericField::changed, this, [this] {
        editField(KaloDefPro, QT_TRANSLATE_NOOP("StepName", "Kaloriendefizit"),
                  [](project::Values& v, double typed) { v.diet.deficit = typed; });
    });
    connect(TageEd, &NumericField::changed, this, [this] {
        editField(TageEd, QT_TRANSLATE_NOOP("StepName", "Diätdauer"),
                  [](project::Values& v, double typed) { v.diet.days = typed; });
    });
    onChecked(FixedKaloCheck, &EnergyTab::FixedKaloCheckClick);
    onChecked(KaloDefCheck, &EnergyTab::KaloDefCheckClick);
    connect(ZielBtn, &QPushButton::clicked, this, [this] { ZielBtnClick(); });
    connect(GewichtZielEd, &NumericField::changed, this, [this] { GewichtZielEdChange(); });
    connect(GewichtZielEd, &NumericField::keyPressed, this,
            [this](int key, Qt::KeyboardModifiers) { GewichtZielEdKeyDown(key); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(ModellCombo, &QComboBox::currentIndexChanged, this, [this] { ModellComboChange(); });
    connect(BedarfBtn, &QPushButton::clicked, this, [this] { BedarfBtnClick(); });
    // Box and picker share one handler, since together they give a single value: a first day, or
    // none.
    connect(DiaetBeginnCheck, &QCheckBox::toggled, this, [this] { DiaetBeginnChange(); });
    connect(DiaetBeginnPicker, &DatePicker::userChanged, this, [this] { DiaetBeginnChange(); });
    connect(DiaetEndePicker, &DatePicker::userChanged, this, [this] { DiaetEndeChange(); });

    PaintBox2->setPaintHandler([this] { drawProjection(); });
    PaintBox2->setMouseMoveHandler([this](int x, int y) { PaintBox2MouseMove(x, y); });
    // For the keyboard: the read-out a pointer at x gives on the chart as it is.
    PaintBox2->setReadout(
        [this] {
            return chartwords::readout(
                PaintBox2->size(), charts::kProjectionFrame.r,
                [in = projectionChartInput()](charts::Canvas& c, int w, int h, int x) mutable {
                    in.mousex = x;
                    charts::drawProjectionHover(c, w, h, charts::kProjectionFrame.r, in);
                });
        },
        [this] { return state_.mousex; });
}

// --- The person and the diet ---------------------------------------------------

QRadioButton* EnergyTab::levelButton(int level) const {
    QRadioButton* const levels[] = {Tat1Check, Tat2Check, Tat3Check, Tat4Check, Tat5Check};
    return level >= 0 && level <= 4 ? levels[level] : nullptr;
}

// Brings the tab up to date with the parts of the project that changed. The input widgets are
// filled even when the tab is hidden; everything after hold() needs the results and can wait.
void EnergyTab::showProject(project::Parts parts) {
    using namespace project;
    if (parts & (PersonPart | DietPart | DerivedPart))
        showValues();
    // What is computed from the values waits until the tab can be seen.
    if (heldBack_.hold(this, parts))
        return;
    // The diary and its span decide whether a need has been measured.
    showMeasuredNeed();
    // A change to the diary alone can alter the measured need, but it ends here, without new hints
    // or a redrawn chart.
    if (!(parts & (PersonPart | DietPart | DerivedPart)))
        return;
    showProjectedWeight();
    showHints();
    PaintBox2->setSummary(chartwords::projectionSummary(results_));
    // Drawn by its next paint, when it is on the screen.
    PaintBox2->invalidate();
}

// Copies person, diet and derived figures into the widgets without any of these writes coming back
// as an edit. The widget the current change came from gets special care, so that the user's own
// entry is not disturbed while it is being made.
void EnergyTab::showValues() {
    using namespace project;
    const Person& p = project_.person();
    const Diet& d = project_.diet();
    const Derived& derived = project_.derived();
    {
        // The project's own writes run no handler.
        const FlagSet writing(state_.donotch);
        const QObject* source = doc_.editSource();
        // This list and the one at the end of the block must stay the same: a widget missing from
        // the second would remain mute and its clicks would no longer reach the project.
        for (QWidget* choice : std::initializer_list<QWidget*>{
                 MannCheck, FrauCheck, SportCheck, Tat1Check, Tat2Check, Tat3Check, Tat4Check,
                 Tat5Check, FixedKaloCheck, KaloDefCheck, ModellCombo, DiaetBeginnCheck, FettCheck})
            choice->blockSignals(true);
        (p.male ? MannCheck : FrauCheck)->setChecked(true);
        SportCheck->setChecked(p.sport);
        if (QRadioButton* level = levelButton(p.activityLevel))
            level->setChecked(true);
        showValue(Gewicht2Ed, derived.energyWeight, source);
        showValue(AlterEd, p.age, source);
        showValue(GrundEd, derived.basal, source);
        FettCheck->setChecked(d.fatMeasured);
        // Unmeasured it is the model's figure, tinted as the computed ones are.
        if (FettEd->isReadOnly() == d.fatMeasured) {
            FettEd->setReadOnly(!d.fatMeasured);
            FettEd->setTint(d.fatMeasured ? tints::Tint::Input : tints::Tint::Result);
        }
        showValue(FettEd, d.fatMeasured ? d.fatPercent : results_.estimatedFatPercent(), source);
        showValue(KalorienEd, derived.needLow, source);
        showValue(Kalorien2Ed, derived.needHigh, source);
        showValue(ZufuhrEd, d.intake, source);
        showValue(TageEd, d.days, source);
        showValue(KaloDefPro, d.deficit, source);
        (d.fixedIntake ? FixedKaloCheck : KaloDefCheck)->setChecked(true);
        ModellCombo->setCurrentIndex(d.model);
        DiaetBeginnCheck->setChecked(d.begin.isValid());
        // The picker is not written back while it is the source of the change. Without a valid
        // first day it keeps its last date, which is offered again when the box is ticked.
        if (d.begin.isValid() && source != DiaetBeginnPicker)
            DiaetBeginnPicker->setDateSilently(d.begin);
        DiaetBeginnPicker->setEnabled(d.begin.isValid());
        // The end follows the first day and the days; undated, it is idle.
        DiaetEndePicker->setEnabled(d.begin.isValid());
        DiaetEndeLabel->setEnabled(d.begin.isValid());
        // A chosen end the days field could not take (one before the first
        // day) shows the end the days give.
        const QDate end =
            (d.begin.isValid() ? d.begin : QDate::currentDate()).addDays(qint64(d.days));
        if (source != DiaetEndePicker || DiaetEndePicker->date() != end)
            DiaetEndePicker->setDateSilently(end);
        // The signals come back only after the last write, still under the flag.
        for (QWidget* choice : std::initializer_list<QWidget*>{
                 MannCheck, FrauCheck, SportCheck, Tat1Check, Tat2Check, Tat3Check, Tat4Check,
                 Tat5Check, FixedKaloCheck, KaloDefCheck, ModellCombo, DiaetBeginnCheck, FettCheck})
            choice->blockSignals(false);
    }
}

// Makes up for what showProject() put off while the tab was hidden. Nothing held means zero, and
// then there is nothing to do.
void EnergyTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (const project::Parts held = heldBack_.take())
        showProject(held);
}

// The keyboard's path follows the panels from top to bottom and column by column. It ends on the
// chart, which has a read-out for keyboard users.
QList<QWidget*> EnergyTab::tabOrder() const {
    return {MannCheck,  FrauCheck,  ZielBtn,     Gewicht2Ed,     AlterEd,      GrundEd,
            FettCheck,  FettEd,
            Tat1Check,  Tat2Check,  Tat3Check,   Tat4Check,      Tat5Check,    SportCheck,
            BedarfBtn,
            KalorienEd, Kalorien2Ed, FixedKaloCheck, ZufuhrEd,   KaloDefCheck, KaloDefPro,
            TageEd,     GewichtZielEd, ModellCombo, DiaetBeginnCheck, DiaetBeginnPicker,
            DiaetEndePicker,
            PaintBox2};
}

// --- Basal rate and need --------------------------------------------------------

void EnergyTab::edit(QObject* source, const char* step,
                     const std::function<void(project::Values&)>& rule) {
    if (state_.donotch)
        return;
    doc_.change(source, mergeFor(source), valueStep(step), rule);
}

// Reads the number first and hands it to the rule together with the values to change. The inner
// lambda refers to locals of this call, so the rule must have run by the time edit() returns and
// must not be kept.
void EnergyTab::editField(NumericField* field, const char* step,
                          void (*rule)(project::Values&, double)) {
    const double typed = field->value();
    edit(field, step, [&](project::Values& v) { rule(v, typed); });
}

// Weight, age, sex, basal rate, sport and activity are changed by functions from project::rules,
// not by assigning a member here. New handlers for these values should use the same functions.
void EnergyTab::Gewicht2EdChange() {
    editField(Gewicht2Ed, QT_TRANSLATE_NOOP("StepName", "Gewicht"), &project::rules::energyWeight);
}

void EnergyTab::AlterEdChange() {
    editField(AlterEd, QT_TRANSLATE_NOOP("StepName", "Alter"), &project::rules::age);
}

void EnergyTab::MannCheckClick() {
    edit(MannCheck, QT_TRANSLATE_NOOP("StepName", "Geschlecht"),
         [](project::Values& v) { project::rules::sex(v, true); });
}

void EnergyTab::FrauCheckClick() {
    edit(FrauCheck, QT_TRANSLATE_NOOP("StepName", "Geschlecht"),
         [](project::Values& v) { project::rules::sex(v, false); });
}

void EnergyTab::GrundEdChange() {
    editField(GrundEd, QT_TRANSLATE_NOOP("StepName", "Grundumsatz"), &project::rules::basal);
}

namespace {
// How far back before the diet's first day a diary's body fat presets the
// measured one.
constexpr int kFatPresetDays = 14;
} // namespace

// Ticking or clearing the box changes two values in one step, whether the fat is measured and
// which figure applies, so both are taken back together.
void EnergyTab::FettCheckClick() {
    const bool on = FettCheck->isChecked();
    // Checked, the field starts from the diary's measurement or else the
    // estimate it showed; unchecked, the value goes back to its start, as an
    // unmeasured project's file reads.
    double estimate = project::written(project::Field::FatPercent,
                                       results_.estimatedFatPercent());
    // A value the diary holds from the two weeks up to the diet's first day
    // (today for an undated diet) is the measurement to start from.
    const QDate first = project_.diet().begin.isValid() ? project_.diet().begin
                                                        : QDate::currentDate();
    // A diary value takes precedence over the model's estimate, but only if it is recent enough;
    // otherwise the estimate set above stays. Both pass through written(), so the stored number is
    // one the field can show.
    if (const std::optional<double> measured = project_.latestBodyFat(first, kFatPresetDays))
        estimate = project::written(project::Field::FatPercent, *measured);
    edit(FettCheck, QT_TRANSLATE_NOOP("StepName", "Körperfett"), [on, estimate](project::Values& v) {
        v.diet.fatMeasured = on;
        // The estimate may not be a finite number, and then the start value is used even with the
        // box ticked. Ticked with an estimate of 27, the project gets 27; ticked with NaN, or
        // cleared, it gets the start value.
        v.diet.fatPercent =
            on && std::isfinite(estimate) ? estimate : calc::start::kFatPercent;
    });
}

void EnergyTab::FettEdChange() {
    // Unmeasured, the field shows the model's estimate, which is no edit.
    if (!project_.diet().fatMeasured)
        return;
    editField(FettEd, QT_TRANSLATE_NOOP("StepName", "Körperfett"),
              [](project::Values& v, double typed) { v.diet.fatPercent = typed; });
}

void EnergyTab::SportCheckClick() {
    const bool on = SportCheck->isChecked();
    edit(SportCheck, QT_TRANSLATE_NOOP("StepName", "Sport"),
         [on](project::Values& v) { project::rules::sport(v, on); });
}

// The five level handlers differ only in the source and the number, which is one less than the
// digit in the button's name: Tat1Check stores 0, Tat5Check stores 4.
void EnergyTab::Tat1CheckClick() {
    edit(Tat1Check, QT_TRANSLATE_NOOP("StepName", "Aktivität"),
         [](project::Values& v) { project::rules::activityLevel(v, 0); });
}
void EnergyTab::Tat2CheckClick() {
    edit(Tat2Check, QT_TRANSLATE_NOOP("StepName", "Aktivität"),
         [](project::Values& v) { project::rules::activityLevel(v, 1); });
}
void EnergyTab::Tat3CheckClick() {
    edit(Tat3Check, QT_TRANSLATE_NOOP("StepName", "Aktivität"),
         [](project::Values& v) { project::rules::activityLevel(v, 2); });
}
void EnergyTab::Tat4CheckClick() {
    edit(Tat4Check, QT_TRANSLATE_NOOP("StepName", "Aktivität"),
         [](project::Values& v) { project::rules::activityLevel(v, 3); });
}
void EnergyTab::Tat5CheckClick() {
    edit(Tat5Check, QT_TRANSLATE_NOOP("StepName", "Aktivität"),
         [](project::Values& v) { project::rules::activityLevel(v, 4); });
}

// Recalculates on command and not from a field, so there is no source to spare, and the step is
// never merged with another. It bypasses edit() and thus does not look at donotch.
void EnergyTab::CalcGrund() {
    doc_.change(nullptr, project::Document::Merge::Never, valueStep(QT_TRANSLATE_NOOP("StepName", "Grundumsatz")),
                 &project::rules::calcGrund);
}

// The basal rate the current person would have at another weight; the project's own weight field
// plays no part in the argument.
double EnergyTab::GetGrund(double gew) const {
    return calc::basalRate(results_.person(), gew);
}

double EnergyTab::GetKal(double gew) const {
    return calc::dailyNeed(results_.person(), gew);
}

// Hands out the three coefficients of the basal rate formula, which are chosen by sex and age
// alone. All three references are written on each call.
void EnergyTab::GetGrundfs(double& f1, double& f2, double& f3) const {
    const calc::Person p = results_.person();
    const calc::BasalCoefficients k = calc::basalCoefficients(p.female, p.age);
    f1 = k.a;
    f2 = k.b;
    f3 = k.c;
}

void EnergyTab::GetKalf(double& fak) const {
    const calc::Person p = results_.person();
    fak = calc::activityFactor(p.activityLevel, p.sport);
}

// Works like CalcGrund(), for the energy need.
void EnergyTab::CalcKalo() {
    doc_.change(nullptr, project::Document::Merge::Never, valueStep(QT_TRANSLATE_NOOP("StepName", "Bedarf")),
                 &project::rules::calcKalo);
}

// --- The diet --------------------------------------------------------------------

void EnergyTab::ZufuhrEdChange() {
    editField(ZufuhrEd, QT_TRANSLATE_NOOP("StepName", "Kalorienzufuhr"),
              [](project::Values& v, double typed) { v.diet.intake = typed; });
}
// Only the mode changes. The intake and the deficit both stay in the project, so switching back
// finds the earlier number again.
void EnergyTab::FixedKaloCheckClick() {
    edit(FixedKaloCheck, QT_TRANSLATE_NOOP("StepName", "Art der Diät"),
         [](project::Values& v) { v.diet.fixedIntake = true; });
}
void EnergyTab::KaloDefCheckClick() {
    edit(KaloDefCheck, QT_TRANSLATE_NOOP("StepName", "Art der Diät"),
         [](project::Values& v) { v.diet.fixedIntake = false; });
}
// A typed need is stored as it is, directly among the derived values, and changes only this end of
// the range.
void EnergyTab::KalorienEdChange() {
    editField(KalorienEd, QT_TRANSLATE_NOOP("StepName", "Bedarf"),
              [](project::Values& v, double typed) { v.derived.needLow = typed; });
}
void EnergyTab::Kalorien2EdChange() {
    editField(Kalorien2Ed, QT_TRANSLATE_NOOP("StepName", "Bedarf"),
              [](project::Values& v, double typed) { v.derived.needHigh = typed; });
}

void EnergyTab::ModellComboChange() {
    const int model = ModellCombo->currentIndex();
    // A combo box without a selection reports -1, which is no model and must not be stored.
    if (model < 0)
        return;
    edit(ModellCombo, QT_TRANSLATE_NOOP("StepName", "Modell"),
         [model](project::Values& v) { v.diet.model = model; });
}

// Sets the button to the action a click would take now. It has to agree with BedarfBtnClick(),
// which makes the same decision from the same factor.
void EnergyTab::showMeasuredNeed() {
    const double factor = project_.diet().needFactor;
    // What the diary measured, over which days, or why it measured nothing.
    const QString measured = projectwords::measuredNeedWords(results_);
    if (BedarfBtn->toolTip() != measured)
        BedarfBtn->setToolTip(measured);
    // A factor of exactly 1.0 means the formula's need is used unchanged. Any other factor means
    // an adjusted need is in force, and the way back to the formula is offered even if the diary
    // no longer yields a measurement.
    if (factor != 1.0) {
        BedarfBtn->setText(tr("Formel verwenden"));
        BedarfBtn->setEnabled(true);
        const QString change = projectwords::needAdjustment(project_);
        if (BedarfLabel->text() != change)
            BedarfLabel->setText(change);
        return;
    }
    BedarfBtn->setText(tr("Gemessenen Bedarf übernehmen"));
    // Without a measurement there is nothing to take over; the tool tip set above then gives the
    // reason.
    BedarfBtn->setEnabled(results_.measuredNeedFactor().has_value());
    // QLabel::clear() lays the window out anew even when it is empty.
    BedarfLabel->setText(QString());
}

// Switches between the two needs. With the factor at 1.0 and a measured 0.93, the first click
// stores 0.93; the next finds a factor other than 1.0 and stores 1.0 again.
void EnergyTab::BedarfBtnClick() {
    double factor = 1.0;
    if (project_.diet().needFactor == 1.0) {
        const std::optional<double> measured = results_.measuredNeedFactor();
        // The measurement is asked for anew at the click, since the result is optional, and
        // without one the factor stays as it is.
        if (!measured)
            return;
        factor = *measured;
    }
    doc_.change(nullptr, project::Document::Merge::Never, valueStep(QT_TRANSLATE_NOOP("StepName", "Bedarf")),
                 [factor](project::Values& v) { project::rules::needFactor(v, factor); });
}

void EnergyTab::DiaetBeginnChange() {
    // An invalid date is how the project stores a diet without a first day, so clearing the box
    // writes one on purpose.
    const QDate begin = DiaetBeginnCheck->isChecked() ? DiaetBeginnPicker->date() : QDate();
    // A date the picker refuses (outside the diary's years) changes nothing.
    if (DiaetBeginnCheck->isChecked() && !begin.isValid())
        return;
    // With the box ticked the picker counts as the source, even when the click was on the box, so
    // showValues() does not write the picker's date back to it. With the box cleared, the box
    // itself is the source.
    edit(DiaetBeginnCheck->isChecked() ? static_cast<QObject*>(DiaetBeginnPicker)
                                       : DiaetBeginnCheck,
         QT_TRANSLATE_NOOP("StepName", "Diätbeginn"),
         [begin](project::Values& v) { v.diet.begin = begin; });
}

// The end is not stored; it is turned into a number of days, from which showValues() works it out
// again. An undated diet has no day to count from, so nothing happens.
void EnergyTab::DiaetEndeChange() {
    const QDate begin = project_.diet().begin;
    const QDate end = DiaetEndePicker->date();
    if (!begin.isValid() || !end.isValid())
        return;
    // The days between the first day and the end, as the days field takes
    // them (an end on or before the first day is one day).
    const double days = project::written(project::Field::Days, double(begin.daysTo(end)));
    edit(DiaetEndePicker, QT_TRANSLATE_NOOP("StepName", "Diätende"),
         [days](project::Values& v) { v.diet.days = days; });
}

// Both labels are set and shown or hidden together here, the holding text only where there is one.
void EnergyTab::showHints() {
    const QStringList& hints = results_.hints();
    HinweisLabel->setText(hints.join(QLatin1Char('\n')));
    HinweisLabel->setVisible(!hints.isEmpty());
    HaltenLabel->setText(holdingText());
    HaltenLabel->setVisible(!HaltenLabel->text().isEmpty());
}

QString EnergyTab::holdingText() const {
    return projectwords::holding(project_, results_);
}

// --- The projection ------------------------------------------------------------

charts::ProjectionChartInput EnergyTab::projectionChartInput() const {
    return chartinputs::projection(project_, results_, state_.mousex);
}

// The target weight field is both a result and an input: it shows the projected weight until the
// user types a target. This puts the projection back, unless the user is busy with the field.
void EnergyTab::showProjectedWeight() {
    // A target being typed (the solver's delay runs) or asked about stays
    // as the user wrote it.
    if (askingTarget_ || Timer1->isActive() || doc_.editSource() == GewichtZielEd)
        return;
    {
        // The projection's own write must not start the solver's delay.
        const FlagSet writing(state_.donotch);
        const QSignalBlocker quiet(GewichtZielEd);
        GewichtZielEd->setValue(results_.weightAfterDiet());
    }
    // What the field shows now is the projection's, not a target asked about.
    askedTarget_ = std::numeric_limits<double>::quiet_NaN();
}

void EnergyTab::PaintBox2Paint() {
    // Draws the chart from the kept projection; the weight after the diet is
    // shown with the project's changes, never by a drawing.
    drawProjection();
}

// Draws in two parts: a layer that goes with a key made from the input and the frame, and on top
// the hover, which depends on mousex. Anything new that alters the layer must also be reflected in
// its key.
void EnergyTab::drawProjection() {
    if (!built_)
        return;
    const charts::ProjectionChartInput in = projectionChartInput();
    const charts::ChartFrameStyle& s = charts::kProjectionFrame;
    PaintBox2->draw(
        charts::projectionLayerKey(in, s),
        [&](charts::Canvas& c, int w, int h) {
            charts::drawProjectionLayer(c, w, h, s.r, s.l1, s.l2, s.l3, in);
        },
        [&](charts::Canvas& c, int w, int h) { charts::drawProjectionHover(c, w, h, s.r, in); });
}

void EnergyTab::PaintBox2MouseMove(int x, int y) {
    // The position is stored before drawing because projectionChartInput() reads it from state_
    // and not from an argument.
    state_.mousex = x;
    state_.mousey = y;
    PaintBox2Paint();
}

// Draws the whole chart on a given canvas with the caller's size and frame measures, independently
// of the paint box.
void EnergyTab::DrawKurve2(charts::Canvas& canvas, int width, int height, int r, int l1, int l2,
                           int l3, bool mouse) {
    const charts::ProjectionChartInput in = projectionChartInput();
    charts::drawProjectionChart(canvas, width, height, r, l1, l2, l3, mouse, in);
}

// Draws with the same frame as on the screen, but passes false for mouse, since the input still
// carries the last pointer position.
void EnergyTab::drawChart(charts::Canvas& canvas, int width, int height) {
    const charts::ChartFrameStyle& s = charts::kProjectionFrame;
    DrawKurve2(canvas, width, height, s.r, s.l1, s.l2, s.l3, false);
}

} // namespace welmora

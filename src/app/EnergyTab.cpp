/*
 * Works out a person's basal rate and daily need, projects the weight over a diet and shows hints
 * and a chart of it. The steps are chained through the fields: CalcGrund() writes GrundEd, its
 * change runs CalcKalo(), and changes of the need fields written there redraw the chart. Changes
 * of the diet go straight to updateHint() and PaintBox2Paint(). Hints, chart, plan list and
 * GewichtZielEd share one projection, which updateProjection() computes again when an input has
 * changed. The shared flag donotch keeps the weight from echoing between this tab and the BMI tab
 * and marks the projection's own writes to GewichtZielEd.
 */
#include "app/EnergyTab.h"

#include "app/BmiTab.h"
#include "app/TabWidgets.h"
#include "calc/StartValues.h"
#include "calc/Warnings.h"
#include "charts/ChartLayout.h"
#include "charts/ProjectionChart.h"
#include "widgets/NumericField.h"
#include "widgets/PaintBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

namespace welmora {

using namespace tabs;

// Keeps references to the window state, the host and the BMI tab, so these have to outlive it;
// updateHint() reads the height from the BMI tab.
EnergyTab::EnergyTab(WindowState& state, TabHost& host, const BmiTab& bmi, QWidget* parent)
    : QWidget(parent), state_(state), host_(host), bmi_(bmi) {
    setObjectName(QStringLiteral("TabSheet2"));
    QVBoxLayout* v = pageLayout(this);

    // Upper panel: sex, the solver button, weight and age, basal rate.
    QWidget* upper = panel(this, "Panel2");
    auto* u = new QHBoxLayout(upper);
    u->setContentsMargins(6, 2, 6, 2);
    auto* sexColumn = new QVBoxLayout;
    sexColumn->setSpacing(0);
    MannCheck = texts_.add(radio(upper, "MannCheck"), QT_TR_NOOP("Männlich"));
    FrauCheck = texts_.add(radio(upper, "FrauCheck"), QT_TR_NOOP("Weiblich"));
    // The preset choices are made before wireHandlers(), so no handler runs while widgets are
    // still missing.
    MannCheck->setChecked(true);
    // The group makes the two exclusive, so one of them is checked at a time and person() can ask
    // FrauCheck alone.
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
    Gewicht2Ed = makeField(upper, "Gewicht2Ed", NumericField::Type::Float, 4, 1000, 1,
                           calc::start::kWeight, false);
    AlterEd = makeField(upper, "AlterEd", NumericField::Type::Integer, 10, 200, 1,
                        calc::start::kAge, false);
    addRow(personGrid, 0, 0, texts_.add(label(upper, Gewicht2Ed), QT_TR_NOOP("Gewicht in Kg:")),
           Gewicht2Ed);
    addRow(personGrid, 1, 0, texts_.add(label(upper, AlterEd), QT_TR_NOOP("Alter:")), AlterEd);
    u->addLayout(personGrid);
    u->addSpacing(8);
    auto* basalGrid = new QGridLayout;
    GrundEd = makeField(upper, "GrundEd", NumericField::Type::Integer, 0, 10000, 1, 0, true);
    addRow(basalGrid, 0, 0, texts_.add(label(upper, GrundEd), QT_TR_NOOP("Ihr Grundumsatz:")),
           GrundEd, QStringLiteral("kcal"));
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
    Tat1Check =
        texts_.add(radio(box, "Tat1Check"), QT_TR_NOOP("Ausschließlich sitzende Lebensweise"));
    Tat2Check = texts_.add(radio(box, "Tat2Check"),
                           QT_TR_NOOP("Sitzende Tätigkeit, wenige/keine Freizeitaktivität"));
    Tat3Check =
        texts_.add(radio(box, "Tat3Check"),
                   QT_TR_NOOP("Sitzende Tätigkeit, teilweise gehende oder stehende Tätigkeit"));
    Tat4Check = texts_.add(radio(box, "Tat4Check"),
                           QT_TR_NOOP("Überwiegend gehende oder stehende Tätigkeit"));
    Tat5Check = texts_.add(radio(box, "Tat5Check"), QT_TR_NOOP("Körperlich anstrengende Arbeit"));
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
    TageEd = makeField(lower, "TageEd", NumericField::Type::Integer, 1, 30000, 1,
                       calc::start::kDays, false);
    GewichtZielEd = makeField(lower, "GewichtZielEd", NumericField::Type::Float, 4, 1000, 1,
                              calc::start::kWeight, false);
    FixedKaloCheck =
        texts_.add(radio(lower, "FixedKaloCheck"), QT_TR_NOOP("Kalorienzufuhr von:"), ZufuhrEd);
    KaloDefCheck =
        texts_.add(radio(lower, "KaloDefCheck"), QT_TR_NOOP("Kaloriendefizit in %:"), KaloDefPro);
    FixedKaloCheck->setChecked(true);
    // FixedKaloCheck alone stands for the mode: unchecked, it means that the deficit in KaloDefPro
    // counts.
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
    l->addLayout(dietGrid);
    l->addStretch(1);
    v->addWidget(lower);

    // One line per hint, unwrapped, so that the layout always makes room for
    // all of them.
    HinweisLabel = new QLabel(this);
    HinweisLabel->setObjectName(QStringLiteral("HinweisLabel"));
    HinweisLabel->setContentsMargins(6, 2, 6, 2);
    QPalette warning = HinweisLabel->palette();
    warning.setColor(QPalette::WindowText, kWarningColor);
    HinweisLabel->setPalette(warning);
    HinweisLabel->hide();
    v->addWidget(HinweisLabel);

    PaintBox2 = new PaintBox(this);
    PaintBox2->setObjectName(QStringLiteral("PaintBox2"));
    PaintBox2->setDesignSize(charts::kProjectionDesignSize);
    addChart(v, PaintBox2);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Three seconds; the timer is prepared here but not started.
    Timer1->setInterval(3000);

    // Comes after the widgets are built, because a handler reaches far beyond its own widget: a
    // new age can end in KalorienEd, HinweisLabel and PaintBox2.
    wireHandlers();
    texts_.apply();
}

void EnergyTab::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        texts_.apply();
        // The hints and the chart's texts anew, once the fields (which hear
        // of the change after their tab) show their numbers in the new locale.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The numbers behind the hints are the same in every language, so updateHint()
                // would return early; an empty list matches no set of inputs and makes it run.
                hintInputs_.clear();
                updateHint();
                PaintBox2->invalidate();
                // Draws without PaintBox2Paint(), so a change of language does not write
                // GewichtZielEd.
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
        // Choosing one button of a group toggles two of them; reacting to the checked one alone
        // gives one handler run per choice.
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
    connect(SportCheck, &QCheckBox::toggled, this, [this] { SportCheckClick(); });
    onChecked(Tat1Check, &EnergyTab::Tat1CheckClick);
    onChecked(Tat2Check, &EnergyTab::Tat2CheckClick);
    onChecked(Tat3Check, &EnergyTab::Tat3CheckClick);
    onChecked(Tat4Check, &EnergyTab::Tat4CheckClick);
    onChecked(Tat5Check, &EnergyTab::Tat5CheckClick);
    connect(KalorienEd, &NumericField::changed, this, [this] { KalorienEdChange(); });
    connect(Kalorien2Ed, &NumericField::changed, this, [this] { Kalorien2EdChange(); });
    for (NumericField* f : {ZufuhrEd, KaloDefPro, TageEd})
        connect(f, &NumericField::changed, this, [this] { ZufuhrEdChange(); });
    onChecked(FixedKaloCheck, &EnergyTab::FixedKaloCheckClick);
    onChecked(KaloDefCheck, &EnergyTab::KaloDefCheckClick);
    connect(ZielBtn, &QPushButton::clicked, this, [this] { ZielBtnClick(); });
    // Qt calls the slots in the order of connection, so this handler runs before the
    // trendInputsChanged() connected below.
    connect(GewichtZielEd, &NumericField::changed, this, [this] { GewichtZielEdChange(); });
    connect(GewichtZielEd, &NumericField::keyPressed, this,
            [this](int key, Qt::KeyboardModifiers) { GewichtZielEdKeyDown(key); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // The diary's statistics line aims at the weight after the diet, whoever
    // writes it (the projection, the user, an opened project).
    connect(GewichtZielEd, &NumericField::changed, this, [this] { emit trendInputsChanged(); });

    PaintBox2->setPaintHandler([this] { drawProjection(); });
    PaintBox2->setMouseMoveHandler([this](int x, int y) { PaintBox2MouseMove(x, y); });
}

// --- The person and the diet ---------------------------------------------------

QRadioButton* EnergyTab::levelButton(int level) const {
    QRadioButton* const levels[] = {Tat1Check, Tat2Check, Tat3Check, Tat4Check, Tat5Check};
    // Null for a level outside 0 to 4, among them the -1 of activityLevel(); callers with a level
    // from elsewhere test for it.
    return level >= 0 && level <= 4 ? levels[level] : nullptr;
}

int EnergyTab::activityLevel() const {
    for (int i = 0; i < 5; ++i)
        if (levelButton(i)->isChecked())
            return i;
    // No button is checked; CalcKalo() and reportLines() both allow for this value.
    return -1;
}

calc::Person EnergyTab::person() const {
    calc::Person p;
    p.female = FrauCheck->isChecked();
    p.age = AlterEd->value();
    p.activityLevel = activityLevel();
    p.sport = SportCheck->isChecked();
    return p;
}

calc::Diet EnergyTab::diet() const {
    calc::Diet d;
    d.startWeight = Gewicht2Ed->value();
    d.days = TageEd->value();
    // Intake and deficit are both copied whichever mode is chosen; this flag tells which one
    // counts.
    d.fixedIntake = FixedKaloCheck->isChecked();
    d.intake = ZufuhrEd->value();
    d.deficit = KaloDefPro->value();
    return d;
}

double EnergyTab::startWeight() const {
    return Gewicht2Ed->value();
}
double EnergyTab::intake() const {
    return ZufuhrEd->value();
}
double EnergyTab::needLow() const {
    return KalorienEd->value();
}
double EnergyTab::needHigh() const {
    return Kalorien2Ed->value();
}
double EnergyTab::weightAfterDiet() const {
    return GewichtZielEd->value();
}

// The weight and the height are left out, as the BMI tab writes them.
void EnergyTab::readValues(project::Values& v) const {
    v.person.male = MannCheck->isChecked();
    v.person.sport = SportCheck->isChecked();
    v.person.activityLevel = activityLevel();
    v.person.age = AlterEd->value();
    v.diet.intake = ZufuhrEd->value();
    v.diet.days = TageEd->value();
    v.diet.fixedIntake = FixedKaloCheck->isChecked();
    v.diet.deficit = KaloDefPro->value();
}

// The writes send notifications, so rate, need and projection are worked out again along the way,
// some from a mix of old and new values; the last write that changes something leaves them with
// the new ones.
void EnergyTab::showValues(const project::Values& v) {
    (v.person.male ? MannCheck : FrauCheck)->setChecked(true);
    SportCheck->setChecked(v.person.sport);
    // A level outside 0 to 4 leaves the present choice as it is.
    if (QRadioButton* level = levelButton(v.person.activityLevel))
        level->setChecked(true);
    AlterEd->setValue(v.person.age);
    ZufuhrEd->setValue(v.diet.intake);
    TageEd->setValue(v.diet.days);
    KaloDefPro->setValue(v.diet.deficit);
    (v.diet.fixedIntake ? FixedKaloCheck : KaloDefCheck)->setChecked(true);
}

void EnergyTab::showWeight(double weight) {
    Gewicht2Ed->setValue(weight);
}

QStringList EnergyTab::reportLines() const {
    const QRadioButton* level = levelButton(activityLevel());
    // Prints the mode in force and leaves the other number out.
    const QString diet = FixedKaloCheck->isChecked()
                             ? tr("Kalorienzufuhr: %1 kcal").arg(ZufuhrEd->text())
                             : tr("Kaloriendefizit: %1 %").arg(KaloDefPro->text());
    return {
        tr("Geschlecht: %1    Alter: %2    Grundumsatz: %3 kcal")
            .arg(FrauCheck->isChecked() ? tr("Weiblich") : tr("Männlich"), AlterEd->text(),
                 GrundEd->text()),
        tr("Tätigkeit: %1").arg(level ? level->text() : QString()) +
            (SportCheck->isChecked() ? tr(", regelmäßiger Sport") : QString()),
        tr("Kalorienbedarf: %1 bis %2 kcal").arg(KalorienEd->text(), Kalorien2Ed->text()),
        diet + tr("    Anzahl der Tage: %1    Gewicht nach der Diät: %2 Kg")
                   .arg(TageEd->text(), GewichtZielEd->text()),
    };
}

// --- Basal rate and need --------------------------------------------------------

void EnergyTab::Gewicht2EdChange() {
    // A weight written by a handler of the BMI tab arrives with the flag set and must not be sent
    // back.
    if (state_.donotch)
        return;
    state_.donotch = true;
    const auto done = qScopeGuard([this] { state_.donotch = false; });
    // Sent before CalcGrund(): that can lead through CalcKalo() and PaintBox2Paint() to
    // showProjectedWeight(), which clears the flag, and the BMI tab's answer has to find it set.
    emit weightChanged(Gewicht2Ed->value());
    CalcGrund();
}

void EnergyTab::AlterEdChange() {
    CalcGrund();
}
void EnergyTab::MannCheckClick() {
    CalcGrund();
}
void EnergyTab::FrauCheckClick() {
    CalcGrund();
}
void EnergyTab::GrundEdChange() {
    CalcKalo();
}
void EnergyTab::SportCheckClick() {
    CalcKalo();
}
void EnergyTab::Tat1CheckClick() {
    CalcKalo();
}
void EnergyTab::Tat2CheckClick() {
    CalcKalo();
}
void EnergyTab::Tat3CheckClick() {
    CalcKalo();
}
void EnergyTab::Tat4CheckClick() {
    CalcKalo();
}
void EnergyTab::Tat5CheckClick() {
    CalcKalo();
}

void EnergyTab::CalcGrund() {
    // If the shown rate changes, this write runs CalcKalo() through GrundEdChange().
    GrundEd->setValue(GetGrund(Gewicht2Ed->value()));
    // The weight, age or sex may have changed without moving the shown basal
    // rate, and with it CalcKalo.
    updateHint();
}

// Takes the weight as an argument, so it can be asked for weights other than the one in the field;
// sex and age come from the widgets.
double EnergyTab::GetGrund(double gew) const {
    return calc::basalRate(person(), gew);
}

double EnergyTab::GetKal(double gew) const {
    return calc::dailyNeed(person(), gew);
}

void EnergyTab::GetGrundfs(double& f1, double& f2, double& f3) const {
    const calc::BasalCoefficients k =
        calc::basalCoefficients(FrauCheck->isChecked(), AlterEd->value());
    f1 = k.a;
    f2 = k.b;
    f3 = k.c;
}

void EnergyTab::GetKalf(double& fak) const {
    fak = calc::activityFactor(activityLevel(), SportCheck->isChecked());
}

void EnergyTab::CalcKalo() {
    const int level = activityLevel();
    // Without a chosen level the need fields keep their values, but the hints and the diary's line
    // are still told.
    if (level >= 0) {
        // Starts from the rate as the field gives it. A rate of 1500 with factors of 1.4 and 1.6
        // would give 2100 and 2400 kcal.
        const double basal = GrundEd->value();
        const auto [low, high] = calc::needRangeFactors(level, SportCheck->isChecked());
        // This write notifies while Kalorien2Ed still holds the former upper end; the signal at
        // the end of the function goes out with both ends in place.
        KalorienEd->setValue(basal * low);
        Kalorien2Ed->setValue(basal * high);
    }
    updateHint();
    // Opening a project replaces the diary and then comes here; a need range
    // that stays as it was redraws nothing else that would tell the line.
    emit trendInputsChanged();
}

// --- The diet --------------------------------------------------------------------

void EnergyTab::ZufuhrEdChange() {
    // Brings the projection up to date as well, so that PaintBox2Paint() finds it ready and does
    // not compute it again.
    updateHint();
    PaintBox2Paint();
}
void EnergyTab::FixedKaloCheckClick() {
    updateHint();
    PaintBox2Paint();
}
void EnergyTab::KaloDefCheckClick() {
    updateHint();
    PaintBox2Paint();
}
// The need range is an input of neither the hints nor the projection, so a change goes to the
// diary's line and a redraw.
void EnergyTab::KalorienEdChange() {
    emit trendInputsChanged();
    PaintBox2Paint();
}
void EnergyTab::Kalorien2EdChange() {
    emit trendInputsChanged();
    PaintBox2Paint();
}

void EnergyTab::updateHint() {
    const calc::Person p = person();
    const calc::Diet d = diet();
    const double basal = GrundEd->value();
    // The height is read from the other tab at each call, so it takes part in the comparison below
    // like the fields of this one.
    const double height = bmi_.height();
    // The nine inputs of the projection plus the basal rate and the height, eleven in all: the
    // last two can change while the projection stays, and the hints are then made again.
    std::vector<double> inputs{double(p.female),
                               p.age,
                               double(p.activityLevel),
                               double(p.sport),
                               d.startWeight,
                               d.days,
                               double(d.fixedIntake),
                               d.intake,
                               d.deficit,
                               basal,
                               height};
    if (inputs == hintInputs_)
        return;
    hintInputs_ = std::move(inputs);
    const calc::EnergyModel model = calc::EnergyModel::of(p);
    // Has to come before planFacts(), which is handed projection_.
    updateProjection();
    const QStringList hints =
        calc::planWarnings(calc::planFacts(model, d, projection_, basal, p.female, height));
    HinweisLabel->setText(hints.join(QLatin1Char('\n')));
    HinweisLabel->setVisible(!hints.isEmpty());
}

// --- The projection ------------------------------------------------------------

bool EnergyTab::updateProjection() {
    const calc::Person p = person();
    const calc::Diet d = diet();
    // Compared on every redraw, mouse moves included: no allocation.
    const std::array<double, 9> key{double(p.female),      p.age,         double(p.activityLevel),
                                    double(p.sport),       d.startWeight, d.days,
                                    double(d.fixedIntake), d.intake,      d.deficit};
    // Equal field values give equal doubles, so an exact comparison is enough here. The test for
    // empty forces the first computation whatever projectionKey_ holds.
    if (!projection_.empty() && key == projectionKey_)
        return false;
    projectionKey_ = key;
    const calc::EnergyModel model = calc::EnergyModel::of(p);
    // The projection comes first, as the plan is made from it.
    projection_ = calc::trajectory(model, d);
    projectionPlan_ = calc::dietPlan(model, d, projection_);
    // Numbers the computations, so projectionChartInput() can tell that the plan changed even if
    // updateHint() was the one that computed it.
    ++projectionComputations_;
    return true;
}

charts::ProjectionChartInput EnergyTab::projectionChartInput() {
    updateProjection();
    // The plan's list shows what the chart shows.
    if (planShown_ != projectionComputations_) {
        // Noted before the signal goes out, so a redraw set off by a receiver does not send it
        // again. After computations 4 and 5 with 3 shown, one signal carries the plan of 5.
        planShown_ = projectionComputations_;
        emit planChanged(projectionPlan_);
    }
    return {projection_, projectionPlan_, FixedKaloCheck->isChecked(), state_.mousex};
}

// Needs a projection that is not empty, since it takes the last weight. The NaN left in
// askedTarget_ equals no number, itself included, so a comparison of a later target with it comes
// out unequal.
void EnergyTab::showProjectedWeight() {
    // The projection's own write must not start the solver's delay.
    state_.donotch = true;
    GewichtZielEd->setValue(projection_.back());
    state_.donotch = false;
    // What the field shows now is the projection's, not a target asked about.
    askedTarget_ = std::numeric_limits<double>::quiet_NaN();
}

void EnergyTab::showProjection() {
    // Ends a running delay, so that it cannot fire after the projection's weight has taken the
    // place of a typed target.
    Timer1->stop();
    showProjectedWeight();
}

void EnergyTab::PaintBox2Paint() {
    // The handlers' redraw: the projection follows its inputs, and the weight
    // after the diet is written. The window system's paints only draw.
    updateProjection();
    // The projection has to be current at this point. The write also sends trendInputsChanged() if
    // it changes the field, as that connection does not look at donotch.
    showProjectedWeight();
    drawProjection();
}

void EnergyTab::drawProjection() {
    // Also hands a changed plan to its list, so the table follows on a plain paint too.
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
    state_.mousex = x;
    state_.mousey = y;
    // Goes the full way of a redraw; while the inputs stay the same, updateProjection() costs a
    // comparison of nine numbers rather than a new projection.
    PaintBox2Paint();
}

void EnergyTab::DrawKurve2(charts::Canvas& canvas, int width, int height, int r, int l1, int l2,
                           int l3, bool mouse) {
    // Uses the current projection and plan with the caller's size and frame measures, and can send
    // planChanged() like a paint on the screen.
    const charts::ProjectionChartInput in = projectionChartInput();
    charts::drawProjectionChart(canvas, width, height, r, l1, l2, l3, mouse, in);
}

} // namespace welmora

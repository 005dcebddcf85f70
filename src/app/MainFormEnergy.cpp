// The energy tab: basal rate, daily need, the need range, the handlers that
// redraw the diet projection, and the hints about the planned diet.
#include "app/MainForm.h"

#include "calc/Energy.h"
#include "calc/Warnings.h"
#include "widgets/NumericField.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>

namespace welmora {

// Gives the index of the first checked button, from 0 for Tat1Check to 4 for Tat5Check, so
// Tat3Check alone gives 2. With none checked the result is -1, which CalcKalo tests before it asks
// for factors.
int TMainForm::activityLevel() const {
    const QRadioButton* levels[] = {Tat1Check, Tat2Check, Tat3Check, Tat4Check, Tat5Check};
    for (int i = 0; i < 5; ++i)
        if (levels[i]->isChecked())
            return i;
    return -1;
}

// Carries no weight: GetGrund and GetKal take that as an argument of their own. The activity level
// may be -1 here.
calc::Person TMainForm::person() const {
    calc::Person p;
    p.female = FrauCheck->isChecked();
    p.age = AlterEd->value();
    p.activityLevel = activityLevel();
    p.sport = SportCheck->isChecked();
    return p;
}

calc::Diet TMainForm::diet() const {
    calc::Diet d;
    d.startWeight = Gewicht2Ed->value();
    d.days = TageEd->value();
    d.fixedIntake = FixedKaloCheck->isChecked();
    d.intake = ZufuhrEd->value();
    d.deficit = KaloDefPro->value();
    return d;
}

void TMainForm::Gewicht2EdChange() {
    if (donotch)
        return;
    // Set before the write below, so that a change of Gewicht2Ed coming back from it ends at the
    // check above.
    donotch = true;
    const auto done = qScopeGuard([this] { donotch = false; });
    GewichtEd->setValue(Gewicht2Ed->value());
    CalcGrund();
}

void TMainForm::AlterEdChange() {
    CalcGrund();
}
void TMainForm::MannCheckClick() {
    CalcGrund();
}
void TMainForm::FrauCheckClick() {
    CalcGrund();
}
void TMainForm::GrundEdChange() {
    CalcKalo();
}
// Sport and activity leave the basal rate alone, so these handlers skip CalcGrund and only
// recompute the need range.
void TMainForm::SportCheckClick() {
    CalcKalo();
}
void TMainForm::Tat1CheckClick() {
    CalcKalo();
}
void TMainForm::Tat2CheckClick() {
    CalcKalo();
}
void TMainForm::Tat3CheckClick() {
    CalcKalo();
}
void TMainForm::Tat4CheckClick() {
    CalcKalo();
}
void TMainForm::Tat5CheckClick() {
    CalcKalo();
}

void TMainForm::CalcGrund() {
    // Must precede updateHint, which reads the basal rate back from GrundEd.
    GrundEd->setValue(GetGrund(Gewicht2Ed->value()));
    // The weight, age or sex may have changed without moving the shown basal
    // rate, and with it CalcKalo.
    updateHint();
}

double TMainForm::GetGrund(double gew) const {
    return calc::basalRate(person(), gew);
}

double TMainForm::GetKal(double gew) const {
    return calc::dailyNeed(person(), gew);
}

void TMainForm::GetGrundfs(double& f1, double& f2, double& f3) const {
    const calc::BasalCoefficients k =
        calc::basalCoefficients(FrauCheck->isChecked(), AlterEd->value());
    f1 = k.a;
    f2 = k.b;
    f3 = k.c;
}

void TMainForm::GetKalf(double& fak) const {
    fak = calc::activityFactor(activityLevel(), SportCheck->isChecked());
}

void TMainForm::CalcKalo() {
    const int level = activityLevel();
    if (level >= 0) {
        const double basal = GrundEd->value();
        const auto [low, high] = calc::needRangeFactors(level, SportCheck->isChecked());
        KalorienEd->setValue(basal * low);
        // Until this write the low bound is new and the high one old; the label update at the end
        // reads the finished pair.
        Kalorien2Ed->setValue(basal * high);
    }
    updateHint();
    // Opening a project replaces the diary and then comes here; a need range
    // that stays as it was redraws nothing else that would tell the line.
    updateTrendLabel();
}

void TMainForm::ZufuhrEdChange() {
    // Brings the projection up to date for the new intake, so the redraw that follows finds its
    // key unchanged and reuses it.
    updateHint();
    PaintBox2Paint();
}
void TMainForm::FixedKaloCheckClick() {
    updateHint();
    PaintBox2Paint();
}
void TMainForm::KaloDefCheckClick() {
    updateHint();
    PaintBox2Paint();
}
void TMainForm::KalorienEdChange() {
    updateTrendLabel();
    PaintBox2Paint();
}
void TMainForm::Kalorien2EdChange() {
    updateTrendLabel();
    PaintBox2Paint();
}

void TMainForm::updateHint() {
    const calc::Person p = person();
    const calc::Diet d = diet();
    const double basal = GrundEd->value();
    const double height = GrossEd->value();
    // Every value the hints depend on belongs in this list; a missing one would leave old hints
    // standing when it changes.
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
    // Needed before planFacts reads projection_. If only the basal rate or height changed, the
    // existing trajectory is kept.
    updateProjection();
    const QStringList hints =
        calc::planWarnings(calc::planFacts(model, d, projection_, basal, p.female, height));
    HinweisLabel->setText(hints.join(QLatin1Char('\n')));
    HinweisLabel->setVisible(!hints.isEmpty());
}

} // namespace welmora

// The energy tab: basal rate, daily need, the need range and the handlers that
// redraw the diet projection.
#include "app/MainForm.h"

#include "widgets/NumericField.h"
#include "calc/Energy.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QScopeGuard>

namespace welmora {

int TMainForm::activityLevel() const {
    const QRadioButton* levels[] = {Tat1Check, Tat2Check, Tat3Check, Tat4Check, Tat5Check};
    for (int i = 0; i < 5; ++i)
        if (levels[i]->isChecked())
            return i;
    return -1;
}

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
    GrundEd->setValue(GetGrund(Gewicht2Ed->value()));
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
    if (level < 0)
        return;
    const double basal = GrundEd->value();
    const auto [low, high] = calc::needRangeFactors(level, SportCheck->isChecked());
    KalorienEd->setValue(basal * low);
    Kalorien2Ed->setValue(basal * high);
}

void TMainForm::ZufuhrEdChange() {
    PaintBox2Paint();
}
void TMainForm::FixedKaloCheckClick() {
    PaintBox2Paint();
}
void TMainForm::KaloDefCheckClick() {
    PaintBox2Paint();
}
void TMainForm::KalorienEdChange() {
    PaintBox2Paint();
}
void TMainForm::Kalorien2EdChange() {
    PaintBox2Paint();
}

} // namespace welmora

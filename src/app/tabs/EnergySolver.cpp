// The energy tab's target-weight solver: the button route through "Zielgewicht" and the
// timer route from the field of the weight after the diet.
#include "app/tabs/EnergyTab.h"

#include "calc/Bmi.h"
#include "calc/HallSolver.h"
#include "calc/Solver.h"
#include "dialogs/WasBerechnenForm.h"
#include "dialogs/ZielForm.h"
#include "project/Fields.h"
#include "text/Format.h"
#include "widgets/NumericField.h"

#include <QApplication>
#include <QRadioButton>
#include <QTimer>

namespace welmora {
namespace {

// Shows the wait cursor while a search runs.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The names of the solver's steps.
QString intakeStepName() {
    return EnergyTab::tr("Kalorien für Zielgewicht berechnen");
}
QString durationStepName() {
    return EnergyTab::tr("Dauer für Zielgewicht berechnen");
}

} // namespace

void EnergyTab::setDialogs(TZielForm* ziel, TWasBerechnenForm* was) {
    zielForm = ziel;
    wasBerechnenForm = was;
}

QDate EnergyTab::dietEnd() const {
    const project::Diet& d = project_.diet();
    return d.begin.isValid() ? d.begin.addDays(qint64(d.days)) : QDate();
}

bool EnergyTab::dynamicModel() const {
    return project_.diet().model == project::Diet::kDynamicModel;
}

// Under the dynamic model, "keep" is the intake at which the body settles at
// the target; the other searches simulate the diet as the chart shows it.
void EnergyTab::keepSearch(double target) {
    int answer = 0;
    {
        WaitCursor wait;
        answer = dynamicModel()
                     ? calc::hallKeepSearch(results_.model(), results_.person(),
                                            project_.person().height,
                                            project_.derived().energyWeight, target)
                     : calc::keepSearch(results_.model(), project_.derived().energyWeight, target);
    }
    doc_.change(nullptr, project::Document::Merge::Never, intakeStepName, [answer](project::Values& v) {
        v.diet.fixedIntake = true;
        v.diet.intake = project::written(project::Field::Intake, answer);
        v.diet.days = project::written(project::Field::Days, 3000);
    });
    host_.infoBox(tr("Benötigte Kalorien"),
                  tr("Sie müssen %1 Kalorien dauerhaft zu sich nehmen, um Ihr Zielgewicht "
                     "dauerhaft zu halten.")
                      .arg(fmt::integer(answer)));
}

void EnergyTab::periodSearch(double target) {
    calc::IntakeAnswer answer;
    {
        WaitCursor wait;
        answer = dynamicModel()
                     ? calc::hallPeriodSearch(results_.model(), results_.person(),
                                              project_.person().height,
                                              project_.derived().energyWeight,
                                              project_.diet().days, target)
                     : calc::periodSearch(results_.model(), project_.derived().energyWeight,
                                          project_.diet().days, target);
    }
    doc_.change(nullptr, project::Document::Merge::Never, intakeStepName, [answer](project::Values& v) {
        v.diet.fixedIntake = true;
        v.diet.intake = project::written(project::Field::Intake, answer.intake);
    });
    if (!calc::periodSearchReached(answer)) {
        host_.errorBox(tr("In dem eingestellten Zeitraum können Sie Ihr Zielgewicht nicht "
                          "erreichen. Vergrößern Sie den Zeitraum."));
        return;
    }
    const QDate end = dietEnd();
    host_.infoBox(tr("Benötigte Kalorien"),
                  end.isValid()
                      ? tr("Sie müssen %1 Kalorien zu sich nehmen, um Ihr Zielgewicht bis zum "
                           "%2 zu erreichen.")
                            .arg(fmt::integer(answer.intake), fmt::date(end))
                      : tr("Sie müssen %1 Kalorien zu sich nehmen, um Ihr Zielgewicht im "
                           "eingestellten Zeitraum zu erreichen.")
                            .arg(fmt::integer(answer.intake)));
}

void EnergyTab::durationSearch(double target) {
    std::optional<int> days;
    {
        WaitCursor wait;
        days = dynamicModel()
                   ? calc::hallDurationSearch(results_.model(), results_.person(),
                                              project_.person().height, results_.diet(), target)
                   : calc::durationSearch(results_.model(), results_.diet(), target);
    }
    if (!days) {
        host_.errorBox(tr("Mit den eingestellten Kalorien können Sie Ihr Zielgewicht nicht "
                          "erreichen. Verringern Sie die Kalorienzufuhr."));
        return;
    }
    const double shown = project::written(project::Field::Days, *days);
    doc_.change(nullptr, project::Document::Merge::Never, durationStepName, [shown](project::Values& v) { v.diet.days = shown; });
    const QDate end = dietEnd();
    host_.infoBox(tr("Benötigte Zeit"),
                  end.isValid()
                      ? tr("Sie brauchen %1 Tage, um Ihr Zielgewicht mit den eingestellten "
                           "Kalorien bis zum %2 zu erreichen.")
                            .arg(fmt::integer(static_cast<long long>(shown)), fmt::date(end))
                      : tr("Sie brauchen %1 Tage, um Ihr Zielgewicht mit den eingestellten "
                           "Kalorien zu erreichen.")
                            .arg(fmt::integer(static_cast<long long>(shown))));
}

void EnergyTab::ZielBtnClick() {
    const double h = project_.person().height;
    zielForm->setTargetWeight(calc::weightForBmi(calc::kHealthyBmiMiddle, h));
    if (zielForm->exec() != QDialog::Accepted)
        return;
    const double target = zielForm->targetWeight();
    const std::optional<TZielForm::Search> search = zielForm->search();
    if (!search)
        return;
    // The switch to a fixed intake is part of the answer's step.
    switch (*search) {
    case TZielForm::Search::Keep:
        keepSearch(target);
        break;
    case TZielForm::Search::Period:
        periodSearch(target);
        break;
    case TZielForm::Search::Duration:
        durationSearch(target);
        break;
    }
}

void EnergyTab::GewichtZielEdChange() {
    if (state_.donotch)
        return;
    // While the question is open, the field is only committed (the focus moved
    // to the dialog); after it, a rewrite of the target just asked about (say
    // "86" shown as "86,00") is not a new target either.
    if (askingTarget_)
        return;
    if (!Timer1->isActive() && GewichtZielEd->value() == askedTarget_)
        return;
    Timer1->stop();
    Timer1->start();
}

void EnergyTab::GewichtZielEdKeyDown(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        Timer1Timer();
}

void EnergyTab::Timer1Timer() {
    Timer1->stop();
    // The target is the weight as typed. It is taken before the dialog opens:
    // a repaint of the projection chart while the dialog is up would otherwise
    // replace it with the projected weight.
    const double target = GewichtZielEd->value();
    askedTarget_ = target;
    askingTarget_ = true;
    const int result = wasBerechnenForm->exec();
    askingTarget_ = false;
    if (result != QDialog::Accepted)
        return;
    // The switch to a fixed intake and the intake found are one step.
    if (wasBerechnenForm->durationChosen())
        durationSearch(target);
    else
        periodSearch(target);
}

} // namespace welmora

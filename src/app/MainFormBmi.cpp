// The BMI tab: height, weight and BMI linked both ways, the healthy range and
// the category sentence.
#include "app/MainForm.h"

#include "text/Format.h"
#include "widgets/NumericField.h"
#include "calc/Bmi.h"

#include <QLabel>
#include <QScopeGuard>

#include <cmath>
#include <functional>

namespace welmora {

// Each handler runs its work under donotch; an arithmetic failure (the height
// reading 0 while it is retyped gives a result that is not finite) skips the
// rest of its updates. The chart is repainted and the flag cleared on every way
// out.
void TMainForm::runBmiHandler(const std::function<void()>& work) {
    if (donotch)
        return;
    donotch = true;
    const auto done = qScopeGuard([this] {
        PaintBox1Paint();
        donotch = false;
    });
    work();
}

void TMainForm::GrossEdChange() {
    runBmiHandler([this] {
        const double h = GrossEd->value();
        const double bmiValue = calc::bmi(GewichtEd->value(), h);
        if (!std::isfinite(bmiValue))
            return;
        BMIEd->setValue(bmiValue);
        const QString low = fmt::fixed(calc::healthyLow(h), 2);
        const QString high = fmt::fixed(calc::healthyHigh(h), 2);
        GewSollEd->setText(QStringLiteral("Ihr Gewicht sollte zwischen ") + low +
                           QStringLiteral(" Kg und ") + high + QStringLiteral(" Kg liegen."));
        CalcErg();
    });
}

void TMainForm::GewichtEdChange() {
    runBmiHandler([this] {
        Gewicht2Ed->setValue(GewichtEd->value());
        const double bmiValue = calc::bmi(GewichtEd->value(), GrossEd->value());
        if (!std::isfinite(bmiValue))
            return;
        BMIEd->setValue(bmiValue);
        CalcErg();
    });
}

void TMainForm::BMIEdChange() {
    runBmiHandler([this] {
        const double weight = calc::weightForBmi(BMIEd->value(), GrossEd->value());
        if (!std::isfinite(weight))
            return;
        GewichtEd->setValue(weight);
        CalcErg();
    });
}

void TMainForm::CalcErg() {
    ergebed->setText(calc::bmiCategoryText(BMIEd->value()));
}

} // namespace welmora

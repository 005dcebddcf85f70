#include "calc/Warnings.h"

#include "calc/Bmi.h"
#include "text/Format.h"

#include <algorithm>
#include <cmath>

namespace welmora::calc {
namespace {

// The value a text with this many decimals shows.
double shown(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

QString kcal(double value) {
    return fmt::fixed(value, 0) + QStringLiteral(" kcal");
}

QString kg(double value) {
    return fmt::fixed(value, 2) + QStringLiteral(" Kg");
}

} // namespace

PlanFacts planFacts(const EnergyModel& model, const Diet& diet,
                    const std::vector<double>& trajectory, double basalRate, bool female,
                    double height) {
    PlanFacts f;
    f.deficitMode = !diet.fixedIntake;
    f.basalRate = basalRate;
    f.female = female;
    f.startWeight = diet.startWeight;
    f.healthyLow = healthyLow(height);
    f.finalWeight = trajectory.back();
    f.days = static_cast<long long>(trajectory.size()) - 1;
    f.lowestWeight = f.finalWeight;
    if (trajectory.size() >= 2) {
        f.lowestWeight = *std::min_element(trajectory.begin() + 1, trajectory.end());
        // The first row of the plan, with the intake exactly as the plan
        // lists it.
        f.intake = dietPlan(model, diet, {trajectory[0], trajectory[1]}).front().intake;
    }
    return f;
}

QStringList planWarnings(const PlanFacts& f) {
    QStringList hints;
    if (f.intake && std::isfinite(*f.intake)) {
        const double intake = shown(*f.intake, 0);
        const QString planned = f.deficitMode ? QStringLiteral("Die Zufuhr am ersten Tag von ")
                                              : QStringLiteral("Die geplante Zufuhr von ");
        if (intake < shown(f.basalRate, 0))
            hints << planned + kcal(intake) +
                         QStringLiteral(" liegt unter Ihrem Grundumsatz von ") + kcal(f.basalRate) +
                         QStringLiteral(".");
        const double least = f.female ? kMinIntakeWoman : kMinIntakeMan;
        if (intake < least)
            hints << QStringLiteral("Weniger als ") + kcal(least) +
                         (f.female ? QStringLiteral(" am Tag sind für Frauen")
                                   : QStringLiteral(" am Tag sind für Männer")) +
                         QStringLiteral(" ohne ärztliche Begleitung nicht zu empfehlen.");
    }

    if (f.days > 0 && f.startWeight > 0) {
        const double percent =
            (f.startWeight - f.finalWeight) / f.startWeight * 100 * 7 / double(f.days);
        if (shown(percent, 2) > kMaxWeeklyLossPercent)
            hints << QStringLiteral("Die Prognose verliert im Schnitt ") + fmt::fixed(percent, 2) +
                         QStringLiteral(" % des Startgewichts pro Woche, mehr als ") +
                         fmt::general(kMaxWeeklyLossPercent) + QStringLiteral(" %.");
    }

    // Only a projection that actually goes down counts: a plan that gains
    // from below the healthy range is not what this hint is about.
    const double lowest = shown(f.lowestWeight, 2);
    if (lowest < shown(f.healthyLow, 2) && lowest < shown(f.startWeight, 2))
        hints << QStringLiteral("Das Gewicht fällt in der Prognose auf ") + kg(f.lowestWeight) +
                     QStringLiteral(", unter das gesunde Mindestgewicht von ") + kg(f.healthyLow) +
                     QStringLiteral(" für Ihre Größe.");
    return hints;
}

} // namespace welmora::calc

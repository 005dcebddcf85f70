/*
 * Turns a planned diet into hint sentences in two steps. planFacts condenses the simulated weights
 * and the first planned day into a few numbers, and planWarnings tests those numbers and appends
 * one sentence for each limit that is crossed. The planned values pass through shown before a
 * test, so the decision rests on the rounded figure. Nothing is kept between calls.
 */
#include "calc/Warnings.h"

#include "calc/Bmi.h"
#include "text/Format.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace welmora::calc {
namespace {

// The value a text with this many decimals shows.
double shown(double value, int decimals) {
    // With 0 decimals 1199.6 becomes 1200, which is not below a least intake of 1200, so no
    // sentence can call 1200 less than 1200.
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

QString kcal(double value) {
    return QCoreApplication::translate("Warnings", "%1 kcal").arg(fmt::fixed(value, 0));
}

QString kg(double value) {
    return QCoreApplication::translate("Warnings", "%1 Kg").arg(fmt::fixed(value, 2));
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
    // back() needs at least one entry, so an empty trajectory must not be passed.
    f.finalWeight = trajectory.back();
    // Entry 0 is the start weight: 31 entries make 30 days, and a single entry makes 0, which
    // turns off the weekly loss hint.
    f.days = static_cast<long long>(trajectory.size()) - 1;
    f.lowestWeight = f.finalWeight;
    // Skipping entry 0 keeps the start weight of a gaining plan from counting as its lowest.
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
    // An unset intake skips both intake hints, which are otherwise independent: 1000 kcal for a
    // man with a basal rate of 1800 gives both.
    if (f.intake && std::isfinite(*f.intake)) {
        const double intake = shown(*f.intake, 0);
        if (intake < shown(f.basalRate, 0))
            hints << (f.deficitMode
                          ? QCoreApplication::translate(
                                "Warnings",
                                "Die Zufuhr am ersten Tag von %1 liegt unter Ihrem Grundumsatz von %2.")
                          : QCoreApplication::translate(
                                "Warnings",
                                "Die geplante Zufuhr von %1 liegt unter Ihrem Grundumsatz von %2."))
                         .arg(kcal(intake), kcal(f.basalRate));
        const double least = f.female ? kMinIntakeWoman : kMinIntakeMan;
        if (intake < least)
            hints << (f.female ? QCoreApplication::translate(
                                     "Warnings", "Weniger als %1 am Tag sind für Frauen ohne "
                                                 "ärztliche Begleitung nicht zu empfehlen.")
                               : QCoreApplication::translate(
                                     "Warnings", "Weniger als %1 am Tag sind für Männer ohne "
                                                 "ärztliche Begleitung nicht zu empfehlen."))
                         .arg(kcal(least));
    }

    // Both divisors must be positive; a NaN start weight fails this test too. Going from 77 to 73
    // kg in 30 days loses 5.19 percent, or 1.21 per week, which gives the hint.
    if (f.days > 0 && f.startWeight > 0) {
        const double percent =
            (f.startWeight - f.finalWeight) / f.startWeight * 100 * 7 / double(f.days);
        if (shown(percent, 2) > kMaxWeeklyLossPercent)
            hints << QCoreApplication::translate("Warnings",
                                                 "Die Prognose verliert im Schnitt %1 % des "
                                                 "Startgewichts pro Woche, mehr als %2 %.")
                         .arg(fmt::fixed(percent, 2), fmt::general(kMaxWeeklyLossPercent));
    }

    // Only a projection that actually goes down counts: a plan that gains
    // from below the healthy range is not what this hint is about.
    const double lowest = shown(f.lowestWeight, 2);
    // A plan that starts underweight still gets this hint when it falls further.
    if (lowest < shown(f.healthyLow, 2) && lowest < shown(f.startWeight, 2))
        hints << QCoreApplication::translate("Warnings",
                                             "Das Gewicht fällt in der Prognose auf %1, unter das "
                                             "gesunde Mindestgewicht von %2 für Ihre Größe.")
                     .arg(kg(f.lowestWeight), kg(f.healthyLow));
    return hints;
}

} // namespace welmora::calc

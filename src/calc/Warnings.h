#pragma once

#include "calc/Energy.h"
#include "calc/Projection.h"

#include <QStringList>

#include <optional>
#include <vector>

// Honest hints about a planned diet: the energy tab still shows whatever plan
// the user enters (and whatever the solver proposes), but says so when the
// plan starves, loses weight faster than is sound, or ends underweight.
namespace welmora::calc {

// The least daily intake that a diet without medical supervision should
// keep to.
inline constexpr double kMinIntakeWoman = 1200; // kcal
inline constexpr double kMinIntakeMan = 1500;   // kcal
// The fastest sound loss: a share of the start weight per week, on average over
// the diet. Shown and compared in percent.
inline constexpr double kMaxWeeklyLossPercent = 1;

// What the hints are about. A value that is not a finite number (a field
// being typed) makes no hint of its own.
struct PlanFacts {
    // The planned intake per day; in deficit mode the first day's, as the diet
    // plan lists it. None when the plan has no day.
    std::optional<double> intake;
    bool deficitMode = false;
    double basalRate = 0; // kcal per day, as the energy tab shows it
    bool female = false;
    double startWeight = 0;  // kg
    long long days = 0;      // the days the projection simulates
    double finalWeight = 0;  // kg, after the last of those days
    double lowestWeight = 0; // kg, the lowest projected weight after the start
    double healthyLow = 0;   // kg, the lower healthy weight for the height
};

// The facts of a diet as the projection simulates it. trajectory must be
// trajectory(model, diet).
PlanFacts planFacts(const EnergyModel& model, const Diet& diet,
                    const std::vector<double>& trajectory, double basalRate, bool female,
                    double height);

// The hint sentences that apply, in a fixed order (basal rate, least intake,
// rate of loss, healthy weight); empty when the plan is sound. Each number is
// compared as the sentence shows it, so that a sentence never contradicts its
// own figures.
QStringList planWarnings(const PlanFacts& facts);

} // namespace welmora::calc

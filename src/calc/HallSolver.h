#pragma once

#include "calc/HallModel.h"
#include "calc/Solver.h"

#include <optional>

namespace welmora::calc {

// The three target-weight searches of calc/Solver.h under the dynamic model,
// with the same candidates and rules: intakes 0..10000 kcal, the nearest
// weight wins, of equal distances the smallest intake. A candidate whose
// projection leaves the model's range has no final weight (distance
// infinity); so an invalid start gives intake 0 at an infinite distance.

// Keep search: the whole intake whose steady-state weight (hallSteadyWeight)
// lies nearest to target (0 for an invalid start or a NaN target).
int hallKeepSearch(const EnergyModel& model, const Person& person, double heightM,
                   double startWeight, double target);

// Period search: the whole intake whose weight after the diet of `days` days
// (N + 1 daily steps, N = days truncated, at most kPeriodSearchMaxDays) lies
// nearest to target.
IntakeAnswer hallPeriodSearch(const EnergyModel& model, const Person& person, double heightM,
                              double startWeight, double days, double target);

// Duration search: the first k = 1 .. kDurationSearchMaxDays for which the
// weight after k days of the diet (its mode, intake or deficit and start
// weight; diet.days is not used) is at or below target; none when the weight
// stays above it or the model leaves its range first.
std::optional<int> hallDurationSearch(const EnergyModel& model, const Person& person,
                                      double heightM, const Diet& diet, double target);

} // namespace welmora::calc

#pragma once

#include "calc/Energy.h"
#include "calc/StartValues.h"

#include <limits>
#include <vector>

// The diet projection: the weight day by day over a diet at a fixed intake or
// at a percentage deficit below the need.
namespace welmora::calc {

// The longest diet the projection simulates.
inline constexpr long long kMaxProjectionDays = 1000000;

struct Diet {
    double startWeight = start::kWeight; // kg, the energy tab's weight
    double days = start::kDays;          // the value of the days field; N is its truncation
    bool fixedIntake = true;             // false: deficit mode
    double intake = start::kIntake;      // kcal per day in fixed-intake mode
    double deficit = start::kDeficit;    // percent of the need in deficit mode

    // N: the diet covers the day numbers 0..N (N + 1 daily steps); -1 for no
    // step, at most kMaxProjectionDays.
    long long lastDay() const;

    bool operator==(const Diet&) const = default;
};

// One daily step from weight w, with the need evaluated at w.
inline double dailyStep(const EnergyModel& model, const Diet& diet, double w) {
    const double need = model.need(w);
    if (diet.fixedIntake)
        return w + (diet.intake - need) / kKcalPerKg;
    return w + diet.deficit * (-need) / 100 / kKcalPerKg;
}

// w(0) .. w(N+1); just w(0) when N is negative.
std::vector<double> trajectory(const EnergyModel& model, const Diet& diet);

// One row of the diet plan: day d, the weight at the end of the day w(d+1)
// and the day's intake (in deficit mode computed from w(d+1)).
// Under the dynamic model also the body at the end of the day: its fat mass and
// its lean mass in the wider sense, everything that is not fat (W - F: the
// model's lean mass with the extracellular fluid and the glycogen with its
// water). NaN under the simple model, which has no fat.
struct DietPlanRow {
    int day = 0;
    double weight = 0;
    double intake = 0;
    double fat = std::numeric_limits<double>::quiet_NaN();
    double lean = std::numeric_limits<double>::quiet_NaN();
};

// N + 1 rows from a trajectory made by trajectory(model, diet).
std::vector<DietPlanRow> dietPlan(const EnergyModel& model, const Diet& diet,
                                  const std::vector<double>& trajectory);

} // namespace welmora::calc

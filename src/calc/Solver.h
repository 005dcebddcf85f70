#pragma once

#include "calc/Energy.h"
#include "calc/Projection.h"

#include <optional>

// The target-weight solver: which daily intake keeps or reaches a target
// weight, and how many days the set diet takes to bring the weight down to it.
//
// Every search simulates the weight day by day. With an intake of I kcal one
// day turns a weight w into w + (I - need(w)) / 7000, in deficit mode with p
// percent into w + (p * (-need(w))) / 100 / 7000, each result a 64-bit float.
//
// The intake searches try the intakes 0, 1, ..., 10000 kcal and take the one
// whose final weight lies nearest to the target; of equal distances the
// smallest intake wins. The *Reference functions scan every candidate day by
// day; the others give the same answers, bit for bit, much faster.
namespace welmora::calc {

// Intakes tried by the keep and period searches: 0 .. kSolverMaxIntake kcal.
inline constexpr int kSolverMaxIntake = 10000;
// Days simulated per candidate by the keep search.
inline constexpr int kKeepSearchDays = 10001;
// The most days the duration search simulates.
inline constexpr int kDurationSearchMaxDays = 10001;
// Largest distance from the target, in kg, that counts as reaching it in the
// period search.
inline constexpr double kPeriodSearchTolerance = 1.0;
// The largest diet length the period search simulates (the maximum of the
// days field); longer values count as this many days.
inline constexpr long long kPeriodSearchMaxDays = 30000;

struct IntakeAnswer {
    int intake = 0;      // kcal per day
    double distance = 0; // kg between the final weight and the target
};

// The period search found an intake within 1 kg of the target. A NaN
// distance (a NaN target or start weight) is a failure.
bool periodSearchReached(const IntakeAnswer& answer);

// Keep search: the intake whose weight, after kKeepSearchDays days from
// startWeight, lies nearest to target (distance |target - w|). In effect the
// whole number nearest to need(target), limited to 0..10000.
int keepSearch(const EnergyModel& model, double startWeight, double target);

// Period search: the intake whose weight after the diet of `days` days lies
// nearest to target (distance |w - target|). A diet of N days, N = days
// truncated toward zero, makes N + 1 daily steps, as the projection does;
// none when N is negative or days is NaN. The caller decides what a distance
// above 1 kg means (periodSearchReached); the intake is the best one anyway.
IntakeAnswer periodSearch(const EnergyModel& model, double startWeight, double days, double target);

// Duration search: the first k = 1 .. kDurationSearchMaxDays for which the
// weight after k days of the diet (its mode, intake or deficit and start
// weight; diet.days is not used) is at or below target; no value when the
// weight stays above target.
std::optional<int> durationSearch(const EnergyModel& model, const Diet& diet, double target);

// The same searches as plain scans over every candidate and every day.
int keepSearchReference(const EnergyModel& model, double startWeight, double target);
IntakeAnswer periodSearchReference(const EnergyModel& model, double startWeight, double days,
                                   double target);
std::optional<int> durationSearchReference(const EnergyModel& model, const Diet& diet,
                                           double target);

} // namespace welmora::calc

#pragma once

#include "calc/StartValues.h"

#include <utility>

// The energy model: basal metabolic rate from the Schofield weight-only
// equations and the daily need from the activity level and sport.
namespace welmora::calc {

// What the energy tab says about a person. activityLevel is 0..4 for the five
// levels, -1 when none is selected.
struct Person {
    bool female = false;
    double age = start::kAge;
    int activityLevel = start::kActivityLevel;
    bool sport = false;
    // The body fat measured, in percent of the weight; 0 when none was: the
    // dynamic model then estimates it (the simple model has no fat).
    double measuredFat = 0;

    bool operator==(const Person&) const = default;
};

// Kilocalories per megajoule (rounded as the basal-rate equation uses it).
inline constexpr double kKcalPerMJ = 239;

// Coefficients of the basal-rate equation (a x W + b) x c: a and b give
// megajoules per day, c turns them into kilocalories.
struct BasalCoefficients {
    double a = 0;
    double b = 0;
    double c = kKcalPerMJ;
};

BasalCoefficients basalCoefficients(bool female, double age);

// Single activity factor (the middle of the level's pair) plus 0.3 with sport;
// 0 when no level is selected.
double activityFactor(int activityLevel, bool sport);

// The pair of need-range factors of a level, each plus 0.3 with sport.
// Only valid for levels 0..4.
std::pair<double, double> needRangeFactors(int activityLevel, bool sport);

// Basal rate in kcal per day for a weight, unrounded.
double basalRate(const Person& person, double weight);

// Daily need in kcal: basalRate x activity factor.
double dailyNeed(const Person& person, double weight);

// The model with its coefficients fetched once, for loops that evaluate the need
// for many weights. need(w) is bit for bit dailyNeed(person, w). of() is the
// one way the program makes it: the projection, the charts and the solver all
// take theirs from the window's person, so the solver's answers hold for the
// diet the chart shows.
struct EnergyModel {
    double a = 0;
    double b = 0;
    double c = kKcalPerMJ;
    double factor = 0;

    static EnergyModel of(const Person& person);
    double need(double w) const { return ((w * a + b) * c) * factor; }
    double basal(double w) const { return (w * a + b) * c; }
    bool operator==(const EnergyModel&) const = default;
};

// Kilocalories per kilogram of body weight.
inline constexpr double kKcalPerKg = 7000.0;

} // namespace welmora::calc

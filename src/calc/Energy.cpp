/*
 * Turns sex, age, weight and activity into energy in kcal per day. Coefficients chosen by sex and
 * age give the basal rate, which the activity factor scales to the daily need; EnergyModel::of
 * stores the same numbers for repeated use.
 */
#include "calc/Energy.h"

namespace welmora::calc {

BasalCoefficients basalCoefficients(bool female, double age) {
    BasalCoefficients k;
    // The limits are exclusive: age 30 still uses the middle group and 18 the youngest. A woman of
    // 30 weighing 60 kg gets (0.062 x 60 + 2.036) x 239, about 1376 kcal.
    if (age > 30) {
        k.a = female ? 0.034 : 0.048;
        k.b = female ? 3.538 : 3.653;
    } else if (age > 18) {
        k.a = female ? 0.062 : 0.063;
        k.b = female ? 2.036 : 2.896;
    } else {
        k.a = female ? 0.056 : 0.074;
        k.b = female ? 2.898 : 2.754;
    }
    return k;
}

namespace {
struct LevelFactors {
    double low, high, single;
};
constexpr LevelFactors kLevels[5] = {
    {1.2, 1.2, 1.2}, {1.4, 1.5, 1.45}, {1.6, 1.7, 1.65}, {1.8, 1.9, 1.85}, {2.0, 2.4, 2.2},
};
constexpr double kSportAddend = 0.3;
} // namespace

double activityFactor(int activityLevel, bool sport) {
    if (activityLevel < 0 || activityLevel > 4)
        return 0;
    return kLevels[activityLevel].single + (sport ? kSportAddend : 0.0);
}

std::pair<double, double> needRangeFactors(int activityLevel, bool sport) {
    const double s = sport ? kSportAddend : 0.0;
    const LevelFactors& f = kLevels[activityLevel];
    return {f.low + s, f.high + s};
}

double basalRate(const Person& person, double weight) {
    const BasalCoefficients k = basalCoefficients(person.female, person.age);
    return (k.a * weight + k.b) * k.c;
}

double dailyNeed(const Person& person, double weight) {
    // Keep this order of operations in step with EnergyModel::need, or the two results may differ
    // in their last bits.
    return basalRate(person, weight) * activityFactor(person.activityLevel, person.sport);
}

EnergyModel EnergyModel::of(const Person& person) {
    const BasalCoefficients k = basalCoefficients(person.female, person.age);
    return EnergyModel{k.a, k.b, k.c, activityFactor(person.activityLevel, person.sport)};
}

} // namespace welmora::calc

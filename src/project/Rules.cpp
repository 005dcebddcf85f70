/*
 * Applies one edit to the values in place: the edited field is set first, then the fields that
 * depend on it, with computed results passed through written() so that they are held as their
 * fields hold them. Edits of the energy inputs run down one way, from calcGrund to the basal rate
 * and on through calcKalo to the need range. Dependents are assigned directly rather than through
 * their own rules, so an edit on one side does not set off the other side's chain.
 */
#include "project/Rules.h"

#include "calc/Bmi.h"
#include "calc/Energy.h"
#include "project/Fields.h"

#include <cmath>

namespace welmora::project::rules {
// Carries no weight or height; the energy functions are given the weight separately.
calc::Person energyPerson(const Person& p) {
    calc::Person out;
    out.female = !p.male;
    out.age = p.age;
    out.activityLevel = p.activityLevel;
    out.sport = p.sport;
    return out;
}

namespace {

// The BMI of the weight and height, when it is a number.
void writeBmi(Values& v) {
    const double b = calc::bmi(v.person.weight, v.person.height);
    if (std::isfinite(b))
        v.derived.bmi = written(Field::Bmi, b);
}

} // namespace

void height(Values& v, double typed) {
    v.person.height = typed;
    const double b = calc::bmi(v.person.weight, typed);
    // BMI and range height move together or not at all, so the range is not given for a height
    // without a BMI.
    if (!std::isfinite(b))
        return;
    v.derived.bmi = written(Field::Bmi, b);
    v.derived.rangeHeight = typed;
}

void weight(Values& v, double typed) {
    v.person.weight = typed;
    v.derived.energyWeight = written(Field::EnergyWeight, typed);
    writeBmi(v);
}

// The new weight is not turned back into a BMI, as its clamping could then replace the typed
// number. The energy tab's weight waits for tabChange.
void bmi(Values& v, double typed) {
    v.derived.bmi = typed;
    const double w = calc::weightForBmi(typed, v.person.height);
    if (std::isfinite(w))
        v.person.weight = written(Field::Weight, w);
}

void energyWeight(Values& v, double typed) {
    v.derived.energyWeight = typed;
    v.person.weight = written(Field::Weight, typed);
    calcGrund(v);
}

void age(Values& v, double typed) {
    v.person.age = typed;
    calcGrund(v);
}

void sex(Values& v, bool male) {
    v.person.male = male;
    calcGrund(v);
}

void basal(Values& v, double typed) {
    v.derived.basal = typed;
    calcKalo(v);
}

void activityLevel(Values& v, int level) {
    v.person.activityLevel = level;
    calcKalo(v);
}

void sport(Values& v, bool on) {
    v.person.sport = on;
    calcKalo(v);
}

// When the new rate equals the held one, a need range typed over by hand survives.
void calcGrund(Values& v) {
    const double b = written(
        Field::Basal, calc::basalRate(energyPerson(v.person), v.derived.energyWeight));
    // Only a basal rate that shows another number moves the need range.
    if (b == v.derived.basal)
        return;
    v.derived.basal = b;
    calcKalo(v);
}

void calcKalo(Values& v) {
    const int level = v.person.activityLevel;
    if (level < 0 || level > 4)
        return;
    const auto [low, high] = calc::needRangeFactors(level, v.person.sport);
    const double measured = v.diet.needFactor;
    // Computed afresh from the basal rate, so repeated calls do not compound the factor: 1600 with
    // a low factor of 1.4 and a measured 1.1 gives 2464.
    v.derived.needLow = written(Field::NeedLow, v.derived.basal * low * measured);
    v.derived.needHigh = written(Field::NeedHigh, v.derived.basal * high * measured);
}

void needFactor(Values& v, double factor) {
    v.diet.needFactor = factor;
    calcKalo(v);
}

void tabChange(Values& v) {
    // GewichtEdChange, then Gewicht2EdChange.
    v.derived.energyWeight = written(Field::EnergyWeight, v.person.weight);
    writeBmi(v);
    // Taken back from the energy field, so both tabs hold the same weight even if that field
    // altered it.
    v.person.weight = written(Field::Weight, v.derived.energyWeight);
    calcGrund(v);
}

void deriveAll(Values& v) {
    height(v, v.person.height);
    v.derived.energyWeight = written(Field::EnergyWeight, v.person.weight);
    calcGrund(v);
    // Not redundant: calcGrund returns early on an unchanged basal rate, while level, sport or the
    // need factor may still be new.
    calcKalo(v);
}

} // namespace welmora::project::rules

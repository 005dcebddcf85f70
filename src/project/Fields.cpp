/*
 * Turns a computed value into the number its input field would end up holding, using one constant
 * table of ranges, steps and whole-number flags that is indexed directly by the enum value.
 */
#include "project/Fields.h"

#include "calc/StartValues.h"
#include "text/Format.h"

#include <array>
#include <cmath>

namespace welmora::project {
namespace {

namespace start = calc::start;

// In the order of Field.
const std::array<FieldRule, kFieldCount> kRules = {{
    {0.5, 3, 0.01, start::kHeight, false, "GrossEd"},
    {4, 1000, 1, start::kWeight, false, "GewichtEd"},
    {0, 10000, 1, 0, false, "BMIEd"},
    {4, 1000, 1, start::kWeight, false, "Gewicht2Ed"},
    {10, 200, 1, start::kAge, true, "AlterEd"},
    {0, 10000, 1, 0, true, "GrundEd"},
    {0, 10000, 1, 0, true, "KalorienEd"},
    {0, 10000, 1, 0, true, "Kalorien2Ed"},
    {0, 10000, 1, start::kIntake, true, "ZufuhrEd"},
    {0, 100, 1, start::kDeficit, true, "KaloDefPro"},
    {1, 30000, 1, start::kDays, true, "TageEd"},
    {4, 1000, 1, start::kWeight, false, "GewichtZielEd"},
    {4, 1000, 1, start::kEntryWeight, false, "GewEd"},
    {0, 10000, 1, start::kEntryCalories, true, "KaloEd"},
    {1, 30000, 1, start::kShownDays, true, "AnzTag2Ed"},
    {3, 75, 1, start::kFatPercent, false, "FettEd"},
    // 0 (the empty field) is no value; a value is one of 3..75.
    {0, kMaxBodyFat, 0.1, 0, false, "FettTagEd"},
}};

} // namespace

const FieldRule& fieldRule(Field field) {
    // There is no bounds check here, so a row moved without its enumerator would silently give
    // another field's rule.
    return kRules[static_cast<std::size_t>(field)];
}

double written(Field field, double v) {
    // NaN compares false with both limits and would slip through the clamp, so it leaves first.
    if (std::isnan(v))
        return v;
    const FieldRule& r = fieldRule(field);
    if (v < r.min)
        v = r.min;
    if (v > r.max)
        v = r.max;
    if (r.integer)
        return std::nearbyint(v);
    // What the field shows reads back as this number, in any locale.
    double shown = 0;
    // A height of 1.756 is written as 1.76 and comes back as 1.76; if the text does not parse, the
    // clamped value is kept unrounded.
    if (!fmt::parseNumber(fmt::fixed(v, 2), &shown))
        return v;
    return shown;
}

} // namespace welmora::project

#pragma once

// The rules of the project's numeric values: the range a value is kept in,
// whether it is a whole number, and how a computed value is written into it.
// The input fields take their range and step from here, so that the project
// never holds a value its field could not show.
namespace welmora::project {

enum class Field {
    Height,        // GrossEd, m
    Weight,        // GewichtEd, kg
    Bmi,           // BMIEd
    EnergyWeight,  // Gewicht2Ed, kg
    Age,           // AlterEd, years
    Basal,         // GrundEd, kcal
    NeedLow,       // KalorienEd, kcal
    NeedHigh,      // Kalorien2Ed, kcal
    Intake,        // ZufuhrEd, kcal
    Deficit,       // KaloDefPro, percent
    Days,          // TageEd
    TargetWeight,  // GewichtZielEd, kg
    EntryWeight,   // GewEd, kg
    EntryCalories, // KaloEd, kcal
    ShownDays,     // AnzTag2Ed
    FatPercent,    // FettEd, percent of the weight
    EntryFat,      // FettTagEd, percent body fat; 0: none
};
inline constexpr int kFieldCount = 17;

// A day's body fat in percent lies in this range; 0 is none.
inline constexpr double kMinBodyFat = 3;
inline constexpr double kMaxBodyFat = 75;

struct FieldRule {
    double min = 0;
    double max = 0;
    double increment = 1;
    double start = 0;
    bool integer = false;
    // The field's object name in the window.
    const char* name = "";
};

const FieldRule& fieldRule(Field field);

// The value a field holds after a computed value v is written into it: v
// clamped to the range, then a whole number rounded half to even, or a real
// number as its two-decimal text reads back. NaN stays NaN (a field ignores
// such a write).
double written(Field field, double v);

} // namespace welmora::project

#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <cstddef>
#include <limits>

// BMI arithmetic and the BMI classes: the one home of their limits, used by
// the category sentence, the healthy weight range, the BMI chart and the
// solver's preset target.
namespace welmora::calc {

// One BMI class. It covers the BMI values above the previous class's upper
// limit up to and including its own, so a boundary value belongs to the lower
// class; the first class has no lower limit and the last no upper one.
struct BmiClass {
    double upper;      // inclusive; infinity for the last class
    const char* name;  // UTF-8, as it reads inside a sentence (German; translated when shown)
    const char* range; // UTF-8, the limits as the texts show them (likewise)
};

// In ascending order. All limits are exactly representable, so no rounding
// blurs a boundary.
inline constexpr std::array<BmiClass, 8> kBmiClasses{{
    {16, QT_TRANSLATE_NOOP("Bmi", "starkes Untergewicht"), QT_TRANSLATE_NOOP("Bmi", "BMI <=16")},
    {17, QT_TRANSLATE_NOOP("Bmi", "mäßiges Untergewicht"), QT_TRANSLATE_NOOP("Bmi", "BMI 16-17")},
    {18.5, QT_TRANSLATE_NOOP("Bmi", "leichtes Untergewicht"),
     QT_TRANSLATE_NOOP("Bmi", "BMI 17-18,5")},
    {25, QT_TRANSLATE_NOOP("Bmi", "Normalgewicht"), QT_TRANSLATE_NOOP("Bmi", "BMI 18,5-25")},
    {30, QT_TRANSLATE_NOOP("Bmi", "Übergewicht"), QT_TRANSLATE_NOOP("Bmi", "BMI 25-30")},
    {35, QT_TRANSLATE_NOOP("Bmi", "starkes Übergewicht Grad I"),
     QT_TRANSLATE_NOOP("Bmi", "BMI 30-35")},
    {40, QT_TRANSLATE_NOOP("Bmi", "starkes Übergewicht Grad II"),
     QT_TRANSLATE_NOOP("Bmi", "BMI 35-40")},
    {std::numeric_limits<double>::infinity(), QT_TRANSLATE_NOOP("Bmi", "starkes Übergewicht Grad III"),
     QT_TRANSLATE_NOOP("Bmi", "BMI >=40")},
}};

// The index of the healthy class, "Normalgewicht".
inline constexpr std::size_t kNormalClass = 3;

// The healthy BMI range and its middle, which the solver offers as the target.
inline constexpr double kHealthyBmiLow = kBmiClasses[kNormalClass - 1].upper;
inline constexpr double kHealthyBmiHigh = kBmiClasses[kNormalClass].upper;
inline constexpr double kHealthyBmiMiddle = (kHealthyBmiLow + kHealthyBmiHigh) / 2;

inline double bmi(double weight, double height) {
    return weight / (height * height);
}
inline double weightForBmi(double bmiValue, double height) {
    return bmiValue * height * height;
}
inline double healthyLow(double height) {
    return weightForBmi(kHealthyBmiLow, height);
}
inline double healthyHigh(double height) {
    return weightForBmi(kHealthyBmiHigh, height);
}

// The class of a BMI; a value that is not a number falls into the first.
const BmiClass& bmiClass(double bmiValue);

// "Sie haben Normalgewicht (BMI 18,5-25)": the sentence naming the class of a
// BMI.
QString bmiCategoryText(double bmiValue);

// "Normalgewicht (BMI 18,5-25)", "Starkes Übergewicht Grad I (BMI 30-35)": a
// class as a label of its own, first letter upper-case.
QString bmiClassLabel(const BmiClass& bmiClass);

} // namespace welmora::calc

#pragma once

#include <QString>

// BMI arithmetic and the category sentences of the BMI tab.
namespace welmora::calc {

inline double bmi(double weight, double height) {
    return weight / (height * height);
}
inline double weightForBmi(double bmiValue, double height) {
    return bmiValue * height * height;
}
inline double healthyLow(double height) {
    return 18.5 * height * height;
}
inline double healthyHigh(double height) {
    return 25 * height * height;
}

// The sentence naming the category of a BMI; a boundary value belongs to the
// lower class.
QString bmiCategoryText(double bmiValue);

} // namespace welmora::calc

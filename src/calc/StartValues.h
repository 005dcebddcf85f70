#pragma once

// The values the program starts with: the main window's fields, a project
// that has not stored a value, and the core's Person and Diet.
namespace welmora::calc::start {

inline constexpr double kHeight = 1.83;  // m
inline constexpr double kWeight = 77;    // kg: both weight fields and the weight after the diet
inline constexpr double kAge = 33;       // years
inline constexpr int kActivityLevel = 0; // the first level, "Ausschließlich sitzende Lebensweise"
inline constexpr double kIntake = 1000;  // kcal per day in fixed-intake mode
inline constexpr double kDeficit = 20;   // percent of the need in deficit mode
inline constexpr int kDays = 30;         // length of the diet
inline constexpr double kFatPercent = 25; // body fat in percent, until one is measured

// The diary tab's entry fields and the number of days its chart shows.
inline constexpr double kEntryWeight = 77;     // kg
inline constexpr double kEntryCalories = 1000; // kcal
inline constexpr int kShownDays = 30;

} // namespace welmora::calc::start

#pragma once
// The people and diets of the dynamic model's tests (the model's figures and
// its searches), and the few helpers their checks share. Qt Core only: the
// core's tests use it.
#include "calc/HallSolver.h"

#include <QMetaType>
#include <QString>

#include <bit>
#include <cstdint>
#include <limits>

Q_DECLARE_METATYPE(welmora::calc::Person)
Q_DECLARE_METATYPE(welmora::calc::Diet)

namespace welmora::test {

using calc::Diet;
using calc::EnergyModel;
using calc::HallProjection;
using calc::Person;

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInf = std::numeric_limits<double>::infinity();

inline Person makePerson(bool female, double age, int level, bool sport = false) {
    Person p;
    p.female = female;
    p.age = age;
    p.activityLevel = level;
    p.sport = sport;
    return p;
}

inline Diet fixedDiet(double start, double days, double intake) {
    Diet d;
    d.startWeight = start;
    d.days = days;
    d.fixedIntake = true;
    d.intake = intake;
    return d;
}

inline Diet deficitDiet(double start, double days, double deficit) {
    Diet d;
    d.startWeight = start;
    d.days = days;
    d.fixedIntake = false;
    d.deficit = deficit;
    return d;
}

inline HallProjection project(const Person& person, double height, const Diet& diet) {
    return hallTrajectory(EnergyModel::of(person), person, height, diet);
}

inline bool sameBits(double x, double y) {
    return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
}

inline QString number(double x) {
    return QString::number(x, 'g', 17);
}

// The people of the independent figures: A (man, 40, 1.80 m, 90 kg, first
// level), B (woman, 35, 1.65 m, 70 kg, third level with sport), C (man, 25,
// 1.90 m, 120 kg, fifth level with sport).
inline Person personA() {
    return makePerson(false, 40, 0);
}
inline Person personB() {
    return makePerson(true, 35, 2, true);
}
inline Person personC() {
    return makePerson(false, 25, 4, true);
}

} // namespace welmora::test

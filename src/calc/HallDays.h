#pragma once

#include "calc/HallModel.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

// The inside of the dynamic model, shared by its projection (HallModel.cpp)
// and its target-weight searches (HallSolver.cpp): the constants, the start
// fitted to the person, the daily RK4 step and the steady state. Not for
// anything outside calc/.
namespace welmora::calc::hall {

// Constants of the model (Hall et al. 2011, supplement): energy densities,
// maintenance costs and the costs of depositing a kilogram of fat, lean mass
// and glycogen; thermic effect of food; adaptive thermogenesis; sodium and
// extracellular fluid. Energy in kcal, mass in kg, time in days.
constexpr double kRhoF = 9440.7;   // kcal per kg fat
constexpr double kRhoL = 1816.4;   // kcal per kg lean mass
constexpr double kRhoG = 4206.5;   // kcal per kg glycogen
constexpr double kGammaF = 3.107;  // kcal per kg fat and day
constexpr double kGammaL = 21.99;  // kcal per kg lean mass and day
constexpr double kEtaF = 179.25;   // kcal per kg fat deposited or lost
constexpr double kEtaL = 229.45;   // kcal per kg lean mass deposited or lost
constexpr double kBetaTef = 0.10;  // share of the intake change spent digesting it
constexpr double kBetaAt = 0.14;   // adaptive thermogenesis per kcal of intake change
constexpr double kTauAt = 14;      // days
constexpr double kSodium = 3220;   // [Na], mg per litre
constexpr double kXiNa = 3000;     // mg per litre and day
constexpr double kXiCi = 4000;     // mg per day
constexpr double kForbes = 10.4;   // kg: L = 10.4 ln F + const along Forbes' curve
constexpr double kCarbShare = 0.5; // carbohydrate share of the intake
constexpr double kGlycogen0 = 0.5; // kg at the start
// A kilogram of glycogen is stored with 2.7 kg of water.
constexpr double kGlycogenWeight = 3.7;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// RK4's stability interval on the negative real axis ends at -2.785. The
// glycogen equation is the only stiff one (its rate near equilibrium,
// 2 kG G / rhoG, is about 1 per day at an ordinary intake and grows with the
// root of the intake); a day whose glycogen rate would exceed this is split
// into equal RK4 substeps.
constexpr double kLargestStep = 2.5;
constexpr int kMostSubsteps = 64;

// The compartments that are stepped; fat follows from the lean mass.
struct Body {
    double glycogen = 0;      // G
    double thermogenesis = 0; // AT
    double fluid = 0;         // ECF
    double lean = 0;          // L
};

// The start and the constants that follow from it.
struct Fit {
    HallStart start;
    double glycogenRate = 0; // kG = CIb / G0^2
    double carbBase = 0;     // CIb = 0.5 EI0
};

Fit fitModel(const EnergyModel& model, const Person& person, double heightM, double w0);

inline double fatOf(const Fit& f, double lean) {
    return f.start.fat * std::exp((lean - f.start.lean) * (1 / kForbes));
}

// What a day's intake fixes for the whole day.
struct Drive {
    double carbs = 0;        // CI
    double net = 0;          // EI - CI - betaTEF (EI - EI0) - K
    double atGoal = 0;       // betaAT (EI - EI0): where AT heads
    double fluid = 0;        // -xiCI (1 - CI / CIb)
    double glycogenGoal = 0; // sqrt(CI / kG): where G heads
};

inline Drive driveOf(const Fit& f, double intake) {
    const HallStart& s = f.start;
    Drive d;
    const double change = intake - s.intake;
    d.carbs = kCarbShare * intake;
    d.net = intake - d.carbs - kBetaTef * change - s.constant;
    d.atGoal = kBetaAt * change;
    d.fluid = -kXiCi * (1 - d.carbs / f.carbBase);
    d.glycogenGoal = std::sqrt(std::max(d.carbs, 0.0) / f.glycogenRate);
    return d;
}

// RK4 substeps of a day: glycogen moves monotonically towards its goal within
// the day, so the larger of that and today's value bounds its rate.
inline int substepsOf(const Fit& f, const Drive& d, double glycogen) {
    const double rate = 2 * f.glycogenRate * std::max(glycogen, d.glycogenGoal) * (1 / kRhoG);
    if (!(rate > kLargestStep))
        return 1;
    return int(std::min(std::ceil(rate / kLargestStep), double(kMostSubsteps)));
}

// Rates of change of the compartments, the body's fat given.
//   rhoG dG/dt = CI - kG G^2
//   tauAT dAT/dt = betaAT dEI - AT
//   [Na] dECF/dt = -xiNa (ECF - ECF0) - xiCI (1 - CI / CIb)
//   dL/dt = C (EI - rhoG dG/dt - E0) / (rhoL ((1 + etaL/rhoL) C + (1 + etaF/rhoF) F))
// The last one's denominator over C is (rhoL + etaL) + (rhoF + etaF) F / 10.4,
// since C = 10.4 rhoL / rhoF: the cost of a kilogram of lean mass plus that of
// the fat that goes with it along Forbes' curve (dF/dL = F / 10.4).
inline Body rates(const Fit& f, const Drive& d, const Body& b, double fat) {
    const HallStart& s = f.start;
    const double weight = fat + b.lean + b.fluid + kGlycogenWeight * b.glycogen;
    const double glycogenStore = f.glycogenRate * b.glycogen * b.glycogen;
    // EI - rhoG dG/dt - E0, E0 = K + gF F + gL L + delta W + betaTEF dEI + AT.
    const double surplus = d.net + glycogenStore - kGammaF * fat - kGammaL * b.lean -
                           s.activityCost * weight - b.thermogenesis;
    Body r;
    r.glycogen = (d.carbs - glycogenStore) * (1 / kRhoG);
    r.thermogenesis = (d.atGoal - b.thermogenesis) * (1 / kTauAt);
    r.fluid = (d.fluid - kXiNa * (b.fluid - s.extracellularFluid)) * (1 / kSodium);
    r.lean = surplus / ((kRhoL + kEtaL) + (kRhoF + kEtaF) * (1 / kForbes) * fat);
    return r;
}

inline Body along(const Body& b, const Body& r, double h) {
    return {b.glycogen + h * r.glycogen, b.thermogenesis + h * r.thermogenesis,
            b.fluid + h * r.fluid, b.lean + h * r.lean};
}

inline bool sameBits(double x, double y) {
    return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
}

inline bool sameBody(const Body& x, const Body& y) {
    return sameBits(x.glycogen, y.glycogen) && sameBits(x.thermogenesis, y.thermogenesis) &&
           sameBits(x.fluid, y.fluid) && sameBits(x.lean, y.lean);
}

// The body on one day with its fat and weight.
struct Day {
    Body body;
    double fat = 0;
    double weight = 0;
};

inline Day startDay(const Fit& f) {
    const HallStart& s = f.start;
    Day day;
    day.body = {s.glycogen, 0, s.extracellularFluid, s.lean};
    day.fat = s.fat;
    day.weight = s.weight;
    return day;
}

inline Day finish(const Fit& f, const Body& b) {
    Day day;
    day.body = b;
    day.fat = fatOf(f, b.lean);
    day.weight = day.fat + b.lean + b.fluid + kGlycogenWeight * b.glycogen;
    return day;
}

// The model's range: positive masses, no negative glycogen, all finite (an
// infinite compartment makes the weight infinite or NaN).
inline bool inRange(const Day& d) {
    return d.weight > 0 && d.weight < kInf && d.fat > 0 && d.body.lean > 0 && d.body.fluid > 0 &&
           d.body.glycogen >= 0 && std::isfinite(d.body.thermogenesis);
}

// One day for N bodies side by side, each under its own drive, all with the
// same number of RK4 substeps. Each lane does exactly the arithmetic of a
// single one (N = 1); the lanes are independent, and stepping them stage by
// stage lets the processor work on several at once (the exponential of the
// fat is the longest part of a stage).
template <size_t N>
void advance(const Fit& f, const std::array<Drive, N>& d, std::array<Day, N>& day, int substeps) {
    const double h = 1.0 / substeps;
    std::array<Body, N> b, k1, k2, k3, k4, y;
    std::array<double, N> fat, fy;
    for (size_t l = 0; l < N; ++l) {
        b[l] = day[l].body;
        fat[l] = day[l].fat;
    }
    for (int i = 0; i < substeps; ++i) {
        if (i > 0)
            for (size_t l = 0; l < N; ++l)
                fat[l] = fatOf(f, b[l].lean);
        for (size_t l = 0; l < N; ++l) {
            k1[l] = rates(f, d[l], b[l], fat[l]);
            y[l] = along(b[l], k1[l], h / 2);
        }
        for (size_t l = 0; l < N; ++l)
            fy[l] = fatOf(f, y[l].lean);
        for (size_t l = 0; l < N; ++l) {
            k2[l] = rates(f, d[l], y[l], fy[l]);
            y[l] = along(b[l], k2[l], h / 2);
        }
        for (size_t l = 0; l < N; ++l)
            fy[l] = fatOf(f, y[l].lean);
        for (size_t l = 0; l < N; ++l) {
            k3[l] = rates(f, d[l], y[l], fy[l]);
            y[l] = along(b[l], k3[l], h);
        }
        for (size_t l = 0; l < N; ++l)
            fy[l] = fatOf(f, y[l].lean);
        const double w = h / 6;
        for (size_t l = 0; l < N; ++l) {
            k4[l] = rates(f, d[l], y[l], fy[l]);
            const Body &r1 = k1[l], &r2 = k2[l], &r3 = k3[l], &r4 = k4[l];
            b[l] = {b[l].glycogen +
                        w * (r1.glycogen + 2 * r2.glycogen + 2 * r3.glycogen + r4.glycogen),
                    b[l].thermogenesis + w * (r1.thermogenesis + 2 * r2.thermogenesis +
                                              2 * r3.thermogenesis + r4.thermogenesis),
                    b[l].fluid + w * (r1.fluid + 2 * r2.fluid + 2 * r3.fluid + r4.fluid),
                    b[l].lean + w * (r1.lean + 2 * r2.lean + 2 * r3.lean + r4.lean)};
        }
    }
    for (size_t l = 0; l < N; ++l)
        day[l] = finish(f, b[l]);
}

// One day under the drive of its intake.
inline Day nextDay(const Fit& f, const Day& today, const Drive& d) {
    std::array<Day, 1> day{today};
    advance<1>(f, {d}, day, substepsOf(f, d, today.body.glycogen));
    return day[0];
}

// The days of a diet. Its intake is the fixed intake, or in deficit mode the
// percentage below the program's need of the day's weight. A day depends on the
// body alone, so the days repeat once a body comes back: a body equal to that
// of two days before (rounding may leave the last bits of a settled body
// swinging between two values, or still) makes the last two days repeat for
// good.
class DietDays {
public:
    DietDays(const Fit& f, const EnergyModel& model, const Diet& diet)
        : fit_(f), model_(model), diet_(diet), today_(startDay(f)), yesterday_(today_) {
        if (diet.fixedIntake)
            fixed_ = driveOf(f, diet.intake);
    }

    // Steps a day; false (and no step) when the day would leave the range.
    bool next() {
        const Drive d =
            diet_.fixedIntake
                ? fixed_
                : driveOf(fit_, (100 - diet_.deficit) * model_.need(today_.weight) / 100);
        const Day next = nextDay(fit_, today_, d);
        if (!inRange(next))
            return false;
        ++count_;
        // From the third day on: the start's weight is the one given, not
        // the one its body adds up to, and in deficit mode the intake hangs on it.
        repeating_ = count_ >= 3 && sameBody(next.body, yesterday_.body);
        yesterday_ = today_;
        today_ = next;
        return true;
    }

    double weight() const { return today_.weight; }
    double yesterdaysWeight() const { return yesterday_.weight; }
    double fat() const { return today_.fat; }
    double yesterdaysFat() const { return yesterday_.fat; }
    // Every later day repeats the last two in turn.
    bool repeating() const { return repeating_; }

private:
    const Fit& fit_;
    const EnergyModel& model_;
    const Diet& diet_;
    Drive fixed_;
    Day today_;
    Day yesterday_;
    long long count_ = 0;
    bool repeating_ = false;
};

// The weight at which the model settles under a lasting intake; NaN outside
// the model's range (HallModel.cpp has the derivation).
double steadyWeight(const Fit& f, double intake);

// The intake whose steady state is `weight`; NaN when none in range is.
double maintenanceIntake(const Fit& f, double weight);

} // namespace welmora::calc::hall

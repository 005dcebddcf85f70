#include "calc/HallModel.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace welmora::calc {

namespace {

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

Fit fitModel(const EnergyModel& model, const Person& person, double heightM, double w0) {
    Fit f;
    HallStart& s = f.start;
    s.weight = w0;
    const double bmi = w0 / (heightM * heightM);
    const double age = person.age;
    // Body fat in percent of the weight (Jackson et al. 2002), extracellular
    // fluid (Silva et al. 2007).
    const double fatPercent = person.female ? 0.14 * age + 39.96 * std::log(bmi) - 102.01
                                            : 0.14 * age + 37.31 * std::log(bmi) - 103.94;
    s.fat = w0 * fatPercent / 100;
    s.extracellularFluid = person.female ? -4.0 + 5.98 * heightM + 0.167 * w0
                                         : 0.025 * age + 9.57 * heightM + 0.191 * w0 - 12.4;
    s.glycogen = kGlycogen0;
    s.lean = w0 - s.fat - s.extracellularFluid - kGlycogenWeight * s.glycogen;
    // The coupling to the energy model: at the start weight the model spends
    // PAL x RMR, the program's need, and is fed as much.
    s.basalRate = basalRate(person, w0);
    // The model's own factor: a need corrected from the diary scales it.
    s.activityFactor = model.factor;
    s.intake = model.need(w0);
    // Physical activity costs delta per kg: PAL x RMR = RMR + TEF + delta W0
    // with TEF = betaTEF x PAL x RMR.
    s.activityCost = ((1 - kBetaTef) * s.activityFactor - 1) * s.basalRate / w0;
    // K closes the balance at the start: E0 = EI0 with AT = 0.
    s.constant =
        s.activityFactor * s.basalRate - kGammaL * s.lean - kGammaF * s.fat - s.activityCost * w0;
    f.carbBase = kCarbShare * s.intake;
    f.glycogenRate = f.carbBase / (s.glycogen * s.glycogen);

    const double values[] = {w0,     heightM,  age,         s.fat,          s.extracellularFluid,
                             s.lean, s.intake, s.basalRate, s.activityCost, s.constant};
    s.valid = std::all_of(std::begin(values), std::end(values),
                          [](double v) { return std::isfinite(v); }) &&
              w0 > 0 && heightM > 0 && s.activityFactor > 0 && s.basalRate > 0 && s.fat > 0 &&
              s.extracellularFluid > 0 && s.lean > 0 && s.intake > 0;
    return f;
}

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

Drive driveOf(const Fit& f, double intake) {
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

bool sameBits(double x, double y) {
    return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
}

bool sameBody(const Body& x, const Body& y) {
    return sameBits(x.glycogen, y.glycogen) && sameBits(x.thermogenesis, y.thermogenesis) &&
           sameBits(x.fluid, y.fluid) && sameBits(x.lean, y.lean);
}

// The body on one day with its fat and weight.
struct Day {
    Body body;
    double fat = 0;
    double weight = 0;
};

Day startDay(const Fit& f) {
    const HallStart& s = f.start;
    Day day;
    day.body = {s.glycogen, 0, s.extracellularFluid, s.lean};
    day.fat = s.fat;
    day.weight = s.weight;
    return day;
}

Day finish(const Fit& f, const Body& b) {
    Day day;
    day.body = b;
    day.fat = fatOf(f, b.lean);
    day.weight = day.fat + b.lean + b.fluid + kGlycogenWeight * b.glycogen;
    return day;
}

// The model's range: positive masses, no negative glycogen, all finite (an
// infinite compartment makes the weight infinite or NaN).
bool inRange(const Day& d) {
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
Day nextDay(const Fit& f, const Day& today, const Drive& d) {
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

// ---------------------------------------------------------------------------
// The steady state. Under a lasting intake EI every rate is zero:
//   G* = sqrt(CI / kG) = G0 sqrt(EI / EI0),
//   AT* = betaAT (EI - EI0),
//   ECF* = ECF0 - (xiCI / xiNa) (1 - EI / EI0),
// and E0 = EI, which with W = F + L + S, S = ECF* + 3.7 G*, reads
//   (gF + delta) F(L) + (gL + delta) L
//       = EI - (betaTEF + betaAT)(EI - EI0) - K - delta S =: Q.
// The left side grows strictly with L from -infinity to +infinity, so L* is
// unique; Newton's method from L = Q / (gL + delta), right of the root of the
// convex left side, falls monotonically onto it. A steady state whose lean mass
// or fluid is not above zero lies outside the model's range (NaN): the
// simulation would stop before it.

// S: the weight of the fast compartments at the steady state of `intake`.
double fastCompartments(const Fit& f, double intake) {
    const HallStart& s = f.start;
    const double ratio = intake / s.intake;
    return s.extracellularFluid - kXiCi / kXiNa * (1 - ratio) +
           kGlycogenWeight * s.glycogen * std::sqrt(ratio);
}

double steadyWeight(const Fit& f, double intake) {
    const HallStart& s = f.start;
    if (!s.valid || !(intake >= 0) || !std::isfinite(intake))
        return kNaN;
    const double fast = fastCompartments(f, intake);
    const double q =
        intake - (kBetaTef + kBetaAt) * (intake - s.intake) - s.constant - s.activityCost * fast;
    const double fatCost = kGammaF + s.activityCost;
    const double leanCost = kGammaL + s.activityCost;
    double lean = q / leanCost;
    for (int i = 0; i < 200; ++i) {
        const double fat = fatOf(f, lean);
        const double next =
            lean - (fatCost * fat + leanCost * lean - q) / (fatCost * fat / kForbes + leanCost);
        // From the right the iterates fall; a step that does not is rounding.
        if (!(next < lean))
            break;
        lean = next;
    }
    const double fluid = s.extracellularFluid - kXiCi / kXiNa * (1 - intake / s.intake);
    const double weight = fatOf(f, lean) + lean + fast;
    if (!(lean > 0 && fluid > 0 && weight < kInf))
        return kNaN;
    return weight;
}

// The weight of a steady state grows strictly with the intake: from
//   dQ = (1 - betaTEF - betaAT) dEI - delta dS and
//   d(F + L) = dQ / m,  m = ((gF + delta) F / 10.4 + gL + delta) / (1 + F / 10.4),
// follows dW = 0.76 dEI / m + dS (1 - delta / m), with dS > 0 and m > delta.
//
// The intakes whose steady state lies in the range are those above some
// least intake (the lean mass grows with the intake as well, but for the
// first kcal of a very active person, whose steady state there is far out of
// range anyway), so the search treats a steady state out of range as lying
// below every weight.
double maintenanceIntake(const Fit& f, double weight) {
    if (!f.start.valid || std::isnan(weight))
        return kNaN;
    auto below = [&](double intake) { return !(steadyWeight(f, intake) >= weight); };
    double lo = 0;
    double hi = 0;
    if (below(0)) {
        hi = std::max(1.0, f.start.intake);
        while (below(hi)) {
            lo = hi;
            hi *= 2;
            if (hi > 1e12)
                return kNaN;
        }
        // Bisection to the last bit: below(lo), !below(hi).
        for (int i = 0; i < 200; ++i) {
            const double mid = lo + (hi - lo) / 2;
            if (!(mid > lo && mid < hi))
                break;
            (below(mid) ? lo : hi) = mid;
        }
    }
    const double high = steadyWeight(f, hi) - weight;
    const double low = weight - steadyWeight(f, lo);
    const double intake = low < high ? lo : hi;
    // Nothing in range settles at the weight: it lies below what the least
    // intake in range (or 0 kcal) settles at.
    if (!(std::fabs(steadyWeight(f, intake) - weight) <= 1e-9 * std::max(1.0, weight)))
        return kNaN;
    return intake;
}

// ---------------------------------------------------------------------------
// The fast period search.
//
// g(I), the weight after T days at the whole intake I, grows with I. The
// intake acts on the body through four channels, each of them monotone: the
// glycogen, thermogenesis and fluid equations are scalar, each forced by the
// intake and by nothing else, so each of their solutions grows with I (and so
// do their RK4 steps: for the linear ones the step multiplies the state by the
// RK4 polynomial, positive on the whole real axis, and adds a positive multiple
// of the forcing; for the glycogen a substep keeps its rate below 2.5). For
// the lean mass compare intakes I1 < I2: at the start the higher intake gains
// faster, (EI - rhoG G' - E0)_2 - (...)_1 = (1 - betaTEF - 0.5) dI = 0.4 dI,
// and at a first time at which the lean masses (and so the fats) met again
// the difference of the surpluses would be
//   (1 - betaTEF) dI - rhoG dG' - dAT - delta (dECF + 3.7 dG)
//     >= 0.9 dI - 0.5 dI - 0.14 dI - delta (4/3) dI / EI0 + (kG (G1 + G2) - 3.7 delta) dG
// (rhoG dG' <= 0.5 dI as G2 >= G1; dAT < 0.14 dI; dECF < (4/3) dI / EI0).
// With delta / EI0 = (0.9 - 1 / PAL) / W0 < 0.9 / W0 the fluid term is below
// 0.12 dI for W0 >= 10 kg, and the glycogen term is positive while
// G1 + G2 > 1.85 delta / EI0 (2 kG = 8 CIb = 4 EI0), that is unless the
// glycogen is nearly used up, which only intakes within a few dozen kcal of
// zero do. So the higher intake keeps the more lean mass and fat and more of
// every other compartment: a larger weight. The lean mass changes by a small
// part of itself per day (its time constant is hundreds of days), so the daily
// RK4 step keeps this order. A candidate that leaves the model's range counts
// as -infinity: by the same order the lowest intakes leave it first.
// The tests check the search against a plain scan of every intake.
//
// The search finds j, the first intake with g(j) > target, by rounds of up to
// three intakes simulated side by side: Newton steps with the slope measured
// over neighbouring intakes (g is smooth and nearly linear), and plain
// splitting of the bracket when Newton does not find the crossing. The first
// estimate comes from the steady state, stretched by the time the weight
// needs to get there.

constexpr size_t kLanes = 3;

// Final weights of the whole intakes 0..10000 after `steps` days, computed on
// demand and kept; -infinity for a projection that left the model's range.
class FinalWeights {
public:
    FinalWeights(const Fit& f, long long steps)
        : fit_(f), steps_(steps), values_(kSolverMaxIntake + 1),
          known_(kSolverMaxIntake + 1, false) {}

    bool known(int intake) const { return known_[intake]; }

    void evaluate(const std::vector<int>& intakes) {
        std::vector<int> todo;
        for (int intake : intakes)
            if (intake >= 0 && intake <= kSolverMaxIntake && !known_[intake] &&
                std::find(todo.begin(), todo.end(), intake) == todo.end())
                todo.push_back(intake);
        for (size_t first = 0; first < todo.size(); first += kLanes) {
            const size_t count = std::min(kLanes, todo.size() - first);
            run(&todo[first], count);
        }
    }

    double operator()(int intake) {
        if (!known_[intake])
            evaluate({intake});
        return values_[intake];
    }

private:
    void run(const int* intakes, size_t count) {
        switch (count) {
        case 1:
            return run<1>(intakes);
        case 2:
            return run<2>(intakes);
        default:
            return run<kLanes>(intakes);
        }
    }

    // N intakes side by side (advance()); once a lane is done its result is
    // kept and it goes on with the others unseen. Each lane follows the days
    // of DietDays: stopped when a day leaves the range, and done early when
    // the last two days repeat.
    template <size_t N> void run(const int* intakes) {
        std::array<Drive, N> drive;
        std::array<Day, N> today, yesterday;
        std::array<bool, N> active;
        for (size_t l = 0; l < N; ++l) {
            drive[l] = driveOf(fit_, intakes[l]);
            today[l] = yesterday[l] = startDay(fit_);
            active[l] = true;
        }
        size_t running = N;
        for (long long done = 1; done <= steps_ && running > 0; ++done) {
            std::array<Day, N> next = today;
            // Lanes that are done go along with whatever substeps the others take.
            int substeps = 0;
            bool together = true;
            for (size_t l = 0; l < N; ++l) {
                if (!active[l])
                    continue;
                const int own = substepsOf(fit_, drive[l], today[l].body.glycogen);
                together &= substeps == 0 || own == substeps;
                substeps = own;
            }
            if (together) {
                advance<N>(fit_, drive, next, substeps);
            } else {
                for (size_t l = 0; l < N; ++l)
                    if (active[l])
                        next[l] = nextDay(fit_, today[l], drive[l]);
            }
            for (size_t l = 0; l < N; ++l) {
                if (!active[l])
                    continue;
                if (!inRange(next[l])) {
                    values_[intakes[l]] = -kInf;
                } else {
                    const bool repeating = done >= 2 && sameBody(next[l].body, yesterday[l].body);
                    yesterday[l] = today[l];
                    today[l] = next[l];
                    if (done < steps_ && !repeating)
                        continue;
                    // Complete, or the rest of the days alternate between the
                    // last two.
                    values_[intakes[l]] =
                        (steps_ - done) % 2 == 0 ? today[l].weight : yesterday[l].weight;
                }
                active[l] = false;
                --running;
            }
        }
        for (size_t l = 0; l < N; ++l)
            known_[intakes[l]] = true;
    }

    const Fit& fit_;
    long long steps_;
    std::vector<double> values_;
    std::vector<bool> known_;
};

// Daily steps of a diet of `days` days, as the simple model's period search
// counts them: N + 1, N = days truncated, at most kPeriodSearchMaxDays.
long long periodSteps(double days) {
    if (std::isnan(days))
        return 0;
    const double n = std::trunc(std::clamp(days, -1.0, double(kPeriodSearchMaxDays)));
    return static_cast<long long>(n) + 1;
}

// A first guess of the intake that reaches `target` after `steps` days: the
// steady state of a weight stretched by the share of the way a single
// compartment with the start's time constant covers in that time.
double firstEstimate(const Fit& f, double target, long long steps) {
    const HallStart& s = f.start;
    const double x = s.fat / kForbes;
    // Energy per kg of weight change along Forbes' curve over the extra
    // expenditure per kg and day.
    const double tau = ((kRhoF + kEtaF) * x + kRhoL + kEtaL) /
                       ((kGammaF + s.activityCost) * x + kGammaL + s.activityCost);
    const double share = -std::expm1(-double(steps) / tau);
    const double estimate = maintenanceIntake(f, s.weight + (target - s.weight) / share);
    if (std::isnan(estimate))
        return target < s.weight ? 0 : kSolverMaxIntake;
    return std::clamp(estimate, 0.0, double(kSolverMaxIntake));
}

// Up to three intakes that split the open interval (lo, hi) into equal parts.
std::vector<int> splitPoints(int lo, int hi) {
    std::vector<int> points;
    for (int k = 1; k <= int(kLanes); ++k) {
        const int p = lo + (hi - lo) * k / (int(kLanes) + 1);
        if (p > lo && p < hi && (points.empty() || points.back() != p))
            points.push_back(p);
    }
    return points;
}

IntakeAnswer periodSearchOf(const Fit& f, long long steps, double target) {
    const HallStart& s = f.start;
    if (!s.valid)
        return {0, kInf};
    if (steps <= 0)
        return {0, std::fabs(s.weight - target)};
    FinalWeights g(f, steps);
    auto distance = [&](double w) { return w == -kInf ? kInf : std::fabs(w - target); };
    // Intake 0 comes first and only a strictly smaller distance replaces it:
    // nothing replaces a NaN.
    if (std::isnan(target))
        return {0, distance(g(0))};

    // j: the first intake whose final weight lies above the target; lo and hi
    // bracket it (g(lo) <= target < g(hi)), -1 and 10001 standing for the
    // ends beyond the candidates.
    int lo = -1;
    int hi = kSolverMaxIntake + 1;
    double estimate = firstEstimate(f, target, steps);
    // Rounds of Newton that have not closed the bracket; after two, one round
    // of splitting, so that every third round at least shrinks it fourfold.
    int newtonRounds = 0;
    while (hi - lo > 1) {
        std::vector<int> probes;
        if (std::isfinite(estimate) && newtonRounds < 2) {
            ++newtonRounds;
            const int c = int(std::clamp(std::floor(estimate), double(lo + 1), double(hi - 1)));
            // The crossing lies between c and c + 1 when the estimate is
            // right; c - 1 is asked for by the rule for equal distances.
            for (int p = c - 1; p <= c + 1; ++p)
                if (p > lo && p < hi)
                    probes.push_back(p);
        } else {
            newtonRounds = 0;
            probes = splitPoints(lo, hi);
        }
        g.evaluate(probes);
        for (int p : probes) {
            if (g(p) <= target)
                lo = std::max(lo, p);
            else
                hi = std::min(hi, p);
        }
        // Newton from the probe nearest to the target, with the slope measured
        // across the probes.
        estimate = kNaN;
        if (probes.size() >= 2) {
            const int p0 = probes.front();
            const int p1 = probes.back();
            const double slope = (g(p1) - g(p0)) / (p1 - p0);
            int base = p0;
            for (int p : probes)
                if (distance(g(p)) < distance(g(base)))
                    base = p;
            if (slope > 0 && std::isfinite(slope) && std::isfinite(g(base)))
                estimate = base + (target - g(base)) / slope;
        }
    }
    const int j = hi;

    const bool hasRight = j <= kSolverMaxIntake;
    const double rightDistance = hasRight ? distance(g(j)) : 0;
    if (j == 0)
        return {0, rightDistance};
    // The distance falls weakly over 0..j-1: the answer is j, or the first
    // intake there whose distance is as small as that of j - 1 (where the
    // subtraction from a far-away target makes runs of equal distances).
    const double leftDistance = distance(g(j - 1));
    if (hasRight && rightDistance < leftDistance)
        return {j, rightDistance};
    // Nothing is nearer than infinitely far (an infinite target, or j - 1 out
    // of range and so all below it): the first intake.
    if (leftDistance == kInf)
        return {0, kInf};
    if (j == 1 || distance(g(j - 2)) > leftDistance)
        return {j - 1, leftDistance};
    int first = 0;
    int last = j - 2; // distance(g(last)) <= leftDistance
    while (first < last) {
        const int mid = first + (last - first) / 2;
        if (distance(g(mid)) <= leftDistance)
            last = mid;
        else
            first = mid + 1;
    }
    return {first, leftDistance};
}

} // namespace

HallStart hallStart(const EnergyModel& model, const Person& person, double heightM,
                    double startWeight) {
    return fitModel(model, person, heightM, startWeight).start;
}

HallProjection hallTrajectory(const EnergyModel& model, const Person& person, double heightM,
                              const Diet& diet) {
    const Fit f = fitModel(model, person, heightM, diet.startWeight);
    HallProjection result;
    const long long n = diet.lastDay();
    result.weights.push_back(diet.startWeight);
    if (!f.start.valid) {
        result.end = HallEnd::InvalidStart;
        return result;
    }
    const size_t length = n >= 0 ? static_cast<size_t>(n) + 2 : 1;
    result.weights.reserve(length);
    DietDays days(f, model, diet);
    while (result.weights.size() < length) {
        if (!days.next()) {
            result.end = HallEnd::LeftValidRange;
            break;
        }
        result.weights.push_back(days.weight());
        if (days.repeating()) {
            const double last[2] = {days.yesterdaysWeight(), days.weight()};
            for (size_t k = 0; result.weights.size() < length; ++k)
                result.weights.push_back(last[k % 2]);
        }
    }
    return result;
}

double hallSteadyWeight(const EnergyModel& model, const Person& person, double heightM,
                        double startWeight, double intake) {
    return steadyWeight(fitModel(model, person, heightM, startWeight), intake);
}

double hallMaintenanceIntake(const EnergyModel& model, const Person& person, double heightM,
                             double startWeight, double weight) {
    return maintenanceIntake(fitModel(model, person, heightM, startWeight), weight);
}

int hallKeepSearch(const EnergyModel& model, const Person& person, double heightM,
                   double startWeight, double target) {
    const Fit f = fitModel(model, person, heightM, startWeight);
    if (!f.start.valid || std::isnan(target))
        return 0;
    // The steady-state weight grows strictly with the intake (maintenanceIntake
    // above): j is the first whole intake that settles above the target. A
    // steady state out of range has no weight: below every target, at an
    // infinite distance.
    auto weight = [&](int intake) {
        const double w = steadyWeight(f, intake);
        return std::isnan(w) ? -kInf : w;
    };
    auto distance = [&](int intake) {
        const double w = weight(intake);
        return w == -kInf ? kInf : std::fabs(w - target);
    };
    int lo = -1; // weight(lo) <= target, -1 standing for the end below
    int hi = kSolverMaxIntake + 1;
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (weight(mid) <= target)
            lo = mid;
        else
            hi = mid;
    }
    const int j = hi;
    if (j == 0)
        return 0;
    const double leftDistance = distance(j - 1);
    if (j <= kSolverMaxIntake && distance(j) < leftDistance)
        return j;
    // The first intake at most as far away as j - 1 (runs of equal distances
    // from a far-away target).
    int first = 0;
    int last = j - 1;
    while (first < last) {
        const int mid = first + (last - first) / 2;
        if (distance(mid) <= leftDistance)
            last = mid;
        else
            first = mid + 1;
    }
    return first;
}

IntakeAnswer hallPeriodSearch(const EnergyModel& model, const Person& person, double heightM,
                              double startWeight, double days, double target) {
    return periodSearchOf(fitModel(model, person, heightM, startWeight), periodSteps(days), target);
}

std::optional<int> hallDurationSearch(const EnergyModel& model, const Person& person,
                                      double heightM, const Diet& diet, double target) {
    const Fit f = fitModel(model, person, heightM, diet.startWeight);
    // "target >= w" never holds for a NaN target.
    if (!f.start.valid || std::isnan(target))
        return std::nullopt;
    DietDays days(f, model, diet);
    for (int k = 1; k <= kDurationSearchMaxDays; ++k) {
        if (!days.next())
            return std::nullopt;
        if (target >= days.weight())
            return k;
        // The last two days repeat, both above the target.
        if (days.repeating())
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace welmora::calc

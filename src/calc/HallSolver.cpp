#include "calc/HallSolver.h"

#include "calc/HallDays.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace welmora::calc {

using namespace hall;

namespace {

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

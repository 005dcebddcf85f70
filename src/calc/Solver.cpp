#include "calc/Solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace welmora::calc {

namespace {

// One day at a fixed intake of `intake` kcal (a whole number held as a double).
inline double intakeStep(const EnergyModel& model, double w, double intake) {
    const double need = model.need(w);
    return w + (intake - need) / kKcalPerKg;
}

// The keep search measures |target - w|, the period search |w - target|. Both
// give the same value; each search keeps its own order of operands.
enum class Distance { TargetMinusWeight, WeightMinusTarget };

inline double distanceOf(Distance kind, double target, double w) {
    return kind == Distance::TargetMinusWeight ? std::fabs(target - w) : std::fabs(w - target);
}

inline bool sameBits(double x, double y) {
    return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
}

// Daily steps of a diet of `days` days: N + 1 with N = days truncated toward
// zero, none for N < 0 or NaN; N is at most the days field's maximum.
long long periodSteps(double days) {
    if (std::isnan(days))
        return 0;
    const double n = std::trunc(std::clamp(days, -1.0, double(kPeriodSearchMaxDays)));
    return static_cast<long long>(n) + 1;
}

// Every intake 0..10000, `steps` days each; of equal distances the smallest
// intake wins.
IntakeAnswer scanAllIntakes(const EnergyModel& model, double startWeight, double target,
                            long long steps, Distance kind) {
    IntakeAnswer best;
    for (int intake = 0; intake <= kSolverMaxIntake; ++intake) {
        double w = startWeight;
        for (long long day = 0; day < steps; ++day)
            w = intakeStep(model, w, intake);
        const double distance = distanceOf(kind, target, w);
        if (intake == 0 || distance < best.distance)
            best = {intake, distance};
    }
    return best;
}

// ---------------------------------------------------------------------------
// The fast intake search.
//
// Let g(I) be the final weight of intake I. One day turns w into
//     w' = w (1 - s) + (I - b c F) / 7000 + E,   s = a c F / 7000,
// where E collects the rounding errors of the seven operations of the step.
// For whole intakes I1 < I2 and weights u <= v this gives
//     v' - u' = (v - u)(1 - s) + (I2 - I1) / 7000 + E(v) - E(u),
// which is positive when s <= 1 and |E| < 1 / 14000. A day then keeps the
// trajectories of different intakes in order, so g grows strictly with the
// intake, and every trajectory lies between those of intake 0 and intake
// 10000. |E| is bounded through the magnitude of the weights; so when the two
// outer trajectories stay within orderBound(), every trajectory does, and the
// order holds for all of them.
//
// With g increasing, the distance to the target falls (weakly) up to the last
// intake j - 1 whose final weight is at or below the target and rises (weakly)
// from j on. The answer is therefore j, or the first intake whose distance
// equals that of j - 1: this keeps the rule that of equal distances the
// smallest intake wins, also where the subtraction from a far-away target
// makes runs of equal distances.
//
// Where the bound does not hold (weights of about 1e8 kg and more, a model
// whose need grows by more than 7000 kcal per kg, infinities) the search falls
// back to the full scan.

// Largest |w| for which the order argument above holds; 0 when it never holds.
double orderBound(const EnergyModel& model) {
    const double a = std::fabs(model.a);
    const double b = std::fabs(model.b);
    const double cf = std::fabs(model.c) * std::fabs(model.factor);
    // s <= 1/2: s <= 1 with ample room for the rounding of the product.
    if (!(model.a * model.c * model.factor <= 0.5 * kKcalPerKg))
        return 0;
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(cf))
        return 0;
    // For |w| <= M and 0 <= I <= 10000 the results of the seven operations are
    // bounded by a M, a M + b, (a M + b) c, (a M + b) c F, 10000 + (a M + b) c F,
    // that over 7000, and M plus that. Each rounding error is at most eps times
    // its result; eps = 2^-50 is four times the unit roundoff, which also covers
    // the slight growth of the computed magnitudes over the exact ones. Summed
    // with their weights in E this gives |E| <= eps (alpha M + beta) + tiny.
    const double maxIntake = kSolverMaxIntake;
    const double eps = std::ldexp(1.0, -50);
    const double alpha = 1 + 7 * a * cf / kKcalPerKg;
    const double beta = (6 * b * cf + 3 * maxIntake) / kKcalPerKg;
    // Far below the 1 / 14000 needed; the slack absorbs the errors of these
    // bound computations themselves and the absolute errors of underflow.
    const double allowed = 1e-7;
    const double bound = (allowed / eps - beta) / alpha;
    return std::isfinite(bound) && bound > 0 ? bound : 0;
}

constexpr int kLanes = 4;
using Lanes = std::array<double, kLanes>;

bool sameBits(const Lanes& x, const Lanes& y) {
    for (int l = 0; l < kLanes; ++l)
        if (!sameBits(x[l], y[l]))
            return false;
    return true;
}

struct LaneRun {
    Lanes finals{};
    bool withinBound = true;
};

// Final weights of kLanes intakes after `steps` days, simulated side by side
// (independent lanes make use of the processor's parallelism; each lane does
// exactly the arithmetic of intakeStep). Once a day leaves every lane as it
// was, the remaining days are skipped.
// With CheckBound, withinBound tells whether every weight on the way, the
// start weight included, kept |w| <= bound (false on NaN).
template <bool CheckBound>
LaneRun runLanes(const EnergyModel& model, double startWeight, const Lanes& intakes,
                 long long steps, double bound = 0) {
    Lanes w;
    w.fill(startWeight);
    bool within = !CheckBound || std::fabs(startWeight) <= bound;
    auto day = [&] {
        for (int l = 0; l < kLanes; ++l)
            w[l] = intakeStep(model, w[l], intakes[l]);
        if constexpr (CheckBound) {
            for (int l = 0; l < kLanes; ++l)
                within &= std::fabs(w[l]) <= bound;
        }
    };
    constexpr long long kBlock = 64;
    long long done = 0;
    while (done < steps) {
        const long long blockEnd = std::min(steps, done + kBlock);
        for (; done < blockEnd; ++done)
            day();
        if (done < steps) {
            const Lanes before = w;
            day();
            ++done;
            // A day that changes no lane changes none ever after.
            if (sameBits(w, before))
                break;
        }
    }
    return {w, within};
}

// Final weights of the intakes 0..10000, computed on demand and kept.
class FinalWeights {
public:
    FinalWeights(const EnergyModel& model, double startWeight, long long steps)
        : model_(model), startWeight_(startWeight), steps_(steps), values_(kSolverMaxIntake + 1),
          known_(kSolverMaxIntake + 1, false) {}

    void set(int intake, double value) {
        values_[intake] = value;
        known_[intake] = true;
    }

    // Computes the final weights of those intakes (0..10000 only) not known yet.
    void evaluate(const std::vector<int>& intakes) {
        std::vector<int> todo;
        for (int intake : intakes)
            if (intake >= 0 && intake <= kSolverMaxIntake && !known_[intake] &&
                std::find(todo.begin(), todo.end(), intake) == todo.end())
                todo.push_back(intake);
        for (size_t first = 0; first < todo.size(); first += kLanes) {
            Lanes lanes;
            for (int l = 0; l < kLanes; ++l)
                lanes[l] = todo[std::min(first + l, todo.size() - 1)];
            const LaneRun run = runLanes<false>(model_, startWeight_, lanes, steps_);
            for (size_t l = 0; l < kLanes && first + l < todo.size(); ++l)
                set(todo[first + l], run.finals[l]);
        }
    }

    double operator()(int intake) {
        if (!known_[intake])
            evaluate({intake});
        return values_[intake];
    }

private:
    const EnergyModel& model_;
    double startWeight_;
    long long steps_;
    std::vector<double> values_;
    std::vector<bool> known_;
};

// Up to four intakes that split the open interval (lo, hi) into equal parts.
std::vector<int> splitPoints(int lo, int hi) {
    std::vector<int> points;
    for (int k = 1; k <= kLanes; ++k) {
        const int p = lo + (hi - lo) * k / (kLanes + 1);
        if (p > lo && p < hi && (points.empty() || points.back() != p))
            points.push_back(p);
    }
    return points;
}

IntakeAnswer searchIntakes(const EnergyModel& model, double startWeight, double target,
                           long long steps, Distance kind) {
    auto distance = [&](double w) { return distanceOf(kind, target, w); };
    if (steps <= 0)
        return {0, distance(startWeight)};

    const double bound = orderBound(model);
    const LaneRun outer = runLanes<true>(
        model, startWeight, {0.0, double(kSolverMaxIntake), 0.0, double(kSolverMaxIntake)}, steps,
        bound);
    const double lowest = outer.finals[0];
    const double highest = outer.finals[1];
    // Intake 0 comes first and only a strictly smaller distance replaces it:
    // nothing replaces a NaN (a NaN target, start weight or model).
    if (std::isnan(distance(lowest)))
        return {0, distance(lowest)};
    if (!outer.withinBound)
        return scanAllIntakes(model, startWeight, target, steps, kind);

    // From here on g is increasing and finite, and the target is not NaN.
    FinalWeights g(model, startWeight, steps);
    g.set(0, lowest);
    g.set(kSolverMaxIntake, highest);

    // j: the first intake whose final weight lies above the target
    // (kSolverMaxIntake + 1 when there is none).
    int j;
    if (lowest > target) {
        j = 0;
    } else if (highest <= target) {
        j = kSolverMaxIntake + 1;
    } else {
        // g(lo) <= target < g(hi). g is nearly linear in the intake, so one
        // interpolation usually lands on the crossing; rounds of interpolation
        // alternate with rounds of plain splitting so that the search stays
        // short whatever the shape.
        int lo = 0;
        int hi = kSolverMaxIntake;
        bool interpolate = true;
        while (hi - lo > 1) {
            std::vector<int> probes;
            if (interpolate) {
                const double glo = g(lo);
                const double ghi = g(hi);
                const double t = std::floor((target - glo) / (ghi - glo) * (hi - lo));
                const int c = lo + (std::isfinite(t) ? int(std::clamp(t, 0.0, double(hi - lo - 1)))
                                                     : (hi - lo) / 2);
                // Around the estimate, so that the intakes next to the
                // crossing are known afterwards.
                for (int p = c - 1; p <= c + 2; ++p)
                    if (p > lo && p < hi)
                        probes.push_back(p);
            } else {
                probes = splitPoints(lo, hi);
            }
            interpolate = !interpolate;
            g.evaluate(probes);
            for (int p : probes) {
                if (g(p) <= target)
                    lo = std::max(lo, p);
                else
                    hi = std::min(hi, p);
            }
        }
        j = hi;
    }

    const bool hasRight = j <= kSolverMaxIntake;
    const double rightDistance = hasRight ? distance(g(j)) : 0;
    if (j == 0)
        return {0, rightDistance};

    // The distance falls weakly over 0..j-1: find the first intake there whose
    // distance is as small as that of j - 1.
    const double leftDistance = distance(g(j - 1));
    if (hasRight && rightDistance < leftDistance)
        return {j, rightDistance};
    auto atMost = [&](int intake) { return distance(g(intake)) <= leftDistance; };
    int first;
    if (atMost(0)) {
        first = 0;
    } else {
        int lo = 0;     // !atMost(lo)
        int hi = j - 1; // atMost(hi)
        if (hi - lo > 1) {
            if (!atMost(hi - 1))
                lo = hi - 1;
            else
                hi = hi - 1;
        }
        while (hi - lo > 1) {
            const std::vector<int> probes = splitPoints(lo, hi);
            g.evaluate(probes);
            for (int p : probes) {
                if (atMost(p))
                    hi = std::min(hi, p);
                else
                    lo = std::max(lo, p);
            }
        }
        first = hi;
    }
    return {first, distance(g(first))};
}

} // namespace

bool periodSearchReached(const IntakeAnswer& answer) {
    return answer.distance <= kPeriodSearchTolerance;
}

int keepSearchReference(const EnergyModel& model, double startWeight, double target) {
    return scanAllIntakes(model, startWeight, target, kKeepSearchDays, Distance::TargetMinusWeight)
        .intake;
}

IntakeAnswer periodSearchReference(const EnergyModel& model, double startWeight, double days,
                                   double target) {
    return scanAllIntakes(model, startWeight, target, periodSteps(days),
                          Distance::WeightMinusTarget);
}

std::optional<int> durationSearchReference(const EnergyModel& model, const Diet& diet,
                                           double target) {
    double w = diet.startWeight;
    for (int k = 1; k <= kDurationSearchMaxDays; ++k) {
        w = dailyStep(model, diet, w);
        if (target >= w)
            return k;
    }
    return std::nullopt;
}

int keepSearch(const EnergyModel& model, double startWeight, double target) {
    return searchIntakes(model, startWeight, target, kKeepSearchDays, Distance::TargetMinusWeight)
        .intake;
}

IntakeAnswer periodSearch(const EnergyModel& model, double startWeight, double days,
                          double target) {
    return searchIntakes(model, startWeight, target, periodSteps(days),
                         Distance::WeightMinusTarget);
}

std::optional<int> durationSearch(const EnergyModel& model, const Diet& diet, double target) {
    // "target >= w" never holds for a NaN target.
    if (std::isnan(target))
        return std::nullopt;
    double w = diet.startWeight;
    for (int k = 1; k <= kDurationSearchMaxDays; ++k) {
        const double next = dailyStep(model, diet, w);
        if (target >= next)
            return k;
        // A weight that a day leaves as it is stays above the target for good.
        if (sameBits(next, w))
            return std::nullopt;
        w = next;
    }
    return std::nullopt;
}

} // namespace welmora::calc

#include "calc/HallModel.h"

#include "calc/HallDays.h"

#include <algorithm>
#include <cmath>

namespace welmora::calc {

namespace hall {

Fit fitModel(const EnergyModel& model, const Person& person, double heightM, double w0) {
    Fit f;
    HallStart& s = f.start;
    s.weight = w0;
    const double age = person.age;
    // Body fat as measured, or estimated (Jackson et al. 2002); extracellular
    // fluid (Silva et al. 2007). The rest of the start is the same for both:
    // the lean mass is what the weight holds besides fat, fluid and glycogen.
    const double fatPercent = person.measuredFat > 0
                                  ? person.measuredFat
                                  : hallEstimatedFatPercent(person, heightM, w0);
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

} // namespace hall

using namespace hall;

double hallEstimatedFatPercent(const Person& person, double heightM, double weight) {
    const double bmi = weight / (heightM * heightM);
    return person.female ? 0.14 * person.age + 39.96 * std::log(bmi) - 102.01
                         : 0.14 * person.age + 37.31 * std::log(bmi) - 103.94;
}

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
    result.fat.push_back(f.start.fat);
    if (!f.start.valid) {
        result.end = HallEnd::InvalidStart;
        return result;
    }
    const size_t length = n >= 0 ? static_cast<size_t>(n) + 2 : 1;
    result.weights.reserve(length);
    result.fat.reserve(length);
    DietDays days(f, model, diet);
    while (result.weights.size() < length) {
        if (!days.next()) {
            result.end = HallEnd::LeftValidRange;
            break;
        }
        result.weights.push_back(days.weight());
        result.fat.push_back(days.fat());
        if (days.repeating()) {
            const double last[2] = {days.yesterdaysWeight(), days.weight()};
            const double lastFat[2] = {days.yesterdaysFat(), days.fat()};
            for (size_t k = 0; result.weights.size() < length; ++k) {
                result.weights.push_back(last[k % 2]);
                result.fat.push_back(lastFat[k % 2]);
            }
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

} // namespace welmora::calc

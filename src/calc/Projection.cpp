#include "calc/Projection.h"

#include <algorithm>
#include <cmath>

namespace welmora::calc {

long long Diet::lastDay() const {
    if (std::isnan(days))
        return -1;
    // The days field holds at most 30000, but while the user is still typing it
    // reads whatever was typed; a bound keeps a stray long number from freezing
    // the window or exhausting memory.
    return static_cast<long long>(std::trunc(std::clamp(days, -1.0, double(kMaxProjectionDays))));
}

std::vector<double> trajectory(const EnergyModel& model, const Diet& diet) {
    const long long n = diet.lastDay();
    std::vector<double> w;
    w.reserve(n >= 0 ? static_cast<size_t>(n) + 2 : 1);
    double cur = diet.startWeight;
    w.push_back(cur);
    for (long long d = 0; d <= n; ++d) {
        cur = dailyStep(model, diet, cur);
        w.push_back(cur);
    }
    return w;
}

std::vector<DietPlanRow> dietPlan(const EnergyModel& model, const Diet& diet,
                                  const std::vector<double>& traj) {
    std::vector<DietPlanRow> rows;
    if (traj.size() < 2)
        return rows;
    rows.reserve(traj.size() - 1);
    for (size_t d = 0; d + 1 < traj.size(); ++d) {
        const double w = traj[d + 1];
        const double intake =
            diet.fixedIntake ? diet.intake : (100 - diet.deficit) * model.need(w) / 100;
        rows.push_back({static_cast<int>(d), w, intake});
    }
    return rows;
}

} // namespace welmora::calc

/*
 * Serves each result from a cache that is refilled when the key of inputs saved with it no longer
 * matches the project. The caches form a chain: the plan and the holding intake are filled
 * together with the projection, the hints build on the projection, and the statistics build on the
 * trend and the projection's last weight. A getter therefore brings the caches it depends on up to
 * date before it builds its own key. Returned references point into these caches, so their
 * contents change with a later recomputation.
 */
#include "project/Results.h"

#include "calc/Bmi.h"
#include "calc/HallModel.h"
#include "calc/Warnings.h"
#include "project/Rules.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace welmora::project {

calc::Person Results::person() const {
    return rules::energyPerson(project_.person());
}

// The start weight is the energy tab's, not the person's: the two can differ until the next tab
// change.
calc::Diet Results::diet() const {
    const Diet& d = project_.diet();
    calc::Diet out;
    out.startWeight = project_.derived().energyWeight;
    out.days = d.days;
    out.fixedIntake = d.fixedIntake;
    out.intake = d.intake;
    out.deficit = d.deficit;
    return out;
}

calc::EnergyModel Results::model() const {
    calc::EnergyModel m = calc::EnergyModel::of(person());
    m.factor *= project_.diet().needFactor;
    return m;
}

// Measured need over formula need at the trend's weight: 2200 kcal against 2000 gives 1.1. The
// formula side is the plain energy model, not model(), which already carries the stored factor;
// with that, a factor once applied would cancel out of the next measurement.
std::optional<double> Results::measuredNeedFactor() const {
    const std::optional<diary::TrendStats>& stats = trendStats();
    if (!stats || !stats->realNeed)
        return std::nullopt;
    const double formula = calc::EnergyModel::of(person()).need(stats->trend);
    if (!(formula > 0) || !std::isfinite(*stats->realNeed) || *stats->realNeed <= 0)
        return std::nullopt;
    const double factor = *stats->realNeed / formula;
    // What the file keeps: a measurement far off the formula is no correction.
    if (factor <= 0.25 || factor >= 4)
        return std::nullopt;
    return factor;
}

const QString& Results::category() const {
    const double b = project_.derived().bmi;
    // The flag is needed beside the key: a BMI of 0 equals the initial key, and retranslate()
    // forces a new text for an unchanged BMI by clearing the flag alone.
    if (!haveCategory_ || b != categoryKey_) {
        haveCategory_ = true;
        categoryKey_ = b;
        category_ = calc::bmiCategoryText(b);
        counted(Part::Category);
    }
    return category_;
}

double Results::healthyLow() const {
    return calc::healthyLow(project_.derived().rangeHeight);
}

double Results::healthyHigh() const {
    return calc::healthyHigh(project_.derived().rangeHeight);
}

const std::vector<double>& Results::projection() const {
    const calc::Person p = person();
    const calc::Diet d = diet();
    const bool dynamic = project_.diet().model == Diet::kDynamicModel;
    // The dynamic model also takes the height.
    const double height = dynamic ? project_.person().height : 0;
    // Compared on every read, mouse moves included: no allocation.
    const std::array<double, 12> key{double(p.female),      p.age,          double(p.activityLevel),
                                     double(p.sport),       d.startWeight,  d.days,
                                     double(d.fixedIntake), d.intake,       d.deficit,
                                     double(dynamic),       height,
                                     project_.diet().needFactor};
    // The key must hold every input that the models below read, or a change of it would leave a
    // stale projection. Height enters as 0 under the simple model, so editing it there recomputes
    // nothing.
    if (!haveProjection_ || key != projectionKey_) {
        haveProjection_ = true;
        projectionKey_ = key;
        const calc::EnergyModel m = model();
        stoppedEarly_ = false;
        if (dynamic) {
            calc::HallProjection hall = calc::hallTrajectory(m, p, height, d);
            // Asked before the weights are moved out of the result.
            stoppedEarly_ = hall.stoppedEarly();
            projection_ = std::move(hall.weights);
            // Needs the new projection in place, as its last weight is the one to be held.
            holdingIntake_ =
                calc::hallMaintenanceIntake(m, p, height, d.startWeight, projection_.back());
        } else {
            projection_ = calc::trajectory(m, d);
            // Replaces a value left from an earlier run of the dynamic model.
            holdingIntake_ = std::numeric_limits<double>::quiet_NaN();
        }
        plan_ = calc::dietPlan(m, d, projection_);
        ++projectionRevision_;
        counted(Part::Projection);
    }
    return projection_;
}

const std::vector<calc::DietPlanRow>& Results::planRows() const {
    // Called for its effect: it refills plan_ when an input changed.
    projection();
    return plan_;
}

std::optional<double> Results::plannedWeight(const QDate& day) const {
    const QDate begin = project_.diet().begin;
    if (!begin.isValid() || !day.isValid())
        return std::nullopt;
    const std::vector<calc::DietPlanRow>& rows = planRows();
    const qint64 k = begin.daysTo(day);
    // With 30 rows and a begin on 1 March, 1 March reads row 0, 30 March row 29, and 31 March and
    // later the last row. Earlier days, or a plan without rows, give the projection's first
    // weight.
    if (k < 0 || rows.empty())
        return projection().front();
    if (k >= qint64(rows.size()))
        return rows.back().weight;
    return rows[std::size_t(k)].weight;
}

std::vector<double> Results::plannedWeights(const diary::DiarySpan& span) const {
    std::vector<double> out;
    if (span.empty())
        return out;
    // Both ends of the span count: days 10 to 12 give three values.
    out.reserve(std::size_t(span.last - span.first + 1));
    const QDate first = diary::dateOfDay(span.first);
    for (long long d = span.first; d <= span.last; ++d)
        out.push_back(plannedWeight(first.addDays(d - span.first))
                          .value_or(std::numeric_limits<double>::quiet_NaN()));
    return out;
}

double Results::holdingIntake() const {
    projection();
    return holdingIntake_;
}

const QStringList& Results::hints() const {
    // Must come before the key, since it may raise the revision the key contains. The revision
    // stands for all inputs of the projection; basal rate and height are added because the hints
    // read them too, and the simple model's projection ignores height.
    projection();
    const std::array<double, 3> key{double(projectionRevision_), project_.derived().basal,
                                    project_.person().height};
    if (!haveHints_ || key != hintsKey_) {
        haveHints_ = true;
        hintsKey_ = key;
        const calc::Person p = person();
        hints_ = calc::planWarnings(calc::planFacts(model(), diet(), projection_,
                                                    project_.derived().basal, p.female,
                                                    project_.person().height));
        // The weights run from w(0) to w(N+1), so the last day is the size less two: 12 weights
        // mean day 10.
        if (stoppedEarly_)
            hints_ << QCoreApplication::translate(
                          "Warnings", "Das dynamische Modell verlässt nach Tag %1 seinen "
                                      "gültigen Bereich; die Vorausberechnung endet dort.")
                          .arg(qMax(0, int(projection_.size()) - 2));
        counted(Part::Hints);
    }
    return hints_;
}

const diary::TrendSeries& Results::trend() const {
    // The revision stands in for comparing the whole diary.
    if (!haveTrend_ || trendKey_ != project_.diaryRevision()) {
        haveTrend_ = true;
        trendKey_ = project_.diaryRevision();
        trend_ = diary::TrendSeries::compute(project_.diary());
        counted(Part::Trend);
    }
    return trend_;
}

diary::DiarySpan Results::shownSpan() const {
    const View& v = project_.view();
    return diary::DiarySpan::ofChart(v.spanStart, v.shownDays);
}

const std::optional<diary::TrendStats>& Results::trendStats() const {
    // Refreshes trend_ and trendKey_, which the key and the computation below read directly.
    trend();
    const View& v = project_.view();
    const Derived& d = project_.derived();
    // Through this goal a change of the diet also renews the statistics. It causes no endless
    // recursion with measuredNeedFactor(), because the projection reads the factor stored in the
    // project.
    const double goal = weightAfterDiet();
    const std::array<double, 7> key{double(trendKey_), v.shownDays,      d.needLow, d.needHigh,
                                    goal,              double(v.spanStart.isValid()),
                                    double(v.spanStart.toJulianDay())};
    if (!haveStats_ || key != statsKey_) {
        haveStats_ = true;
        statsKey_ = key;
        stats_ = diary::trendStats(project_.diary(), trend_, shownSpan(),
                                   diary::NeedRange{d.needLow, d.needHigh}, goal);
        counted(Part::TrendStats);
    }
    return stats_;
}

} // namespace welmora::project

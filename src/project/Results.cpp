/*
 * Computes what the window and the reports show from the project's current state. Each cached part
 * first gathers everything it depends on into an inputs struct, then passes that to cached() with
 * a function that computes from those inputs. Parts build on one another: hints, the plan over the
 * chart and the comparison with the trend all read projected(), and the statistics and the
 * measured need read trendOf(). A compute function should use only its inputs, since a value read
 * from the project on the side would not cause a new computation when it changes.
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
namespace {

// The need factor multiplies the factor the formula already gave the person, so 1 leaves the
// formula's need as it is.
calc::EnergyModel modelOf(const calc::Person& person, double needFactor) {
    calc::EnergyModel m = calc::EnergyModel::of(person);
    m.factor *= needFactor;
    return m;
}

diary::DiarySpan spanOf(long long first, long long last) {
    return diary::DiarySpan{first, last};
}

// The planned weight on the morning of a day for a diet beginning on
// `begin`, k days after it: w(k), the weight after k days of the diet (w(0)
// the start weight), and the weight after the diet from its end on. The plan
// row of day k holds w(k + 1), the weight on the next morning.
std::optional<double> plannedOn(const QDate& begin, const std::vector<double>& weights,
                                const QDate& day) {
    // The check for empty weights also covers back() further down, which needs at least one
    // element.
    if (!begin.isValid() || !day.isValid() || weights.empty())
        return std::nullopt;
    const qint64 k = begin.daysTo(day);
    if (k < 0)
        return std::nullopt;
    // With the weights 80, 79.9 and 79.8, the first day gives 80, the third 79.8, and every later
    // day 79.8 as well.
    if (k >= qint64(weights.size()))
        return weights.back();
    return weights[std::size_t(k)];
}

} // namespace

calc::Person Results::person() const {
    calc::Person p = rules::energyPerson(project_.person());
    if (project_.diet().fatMeasured)
        p.measuredFat = project_.diet().fatPercent;
    return p;
}

// Starts from the rules' person and not from person(), which would bring a measured fat into what
// is meant to be the estimate.
double Results::estimatedFatPercent() const {
    return calc::hallEstimatedFatPercent(rules::energyPerson(project_.person()),
                                         project_.person().height,
                                         project_.derived().energyWeight);
}

calc::Diet Results::diet() const {
    const Diet& d = project_.diet();
    calc::Diet out;
    // The diet starts from the energy tab's weight, which the user may have typed over, not from
    // the person's weight.
    out.startWeight = project_.derived().energyWeight;
    out.days = d.days;
    out.fixedIntake = d.fixedIntake;
    out.intake = d.intake;
    out.deficit = d.deficit;
    return out;
}

calc::EnergyModel Results::model() const {
    return modelOf(person(), project_.diet().needFactor);
}

calc::EnergyModel Results::formula() const {
    return calc::EnergyModel::of(person());
}

std::optional<double> Results::measuredNeedFactor() const {
    const diary::NeedEstimate& need = measuredNeed();
    if (!need.realNeed)
        return std::nullopt;
    const double formula = calc::EnergyModel::of(person()).need(need.trend);
    // Written as !(formula > 0) so that NaN is turned away along with zero and negative needs.
    if (!(formula > 0) || !std::isfinite(*need.realNeed) || *need.realNeed <= 0)
        return std::nullopt;
    const double factor = *need.realNeed / formula;
    // What the file keeps: a measurement far off the formula is no correction.
    if (factor <= 0.25 || factor >= 4)
        return std::nullopt;
    return factor;
}

// --- The inputs of each part --------------------------------------------------------

DiaryInput Results::diaryInput() const {
    // The grid's address stays the same when its days change; the revision is what makes the
    // inputs differ after a write.
    return {&project_.diary(), project_.diaryRevision()};
}

CategoryInputs Results::categoryInputs() const {
    return {project_.derived().bmi};
}

ProjectionInputs Results::projectionInputs() const {
    // Built on every read, mouse moves included: no allocation.
    ProjectionInputs in;
    in.person = person();
    in.diet = diet();
    in.needFactor = project_.diet().needFactor;
    in.dynamic = project_.diet().model == Diet::kDynamicModel;
    // The height counts only in the dynamic model. At 0 otherwise, a new height leaves the simple
    // model's inputs equal and its projection in place.
    in.height = in.dynamic ? project_.person().height : 0;
    // The simple model has no fat: a measured one computes nothing anew.
    if (!in.dynamic)
        in.person.measuredFat = 0;
    return in;
}

HintsInputs Results::hintsInputs() const {
    // The height is given again here because the projection's own is 0 in the simple model, while
    // the warnings need the real one in both.
    return {projectionInputs(), project_.derived().basal, project_.person().height};
}

TrendInputs Results::trendInputs() const {
    return {diaryInput()};
}

TrendStatsInputs Results::trendStatsInputs() const {
    const diary::DiarySpan span = shownSpan();
    const Derived& d = project_.derived();
    // The weight after the diet enters as a plain number, so the statistics depend on the goal and
    // not on the whole projection.
    return {diaryInput(), span.first,      span.last, d.needLow,
            d.needHigh,   weightAfterDiet(), formula()};
}

MeasuredNeedInputs Results::measuredNeedInputs() const {
    const Derived& d = project_.derived();
    return {diaryInput(), d.needLow, d.needHigh, formula()};
}

PlanAgainstTrendInputs Results::planAgainstTrendInputs() const {
    const QDate begin = project_.diet().begin;
    const diary::DiarySpan span = shownSpan();
    // Without a date or a chart span there is nothing to compare. Empty inputs stay equal whatever
    // happens to the diary or the diet, and their invalid date makes the compute function return
    // none.
    if (!begin.isValid() || span.empty())
        return {};
    return {diaryInput(), begin, span.first, span.last, projectionInputs()};
}

SpanSeriesInputs Results::spanSeriesInputs() const {
    const diary::DiarySpan span = shownSpan();
    return {diaryInput(), span.first, span.last,
            project_.view().showCalories ? diary::DayValue::Calories : diary::DayValue::Weight};
}

PlanOverSpanInputs Results::planOverSpanInputs() const {
    const QDate begin = project_.diet().begin;
    const diary::DiarySpan span = shownSpan();
    if (!begin.isValid() || span.empty())
        return {};
    return {begin, span.first, span.last, projectionInputs()};
}

FatOverSpanInputs Results::fatOverSpanInputs() const {
    const diary::DiarySpan span = shownSpan();
    if (span.empty())
        return {};
    // The fat map needs no counter of its own: the project raises the diary revision whenever it
    // writes body fat.
    FatOverSpanInputs in{diaryInput(), &project_.bodyFat(), span.first, span.last, {}, {}};
    const ProjectionInputs projection = projectionInputs();
    // Only the dynamic model plans fat. Otherwise the date stays invalid, which later tells the
    // compute function to leave the planned series empty.
    if (project_.diet().begin.isValid() && projection.dynamic) {
        in.begin = project_.diet().begin;
        in.projection = projection;
    }
    return in;
}

IntakeOverSpanInputs Results::intakeOverSpanInputs() const {
    const diary::DiarySpan span = shownSpan();
    // The simple model's need: no fat.
    calc::Person p = person();
    p.measuredFat = 0;
    // Both ends of the span count: days 10 to 16 are 7 days. An empty span gives 0, and the weight
    // then ends where it started.
    return {p, project_.diet().needFactor, project_.diet().intake,
            project_.derived().energyWeight, span.empty() ? 0 : span.last - span.first + 1};
}

// --- The parts ----------------------------------------------------------------------

const QString& Results::category() const {
    return cached(Part::Category, category_, categoryInputs(),
                  [](const CategoryInputs& in) { return calc::bmiCategoryText(in.bmi); });
}

double Results::healthyLow() const {
    // Uses the height the range was last given for, not the person's, so the limits hold still
    // while a height is being retyped.
    return calc::healthyLow(project_.derived().rangeHeight);
}

double Results::healthyHigh() const {
    return calc::healthyHigh(project_.derived().rangeHeight);
}

const Results::Projected& Results::projected(const ProjectionInputs& inputs) const {
    return cached(Part::Projection, projection_, inputs, [this](const ProjectionInputs& in) {
        const calc::EnergyModel m = modelOf(in.person, in.needFactor);
        Projected out;
        if (in.dynamic) {
            calc::HallProjection hall = calc::hallTrajectory(m, in.person, in.height, in.diet);
            // Asked before the vectors are moved out of `hall`, which leaves them unspecified.
            out.stoppedEarly = hall.stoppedEarly();
            out.weights = std::move(hall.weights);
            out.fats = std::move(hall.fat);
            // Reads the last weight from out.weights, so it must follow the move above; the
            // trajectory has to hold at least the start weight.
            out.holdingIntake = calc::hallMaintenanceIntake(
                m, in.person, in.height, in.diet.startWeight, out.weights.back());
            out.plan = calc::dietPlan(m, in.diet, out.weights);
            // Row d is the body at the end of day d, w(d + 1).
            for (std::size_t d = 0; d < out.plan.size() && d + 1 < out.fats.size(); ++d) {
                out.plan[d].fat = out.fats[d + 1];
                out.plan[d].lean = out.plan[d].weight - out.plan[d].fat;
            }
        } else {
            out.weights = calc::trajectory(m, in.diet);
            // The simple model gives no holding intake; NaN marks that, where 0 would read as an
            // amount.
            out.holdingIntake = std::numeric_limits<double>::quiet_NaN();
            out.plan = calc::dietPlan(m, in.diet, out.weights);
        }
        // Counts computations, not reads: it moves only when a projection is actually made anew.
        ++projectionRevision_;
        return out;
    });
}

std::optional<double> Results::plannedWeight(const QDate& day) const {
    const QDate begin = project_.diet().begin;
    // Checked before projected() is called, so that a project without a date computes no
    // projection for this.
    if (!begin.isValid() || !day.isValid())
        return std::nullopt;
    return plannedOn(begin, projected(projectionInputs()).weights, day);
}

const QStringList& Results::hints() const {
    return cached(Part::Hints, hints_, hintsInputs(), [this](const HintsInputs& in) {
        const Projected& p = projected(in.projection);
        QStringList hints = calc::planWarnings(calc::planFacts(
            modelOf(in.projection.person, in.projection.needFactor), in.projection.diet, p.weights,
            in.basal, in.projection.person.female, in.height));
        if (p.stoppedEarly)
            hints << QCoreApplication::translate(
                         "Warnings", "Das dynamische Modell verlässt nach Tag %1 seinen "
                                     "gültigen Bereich; die Vorausberechnung endet dort.")
                         .arg(qMax(0, int(p.weights.size()) - 2));
        return hints;
    });
}

const diary::TrendSeries& Results::trendOf(const TrendInputs& inputs) const {
    return cached(Part::Trend, trend_, inputs, [](const TrendInputs& in) {
        return diary::TrendSeries::compute(*in.diary.grid);
    });
}

const diary::TrendSeries& Results::trend() const {
    return trendOf(trendInputs());
}

diary::DiarySpan Results::shownSpan() const {
    const View& v = project_.view();
    return diary::DiarySpan::ofChart(v.spanStart, v.shownDays);
}

const std::optional<diary::TrendStats>& Results::trendStats() const {
    return cached(Part::TrendStats, stats_, trendStatsInputs(), [this](const TrendStatsInputs& in) {
        // The trend is asked for with this part's own diary input, so the grid and the trend
        // belong to the same revision.
        return diary::trendStats(*in.diary.grid, trendOf(TrendInputs{in.diary}),
                                 spanOf(in.spanFirst, in.spanLast),
                                 diary::NeedRange{in.needLow, in.needHigh}, in.goal, in.formula);
    });
}

const diary::NeedEstimate& Results::measuredNeed() const {
    return cached(Part::MeasuredNeed, measuredNeed_, measuredNeedInputs(),
                  [this](const MeasuredNeedInputs& in) {
                      return diary::measureNeed(*in.diary.grid, trendOf(TrendInputs{in.diary}),
                                                diary::NeedRange{in.needLow, in.needHigh},
                                                in.formula);
                  });
}

const std::optional<PlanAgainstTrend>& Results::planAgainstTrend() const {
    return cached(
        Part::PlanAgainstTrend, planAgainstTrend_, planAgainstTrendInputs(),
        [this](const PlanAgainstTrendInputs& in) -> std::optional<PlanAgainstTrend> {
            if (!in.begin.isValid())
                return std::nullopt;
            const diary::TrendSeries& trend = trendOf(TrendInputs{in.diary});
            const std::optional<long long> day = trend.lastWeightDay(in.spanFirst, in.spanLast);
            const long long first = diary::dayNumber(in.begin);
            // No plan before its first morning.
            if (!day || *day < first)
                return std::nullopt;
            const std::vector<double>& weights = projected(in.projection).weights;
            auto planned = [&](long long d) {
                // The dereference relies on days from `first` on, where plannedOn() has a value.
                // The check above ensures that for *day, and the maximum below for `from`.
                return *plannedOn(in.begin, weights, diary::dateOfDay(d));
            };
            // Like with like: the plan smoothed as the weighings are, from the
            // first morning both have.
            const long long from = std::max(first, trend.firstDay());
            PlanAgainstTrend out;
            out.date = diary::dateOfDay(*day);
            out.trend = trend.at(*day);
            out.planned = planned(*day);
            out.smoothed = diary::smoothedPlan(from, *day, planned);
            out.smoothedFrom = diary::dateOfDay(from);
            return out;
        });
}

const diary::SpanSeries& Results::spanSeries() const {
    return cached(Part::SpanSeries, series_, spanSeriesInputs(), [](const SpanSeriesInputs& in) {
        return diary::readSpan(*in.diary.grid, spanOf(in.spanFirst, in.spanLast), in.kind);
    });
}

const std::vector<double>& Results::planOverSpan() const {
    return cached(Part::PlanOverSpan, planOverSpan_, planOverSpanInputs(),
                  [this](const PlanOverSpanInputs& in) {
                      std::vector<double> out;
                      const diary::DiarySpan span = spanOf(in.spanFirst, in.spanLast);
                      if (!in.begin.isValid() || span.empty())
                          return out;
                      const Projected& p = projected(in.projection);
                      out.reserve(std::size_t(span.last - span.first + 1));
                      const QDate first = diary::dateOfDay(span.first);
                      // One entry for each day of the span, so index i is always the day
                      // span.first + i. Mornings before the diet hold NaN instead of being left
                      // out, which would shift the later ones.
                      for (long long d = span.first; d <= span.last; ++d)
                          out.push_back(
                              plannedOn(in.begin, p.weights, first.addDays(d - span.first))
                                  .value_or(std::numeric_limits<double>::quiet_NaN()));
                      return out;
                  });
}

const FatOverSpan& Results::fatOverSpan() const {
    return cached(Part::FatOverSpan, fatOverSpan_, fatOverSpanInputs(),
                  [this](const FatOverSpanInputs& in) {
                      FatOverSpan out;
                      const diary::DiarySpan span = spanOf(in.spanFirst, in.spanLast);
                      if (span.empty() || !in.diary.grid || !in.fat)
                          return out;
                      constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
                      const std::size_t days = std::size_t(span.last - span.first + 1);
                      const diary::SpanSeries weights =
                          diary::readSpan(*in.diary.grid, span, diary::DayValue::Weight);
                      out.measured.assign(days, kNone);
                      const QDate first = diary::dateOfDay(span.first);
                      for (std::size_t i = 0; i < days; ++i) {
                          const double w = weights.at(static_cast<long long>(i));
                          const QDate day = first.addDays(qint64(i));
                          // A day without a usable weight stays NaN: the percentage alone gives no
                          // mass. The comparison also catches a weight that is NaN.
                          if (!(w > 0) || !diary::DiaryGrid::hasCell(day))
                              continue;
                          const auto it = in.fat->find(diary::DiaryGrid::index(day));
                          // Percent of that day's weight becomes kilograms: 80 kg at 25 percent
                          // gives 20 kg.
                          if (it != in.fat->end() && it->second > 0)
                              out.measured[i] = w * it->second / 100;
                      }
                      // The measured series is complete by now and is returned without a plan.
                      // Leaving before projected() also avoids computing a projection that has no
                      // fat.
                      if (!in.begin.isValid())
                          return out;
                      // The plan's fat on each morning, by the weights' rule.
                      const std::vector<double>& fats = projected(in.projection).fats;
                      if (fats.empty())
                          return out;
                      out.planned.reserve(days);
                      // The fats share the weights' indexing, so plannedOn() serves both: NaN
                      // before the diet, the last fat mass after its end.
                      for (std::size_t i = 0; i < days; ++i)
                          out.planned.push_back(
                              plannedOn(in.begin, fats, first.addDays(qint64(i))).value_or(kNone));
                      return out;
                  });
}

IntakeOverSpan Results::intakeOverSpan() const {
    return cached(Part::IntakeOverSpan, intakeOverSpan_, intakeOverSpanInputs(),
                  [](const IntakeOverSpanInputs& in) {
                      const calc::EnergyModel m = modelOf(in.person, in.needFactor);
                      // Only the fixed intake matters in this diet; the weight is handed to each
                      // step separately, so its start weight and length stay unset.
                      calc::Diet seed;
                      seed.fixedIntake = true;
                      seed.intake = in.intake;
                      IntakeOverSpan out{in.startWeight, in.startWeight};
                      // Each step starts from the weight the one before it ended with, so the need
                      // follows the changing weight over the span.
                      for (long long i = 0; i < in.days; ++i)
                          out.end = calc::dailyStep(m, seed, out.end);
                      return out;
                  });
}

} // namespace welmora::project

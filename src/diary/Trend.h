#pragma once

#include "calc/Energy.h"

#include <QDate>
#include <QString>

#include <limits>
#include <optional>
#include <vector>

// The diary's weight trend and what it says about the user: a smoothed weight
// that damps the day-to-day noise of the scale, its weekly rate, the energy
// need the diary itself implies, and when the trend reaches the weight after
// the diet. All of it is computed over the whole diary, never over the span the
// chart happens to show; the span only picks the day the statistics are for.
namespace welmora::diary {

class DiaryGrid;

// Day numbers count calendar days from 1 January 1950 (day 0) on; the diary's
// last day, 31 December 2150, is day kDiaryDays - 1. Days outside the diary
// have numbers too (negative or from kDiaryDays on); nothing is stored there.
inline constexpr int kDiaryDays = 73414;
// The number an invalid date gets: far enough out that a chart adding its day
// offsets to it stays outside the diary without overflowing.
inline constexpr long long kNoDay = std::numeric_limits<long long>::min() / 2;

long long dayNumber(const QDate& date);
QDate dateOfDay(long long day);

// The share of the way to the day's weight the trend moves each day.
inline constexpr double kTrendSmoothing = 0.1;

// A day "has a weight" when its weight is non-zero and finite, "has calories"
// likewise; the rest of the program treats other values as not entered.
bool isEntered(double value);

// A weighing is left out of the trend when it lies further from the median of
// the weighings around it (up to kNeighbours on each side, none more than
// kNeighbourDays away) than a body changes between two mornings: more than
// kMorningChangeKg or kMorningChangeShare of that median, whichever is more,
// plus kDriftKgPerDay for each day the neighbours' mean day lies off the
// weighing's own (at the diary's ends they are all on one side, and a falling
// weight is lower after than before). A weighing with fewer than
// kLeastNeighbours such neighbours is judged against the median of the whole
// diary instead and left out only when it is more than kSlipRatio times it or
// less than its kSlipRatio-th part: a slipped comma, never a body. A weight at
// or below zero is always left out.
inline constexpr int kNeighbours = 7;
inline constexpr int kNeighbourDays = 21;
inline constexpr int kLeastNeighbours = 3;
inline constexpr double kMorningChangeKg = 2.5;
inline constexpr double kMorningChangeShare = 0.03;
inline constexpr double kDriftKgPerDay = 0.25;
inline constexpr double kSlipRatio = 2;

// The trend of the diary's weights, one value per calendar day from the first
// to the last weighing it takes. It starts at the first weight; each following
// day it moves kTrendSmoothing of the way to that day's weight, where a day
// without one (or with a weighing left out) takes the weight interpolated
// linearly between the weighings around it.
class TrendSeries {
public:
    // Walks the whole diary once; keeps only the days from the first weight
    // to the last.
    static TrendSeries compute(const DiaryGrid& grid);

    // The days whose weighing is left out, ascending.
    const std::vector<long long>& leftOut() const { return leftOut_; }
    bool isLeftOut(long long day) const;
    int leftOutWithin(long long first, long long last) const;
    // The days of the weighings the trend takes, ascending.
    const std::vector<int>& weightDays() const { return weightDays_; }

    bool empty() const { return first_ > last_; }
    // The first and last day with a trend; only meaningful when !empty().
    long long firstDay() const { return first_; }
    long long lastDay() const { return last_; }

    bool has(long long day) const { return day >= first_ && day <= last_; }
    // The trend of a day; only meaningful when has(day).
    double at(long long day) const { return values_[std::size_t(day - first_)]; }

    bool has(const QDate& date) const { return has(dayNumber(date)); }
    double at(const QDate& date) const { return at(dayNumber(date)); }

    // The last day with an entered weight within first..last, if any.
    std::optional<long long> lastWeightDay(long long first, long long last) const;

private:
    long long first_ = 0;
    long long last_ = -1;
    std::vector<double> values_;  // from the first day with a trend to the last
    std::vector<int> weightDays_; // the days with a weight it takes, ascending
    std::vector<long long> leftOut_;
};

// A plan's weights smoothed as the trend smooths the weighings, so that the
// trend is compared with a number that lags as it does: from the day `from`
// on, where it is the plan's weight, each following day it moves
// kTrendSmoothing of the way to that day's planned weight. planned(d) is the
// plan's weight on the morning of day d for every d in from..to.
template <typename Planned> double smoothedPlan(long long from, long long to, Planned&& planned) {
    double s = planned(from);
    for (long long d = from + 1; d <= to; ++d)
        s += kTrendSmoothing * (planned(d) - s);
    return s;
}

// The span of the diary chart: the day numbers first..last. It starts at the
// date picker's date and covers the day offsets 0..D, D the days field's
// value truncated (and bounded as the chart bounds it). An invalid date or a
// days field that is not a number give an empty span (first > last).
struct DiarySpan {
    long long first = 0;
    long long last = -1;

    static DiarySpan ofChart(const QDate& start, double daysField);
    bool empty() const { return first > last; }
};

// The computed need range of the energy tab (KalorienEd to Kalorien2Ed).
struct NeedRange {
    double low = 0;
    double high = 0;
};

enum class NeedComparison { Below, Inside, Above };

enum class GoalOutlook {
    NoRate,    // no weekly rate, so nothing to say about the goal
    Reaches,   // the trend moves toward the goal: goalDate is when it gets there
    MovesAway, // the trend stays level or moves away from the goal
    OutOfReach // toward the goal, but not before the diary's last day
};

// The window of days the rate and the real need are taken over, ending with
// the trend's day (for the need: the diary's last day with a weight and
// calories); and the least numbers of days they need.
inline constexpr int kRateWindowDays = 28;
inline constexpr int kMinRateDays = 7;
inline constexpr int kMinNeedDays = 14;

// A measured need a body cannot have: below its basal rate times
// kLeastNeedOfBasal, or above kMostNeedOfFormula times the formula's need.
inline constexpr double kLeastNeedOfBasal = 1.0;
inline constexpr double kMostNeedOfFormula = 3.0;

// The last goal date there is: the diary's last day.
QDate lastGoalDate();

enum class NeedVerdict {
    TooFew,    // fewer than kMinNeedDays days with both, or no rate over them
    Measured,  // realNeed holds the estimate
    BelowBasal, // the entries give less than the basal rate
    AboveFormula // the entries give more than kMostNeedOfFormula times the formula
};

// The need the diary measured: over the kRateWindowDays days up to the
// diary's last day with a weighing the trend takes and calories (from..to),
// whatever span the chart shows.
struct NeedEstimate {
    QDate from;
    QDate to;                           // invalid: no day has both
    int bothDays = 0;                   // days of the window with a weighing and calories
    int calorieDays = 0;                // days of the window with calories
    std::optional<double> slope;        // kg per day of the trend over the window
    std::optional<double> meanCalories; // kcal, over the calorie days
    NeedVerdict verdict = NeedVerdict::TooFew;
    std::optional<double> realNeed;     // kcal per day; only for NeedVerdict::Measured
    double trend = 0;                   // the trend's weight on `to`
    double bound = 0; // the basal rate or three times the formula's need it lies beyond
    std::optional<NeedComparison> comparison; // with the whole kcal of realNeed
};

// formula is the energy model of the person without the diary's correction:
// its basal rate and need bound the measured need (factor 0: no bounds, only
// a need above zero). trend must be TrendSeries::compute(grid).
NeedEstimate measureNeed(const DiaryGrid& grid, const TrendSeries& trend, const NeedRange& need,
                         const calc::EnergyModel& formula = {});

struct TrendStats {
    long long day = 0; // the last weighing inside the span that the trend takes
    QDate date;        // the same day as a date
    double trend = 0;  // kg
    int leftOut = 0;   // weighings inside the span left out of the trend

    int trendDays = 0;                 // days of the window that have a trend
    std::optional<double> slopePerDay; // kg per day, least squares over the trend days
    std::optional<double> weeklyRate;  // kg per week

    NeedEstimate need;

    // The goal from the diary's latest weighing the trend takes, whatever the span.
    double goalWeight = 0;
    QDate goalFrom;       // that weighing's day
    double goalTrend = 0; // the trend there
    GoalOutlook goal = GoalOutlook::NoRate;
    QDate goalDate; // valid only for GoalOutlook::Reaches, goalFrom..lastGoalDate()
};

// The statistics for a span of the chart, or nothing when no weight the trend
// takes is entered inside the span; the need as measureNeed gives it.
std::optional<TrendStats> trendStats(const DiaryGrid& grid, const TrendSeries& trend,
                                     const DiarySpan& span, const NeedRange& need,
                                     double goalWeight, const calc::EnergyModel& formula = {});

// The statistics line under the diary chart, e.g. "Trend: 76,40 Kg · −0,45 Kg
// pro Woche · tatsächlicher Bedarf ≈ 2480 kcal (im berechneten Bereich) · Ziel
// 77,00 Kg am 03.02.2027".
QString trendText(const TrendStats& stats);
// The measured need alone, as the line says it: "tatsächlicher Bedarf ≈ …";
// the window is named when it does not end on `shownDay`.
QString needText(const NeedEstimate& need, const QDate& shownDay = {});
// The line when the span holds no weight.
QString noTrendText();

} // namespace welmora::diary

#pragma once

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

// The trend of the diary's weights, one value per calendar day from the first
// to the last day with a weight. It starts at the first weight; each following
// day it moves kTrendSmoothing of the way to that day's weight, where a day
// without one takes the weight interpolated linearly between the entered days
// around it.
class TrendSeries {
public:
    // Walks the whole diary once; keeps only the days from the first weight
    // to the last.
    static TrendSeries compute(const DiaryGrid& grid);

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
    std::vector<int> weightDays_; // the days with a weight, ascending
};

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
    OutOfReach // toward the goal, but slower than the longest diet the
               // projection simulates
};

// The window of days the rate and the real need are taken over, ending with
// the trend's day; and the least numbers of days they need.
inline constexpr int kRateWindowDays = 28;
inline constexpr int kMinRateDays = 7;
inline constexpr int kMinNeedDays = 14;

struct TrendStats {
    long long day = 0; // the last day with a weight inside the span
    QDate date;        // the same day as a date
    double trend = 0;  // kg

    int trendDays = 0;                            // days of the window that have a trend
    int bothDays = 0;                             // days of the window with a weight and calories
    int calorieDays = 0;                          // days of the window with calories
    std::optional<double> slopePerDay;            // kg per day, least squares over the trend days
    std::optional<double> weeklyRate;             // kg per week
    std::optional<double> meanCalories;           // kcal, over the calorie days
    std::optional<double> realNeed;               // kcal per day
    std::optional<NeedComparison> needComparison; // with the whole kcal of realNeed

    double goalWeight = 0;
    GoalOutlook goal = GoalOutlook::NoRate;
    QDate goalDate; // valid only for GoalOutlook::Reaches
};

// The statistics for a span of the chart, or nothing when no weight is entered
// inside the span. trend must be TrendSeries::compute(grid).
std::optional<TrendStats> trendStats(const DiaryGrid& grid, const TrendSeries& trend,
                                     const DiarySpan& span, const NeedRange& need,
                                     double goalWeight);

// The statistics line under the diary chart, e.g. "Trend: 76,40 Kg · −0,45 Kg
// pro Woche · tatsächlicher Bedarf ≈ 2480 kcal (im berechneten Bereich) · Ziel
// 77,00 Kg am 03.02.2027".
QString trendText(const TrendStats& stats);
// The line when the span holds no weight.
QString noTrendText();

} // namespace welmora::diary

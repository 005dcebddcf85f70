#include "diary/Trend.h"

#include "text/Format.h"
#include "calc/Energy.h"
#include "calc/Projection.h"
#include "diary/DiaryGrid.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace welmora::diary {
namespace {

// The Julian day of 1 January 1950.
constexpr long long kDayZeroJulian = 2433283;

// isEntered, inlined into the walks over every day of the diary.
inline bool entered(double value) {
    return value != 0 && std::isfinite(value);
}

} // namespace

long long dayNumber(const QDate& date) {
    if (!date.isValid())
        return kNoDay;
    return date.toJulianDay() - kDayZeroJulian;
}

QDate dateOfDay(long long day) {
    return QDate::fromJulianDay(kDayZeroJulian + day);
}

bool isEntered(double value) {
    return entered(value);
}

namespace {

double medianOf(std::vector<double>& v) {
    const std::size_t mid = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(mid), v.end());
    const double upper = v[mid];
    if (v.size() % 2 == 1)
        return upper;
    return (*std::max_element(v.begin(), v.begin() + std::ptrdiff_t(mid)) + upper) / 2;
}

// Which weighings a body cannot have made (see kNeighbours): true for those
// left out.
std::vector<bool> judgeWeighings(const std::vector<int>& days, const std::vector<double>& weights) {
    const std::size_t n = days.size();
    std::vector<bool> out(n, false);
    std::vector<double> all;
    for (double w : weights)
        if (w > 0)
            all.push_back(w);
    const double diaryMedian = all.empty() ? 0 : medianOf(all);
    std::vector<double> around;
    for (std::size_t i = 0; i < n; ++i) {
        around.clear();
        double offsets = 0;
        for (std::size_t k = 1; k <= std::size_t(kNeighbours) && k <= i; ++k) {
            if (days[i] - days[i - k] > kNeighbourDays)
                break;
            around.push_back(weights[i - k]);
            offsets += days[i - k] - days[i];
        }
        for (std::size_t k = 1; k <= std::size_t(kNeighbours) && i + k < n; ++k) {
            if (days[i + k] - days[i] > kNeighbourDays)
                break;
            around.push_back(weights[i + k]);
            offsets += days[i + k] - days[i];
        }
        const double w = weights[i];
        if (!(w > 0)) {
            out[i] = true; // no body weighs nothing or less
            continue;
        }
        if (around.size() < std::size_t(kLeastNeighbours)) {
            out[i] = w > diaryMedian * kSlipRatio || w < diaryMedian / kSlipRatio;
            continue;
        }
        const double drift = std::abs(offsets / double(around.size()));
        const double reference = medianOf(around);
        const double allowed = std::max(kMorningChangeKg, kMorningChangeShare * reference) +
                               kDriftKgPerDay * drift;
        out[i] = std::abs(w - reference) > allowed;
    }
    return out;
}

} // namespace

TrendSeries TrendSeries::compute(const DiaryGrid& grid) {
    TrendSeries s;
    if (grid.pristine())
        return s;
    // The days with a weight. The cells are in date order, 31 to a month:
    // the cells of dates that do not exist (31 April) are skipped, and only
    // a cell with a weight costs more than a comparison.
    std::vector<int> enteredDays;
    std::vector<double> all;
    const DiaryDay* cells = &grid.at(0);
    for (int i = 0; i < DiaryGrid::kCells; ++i) {
        const double w = cells[i].weight;
        if (!entered(w))
            continue;
        const int year = DiaryGrid::kFirstYear + i / (12 * 31);
        const int month = i / 31 % 12 + 1;
        const int day = i % 31 + 1;
        if (day > CalendarWalk::daysInMonth(year, month))
            continue;
        enteredDays.push_back(int(dayNumber(QDate(year, month, day))));
        all.push_back(w);
    }
    if (enteredDays.empty())
        return s;
    // A slipped comma or a weighing no body can have made moves nothing.
    const std::vector<bool> out = judgeWeighings(enteredDays, all);
    std::vector<double> weights;
    for (std::size_t k = 0; k < enteredDays.size(); ++k) {
        if (out[k]) {
            s.leftOut_.push_back(enteredDays[k]);
            continue;
        }
        s.weightDays_.push_back(enteredDays[k]);
        weights.push_back(all[k]);
    }
    if (s.weightDays_.empty())
        return s;

    // The values from the first to the last day with a weight: first the
    // entered weights at their days, which the trend then overwrites in
    // place, reading each entered weight just before its day is overwritten.
    s.first_ = s.weightDays_.front();
    s.last_ = s.weightDays_.back();
    s.values_.assign(std::size_t(s.last_ - s.first_ + 1), 0.0);
    for (std::size_t k = 0; k < weights.size(); ++k)
        s.values_[std::size_t(s.weightDays_[k] - s.first_)] = weights[k];
    double trend = weights.front();
    double before = trend; // the weight of the previous entered day
    for (std::size_t k = 1; k < s.weightDays_.size(); ++k) {
        const int p = s.weightDays_[k - 1];
        const int n = s.weightDays_[k];
        const double after = weights[k];
        const double gap = n - p;
        for (int d = p + 1; d <= n; ++d) {
            const double w = d == n ? after : before + (after - before) * (d - p) / gap;
            trend += kTrendSmoothing * (w - trend);
            s.values_[std::size_t(d - s.first_)] = trend;
        }
        before = after;
    }
    return s;
}

bool TrendSeries::isLeftOut(long long day) const {
    return std::binary_search(leftOut_.begin(), leftOut_.end(), day);
}

int TrendSeries::leftOutWithin(long long first, long long last) const {
    if (last < first)
        return 0;
    return int(std::upper_bound(leftOut_.begin(), leftOut_.end(), last) -
               std::lower_bound(leftOut_.begin(), leftOut_.end(), first));
}

std::optional<long long> TrendSeries::lastWeightDay(long long first, long long last) const {
    if (weightDays_.empty() || last < first || last < 0 || first >= kDiaryDays)
        return std::nullopt;
    const int bound = int(std::min<long long>(last, kDiaryDays - 1));
    auto it = std::upper_bound(weightDays_.begin(), weightDays_.end(), bound);
    if (it == weightDays_.begin())
        return std::nullopt;
    --it;
    if (*it < first)
        return std::nullopt;
    return *it;
}

DiarySpan DiarySpan::ofChart(const QDate& start, double daysField) {
    // The same last day number as the diary chart's, which draws at most as
    // many days as a projection simulates.
    if (!start.isValid() || !std::isfinite(daysField))
        return {};
    const long long lastOffset = static_cast<long long>(
        std::clamp(std::trunc(daysField), -1.0, double(calc::kMaxProjectionDays)));
    const long long first = dayNumber(start);
    return {first, first + lastOffset};
}

QDate lastGoalDate() {
    return QDate(DiaryGrid::kLastYear, 12, 31);
}

namespace {

// The least-squares slope of the trend, kg per day, over the window of
// kRateWindowDays ending with `day` (the days of it that have a trend, which
// are consecutive); none with fewer than kMinRateDays of them.
std::optional<double> slopeUpTo(const TrendSeries& trend, long long day, int* days) {
    const long long from = std::max({0LL, day - (kRateWindowDays - 1), trend.firstDay()});
    const int count = int(day - from + 1);
    if (days)
        *days = count;
    if (count < kMinRateDays)
        return std::nullopt;
    const double n = count;
    const double meanX = (n - 1) / 2;
    double meanY = 0;
    for (long long d = from; d <= day; ++d)
        meanY += trend.at(d);
    meanY /= n;
    double sxy = 0;
    double sxx = 0;
    for (long long d = from; d <= day; ++d) {
        const double x = double(d - from) - meanX;
        sxy += x * (trend.at(d) - meanY);
        sxx += x * x;
    }
    return sxy / sxx;
}

// The diary's last day with a weighing the trend takes and calories.
std::optional<long long> lastDayWithBoth(const DiaryGrid& grid, const TrendSeries& trend) {
    const std::vector<int>& days = trend.weightDays();
    for (auto it = days.rbegin(); it != days.rend(); ++it)
        if (entered(grid.at(DiaryGrid::index(dateOfDay(*it))).calories))
            return *it;
    return std::nullopt;
}

} // namespace

NeedEstimate measureNeed(const DiaryGrid& grid, const TrendSeries& trend, const NeedRange& need,
                         const calc::EnergyModel& formula) {
    NeedEstimate s;
    const std::optional<long long> to = lastDayWithBoth(grid, trend);
    if (!to)
        return s;
    const long long from = std::max(0LL, *to - (kRateWindowDays - 1));
    s.from = dateOfDay(from);
    s.to = dateOfDay(*to);
    s.trend = trend.at(*to);
    CalendarWalk cell(s.from);
    double calories = 0;
    for (long long d = from; d <= *to; ++d, cell.next()) {
        const DiaryDay& day = grid.at(cell.index());
        if (!entered(day.calories))
            continue;
        calories += day.calories;
        ++s.calorieDays;
        // A weighing left out is no weighing.
        if (trend.has(d) && entered(day.weight) && !trend.isLeftOut(d))
            ++s.bothDays;
    }
    if (s.calorieDays > 0)
        s.meanCalories = calories / s.calorieDays;
    s.slope = slopeUpTo(trend, *to, nullptr);
    if (s.bothDays < kMinNeedDays || !s.slope || !s.meanCalories)
        return s;
    // What was eaten, plus the energy the body drew from (or stored in) its
    // own weight.
    const double realNeed = *s.meanCalories - *s.slope * calc::kKcalPerKg;
    if (!std::isfinite(realNeed))
        return s;
    if (formula.factor > 0) {
        const double basal = formula.basal(s.trend) * kLeastNeedOfBasal;
        const double most = formula.need(s.trend) * kMostNeedOfFormula;
        if (realNeed < basal) {
            s.verdict = NeedVerdict::BelowBasal;
            s.bound = basal;
            return s;
        }
        if (realNeed > most) {
            s.verdict = NeedVerdict::AboveFormula;
            s.bound = most;
            return s;
        }
    } else if (!(realNeed > 0)) {
        s.verdict = NeedVerdict::BelowBasal;
        return s;
    }
    s.verdict = NeedVerdict::Measured;
    s.realNeed = realNeed;
    const double lo = std::min(need.low, need.high);
    const double hi = std::max(need.low, need.high);
    // Compared as shown, in whole kcal, so that the words never contradict
    // the numbers beside them.
    const double shown = std::round(realNeed);
    if (std::isfinite(lo) && std::isfinite(hi))
        s.comparison = shown < lo   ? NeedComparison::Below
                           : shown > hi ? NeedComparison::Above
                                        : NeedComparison::Inside;
    return s;
}

namespace {

void lookAtTheGoal(TrendStats& s, const TrendSeries& trend, double goalWeight) {
    s.goalWeight = goalWeight;
    const long long latest = trend.lastDay();
    s.goalFrom = dateOfDay(latest);
    s.goalTrend = trend.at(latest);
    const std::optional<double> slope = slopeUpTo(trend, latest, nullptr);
    if (!slope || !std::isfinite(goalWeight))
        return;
    const double toGo = goalWeight - s.goalTrend;
    if (toGo == 0) {
        s.goal = GoalOutlook::Reaches;
        s.goalDate = s.goalFrom;
        return;
    }
    if (*slope == 0 || (toGo > 0) != (*slope > 0)) {
        s.goal = GoalOutlook::MovesAway;
        return;
    }
    // A millionth of a day of rounding noise in the slope must not add a
    // whole day; no date after the diary's last.
    const double days = std::ceil(toGo / *slope - 1e-6);
    const double left = double(dayNumber(lastGoalDate()) - latest);
    if (!(days <= left)) {
        s.goal = GoalOutlook::OutOfReach;
        return;
    }
    s.goal = GoalOutlook::Reaches;
    s.goalDate = s.goalFrom.addDays(static_cast<long long>(std::max(0.0, days)));
}

} // namespace

std::optional<TrendStats> trendStats(const DiaryGrid& grid, const TrendSeries& trend,
                                     const DiarySpan& span, const NeedRange& need,
                                     double goalWeight, const calc::EnergyModel& formula) {
    const std::optional<long long> t = trend.lastWeightDay(span.first, span.last);
    if (!t)
        return std::nullopt;
    TrendStats s;
    s.day = *t;
    s.date = dateOfDay(s.day);
    s.trend = trend.at(s.day);
    s.leftOut = trend.leftOutWithin(span.first, span.last);
    s.slopePerDay = slopeUpTo(trend, s.day, &s.trendDays);
    if (s.slopePerDay)
        s.weeklyRate = *s.slopePerDay * 7;
    s.need = measureNeed(grid, trend, need, formula);
    lookAtTheGoal(s, trend, goalWeight);
    return s;
}

namespace {

// A rate with its sign always shown: "−0,45", "+0,20", "±0,00".
QString signedFixed(double value, int decimals) {
    const QString digits = fmt::fixed(std::abs(value), decimals);
    const bool zero = std::none_of(digits.begin(), digits.end(),
                                   [](QChar c) { return c.isDigit() && c != u'0'; });
    if (zero)
        return QStringLiteral("±") + digits;
    return (value < 0 ? QStringLiteral("−") : QStringLiteral("+")) + digits;
}

QString kg(double value) {
    return QCoreApplication::translate("Trend", "%1 Kg").arg(fmt::fixed(value, 2));
}

} // namespace

QString needText(const NeedEstimate& s, const QDate& shownDay) {
    switch (s.verdict) {
    case NeedVerdict::TooFew:
        return QCoreApplication::translate(
                   "Trend", "tatsächlicher Bedarf: zu wenige Einträge: %1 von %2 Tagen mit "
                            "Gewicht und Kalorien")
            .arg(fmt::integer(s.bothDays), fmt::integer(kMinNeedDays));
    case NeedVerdict::BelowBasal:
    case NeedVerdict::AboveFormula: {
        // Why they disagree: what was eaten and how the weight moved, and the
        // bound the need this gives lies beyond.
        const QString rate = s.slope ? signedFixed(*s.slope * 7, 2) : QString();
        const QString kcal = fmt::fixed(s.meanCalories.value_or(0), 0);
        if (s.bound <= 0)
            return QCoreApplication::translate(
                       "Trend", "tatsächlicher Bedarf: Einträge widersprüchlich (%1 Kg pro "
                                "Woche bei %2 kcal am Tag)")
                .arg(rate, kcal);
        return (s.verdict == NeedVerdict::BelowBasal
                    ? QCoreApplication::translate(
                          "Trend", "tatsächlicher Bedarf: Einträge widersprüchlich (%1 Kg pro "
                                   "Woche bei %2 kcal am Tag ergäben weniger als den "
                                   "Grundumsatz von %3 kcal)")
                    : QCoreApplication::translate(
                          "Trend", "tatsächlicher Bedarf: Einträge widersprüchlich (%1 Kg pro "
                                   "Woche bei %2 kcal am Tag ergäben mehr als %3 kcal, das "
                                   "Dreifache des berechneten Bedarfs)"))
            .arg(rate, kcal, fmt::fixed(s.bound, 0));
    }
    case NeedVerdict::Measured:
        break;
    }
    const char* need = QT_TRANSLATE_NOOP("Trend", "tatsächlicher Bedarf ≈ %1 kcal");
    if (s.comparison) {
        switch (*s.comparison) {
        case NeedComparison::Below:
            need = QT_TRANSLATE_NOOP(
                "Trend", "tatsächlicher Bedarf ≈ %1 kcal (unter dem berechneten Bereich)");
            break;
        case NeedComparison::Inside:
            need = QT_TRANSLATE_NOOP("Trend",
                                     "tatsächlicher Bedarf ≈ %1 kcal (im berechneten Bereich)");
            break;
        case NeedComparison::Above:
            need = QT_TRANSLATE_NOOP(
                "Trend", "tatsächlicher Bedarf ≈ %1 kcal (über dem berechneten Bereich)");
            break;
        }
    }
    QString text = QCoreApplication::translate("Trend", need).arg(fmt::fixed(s.realNeed.value_or(0), 0));
    // The window it was measured over, when it is not the trend's own.
    if (s.to.isValid() && s.to != shownDay)
        text += QCoreApplication::translate("Trend", " in den 4 Wochen bis %1")
                    .arg(fmt::date(s.to));
    return text;
}

QString trendText(const TrendStats& s) {
    QStringList parts;
    parts << QCoreApplication::translate("Trend", "Trend: %1").arg(kg(s.trend));
    if (s.weeklyRate)
        parts << QCoreApplication::translate("Trend", "%1 Kg pro Woche")
                     .arg(signedFixed(*s.weeklyRate, 2));
    parts << needText(s.need, s.date);
    // The goal is looked at from the latest weighing; said so when that is
    // not the trend's day of the span.
    const QString from = s.goalFrom.isValid() && s.goalFrom != s.date
                             ? QCoreApplication::translate("Trend", " (nach dem Trend am %1)")
                                   .arg(fmt::date(s.goalFrom))
                             : QString();
    switch (s.goal) {
    case GoalOutlook::NoRate:
        break;
    case GoalOutlook::Reaches:
        parts << QCoreApplication::translate("Trend", "Ziel %1 am %2")
                         .arg(kg(s.goalWeight), fmt::date(s.goalDate)) +
                     from;
        break;
    case GoalOutlook::MovesAway:
        parts << QCoreApplication::translate("Trend", "Trend entfernt sich vom Ziel %1")
                         .arg(kg(s.goalWeight)) +
                     from;
        break;
    case GoalOutlook::OutOfReach:
        parts << QCoreApplication::translate("Trend", "Ziel %1 nicht vor Ende %2 erreichbar")
                         .arg(kg(s.goalWeight), QString::number(lastGoalDate().year())) +
                     from;
        break;
    }
    if (s.leftOut == 1)
        parts << QCoreApplication::translate("Trend", "1 Wert nicht berücksichtigt");
    else if (s.leftOut > 1)
        parts << QCoreApplication::translate("Trend", "%1 Werte nicht berücksichtigt")
                     .arg(fmt::integer(s.leftOut));
    return parts.join(QStringLiteral(" · "));
}

QString noTrendText() {
    return QCoreApplication::translate("Trend", "Trend: kein Gewicht im gezeigten Zeitraum");
}

} // namespace welmora::diary

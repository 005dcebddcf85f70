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

TrendSeries TrendSeries::compute(const DiaryGrid& grid) {
    TrendSeries s;
    if (grid.pristine())
        return s;
    // The days with a weight. The cells are in date order, 31 to a month:
    // the cells of dates that do not exist (31 April) are skipped, and only
    // a cell with a weight costs more than a comparison.
    std::vector<double> weights;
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
        s.weightDays_.push_back(int(dayNumber(QDate(year, month, day))));
        weights.push_back(w);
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

std::optional<TrendStats> trendStats(const DiaryGrid& grid, const TrendSeries& trend,
                                     const DiarySpan& span, const NeedRange& need,
                                     double goalWeight) {
    const std::optional<long long> t = trend.lastWeightDay(span.first, span.last);
    if (!t)
        return std::nullopt;
    TrendStats s;
    s.day = *t;
    s.date = dateOfDay(s.day);
    s.trend = trend.at(s.day);
    s.goalWeight = goalWeight;

    const long long from = std::max(0LL, s.day - (kRateWindowDays - 1));

    // Least-squares slope of the trend over the window's days with a trend;
    // those are consecutive and end with the trend's day.
    const long long trendFrom = std::max(from, trend.firstDay());
    s.trendDays = int(s.day - trendFrom + 1);
    if (s.trendDays >= kMinRateDays) {
        const double n = s.trendDays;
        const double meanX = (n - 1) / 2;
        double meanY = 0;
        for (long long d = trendFrom; d <= s.day; ++d)
            meanY += trend.at(d);
        meanY /= n;
        double sxy = 0;
        double sxx = 0;
        for (long long d = trendFrom; d <= s.day; ++d) {
            const double x = double(d - trendFrom) - meanX;
            sxy += x * (trend.at(d) - meanY);
            sxx += x * x;
        }
        s.slopePerDay = sxy / sxx;
        s.weeklyRate = *s.slopePerDay * 7;
    }

    CalendarWalk cell(dateOfDay(from));
    double calories = 0;
    for (long long d = from; d <= s.day; ++d, cell.next()) {
        const DiaryDay& day = grid.at(cell.index());
        if (!isEntered(day.calories))
            continue;
        calories += day.calories;
        ++s.calorieDays;
        if (isEntered(day.weight))
            ++s.bothDays;
    }
    if (s.calorieDays > 0)
        s.meanCalories = calories / s.calorieDays;

    if (s.bothDays >= kMinNeedDays && s.slopePerDay && s.meanCalories) {
        // What was eaten, plus the energy the body drew from (or stored in)
        // its own weight.
        const double realNeed = *s.meanCalories - *s.slopePerDay * calc::kKcalPerKg;
        if (std::isfinite(realNeed)) {
            s.realNeed = realNeed;
            const double lo = std::min(need.low, need.high);
            const double hi = std::max(need.low, need.high);
            // Compared as shown, in whole kcal, so that the words never
            // contradict the numbers beside them.
            const double shown = std::round(realNeed);
            if (std::isfinite(lo) && std::isfinite(hi))
                s.needComparison = shown < lo   ? NeedComparison::Below
                                   : shown > hi ? NeedComparison::Above
                                                : NeedComparison::Inside;
        }
    }

    if (s.slopePerDay && std::isfinite(goalWeight)) {
        const double toGo = goalWeight - s.trend;
        const double slope = *s.slopePerDay;
        if (toGo == 0) {
            s.goal = GoalOutlook::Reaches;
            s.goalDate = s.date;
        } else if (slope == 0 || (toGo > 0) != (slope > 0)) {
            s.goal = GoalOutlook::MovesAway;
        } else {
            const double days = toGo / slope;
            if (!(days <= double(calc::kMaxProjectionDays))) {
                s.goal = GoalOutlook::OutOfReach;
            } else {
                // A millionth of a day of rounding noise in the slope must
                // not add a whole day.
                s.goal = GoalOutlook::Reaches;
                s.goalDate = s.date.addDays(static_cast<long long>(std::ceil(days - 1e-6)));
            }
        }
    }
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

QString trendText(const TrendStats& s) {
    QStringList parts;
    parts << QCoreApplication::translate("Trend", "Trend: %1").arg(kg(s.trend));
    if (s.weeklyRate)
        parts << QCoreApplication::translate("Trend", "%1 Kg pro Woche")
                     .arg(signedFixed(*s.weeklyRate, 2));
    if (s.realNeed) {
        const char* need = QT_TRANSLATE_NOOP("Trend", "tatsächlicher Bedarf ≈ %1 kcal");
        if (s.needComparison) {
            switch (*s.needComparison) {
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
        parts << QCoreApplication::translate("Trend", need).arg(fmt::fixed(*s.realNeed, 0));
    } else {
        parts << QCoreApplication::translate(
            "Trend", "tatsächlicher Bedarf: zu wenige Einträge für eine Schätzung");
    }
    switch (s.goal) {
    case GoalOutlook::NoRate:
        break;
    case GoalOutlook::Reaches:
        parts << QCoreApplication::translate("Trend", "Ziel %1 am %2")
                     .arg(kg(s.goalWeight), fmt::date(s.goalDate));
        break;
    case GoalOutlook::MovesAway:
        parts << QCoreApplication::translate("Trend", "Trend entfernt sich vom Ziel %1")
                     .arg(kg(s.goalWeight));
        break;
    case GoalOutlook::OutOfReach:
        parts << QCoreApplication::translate("Trend", "Ziel %1 nicht absehbar").arg(kg(s.goalWeight));
        break;
    }
    return parts.join(QStringLiteral(" · "));
}

QString noTrendText() {
    return QCoreApplication::translate("Trend", "Trend: kein Gewicht im gezeigten Zeitraum");
}

} // namespace welmora::diary

#include "charts/DiaryChart.h"

#include "text/Format.h"
#include "calc/Projection.h"
#include "charts/ChartFrame.h"
#include "charts/ChartGeometry.h"
#include "diary/DiaryGrid.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace welmora::charts {
namespace {

bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// The values of the days first..first + values.size() - 1; every other day
// of the span has none.
struct DaySeries {
    long long first = 0;
    std::vector<double> values;

    double at(long long d) const {
        if (d < first || d - first >= static_cast<long long>(values.size()))
            return 0;
        return values[size_t(d - first)];
    }
};

// Reads the grid for the days 0..lastDay, walking the calendar day by day
// over the part of the span that lies within the diary's years.
DaySeries readSpan(const DiaryChartInput& in, long long lastDay) {
    DaySeries s;
    using diary::DiaryGrid;
    if (!in.grid || !in.start.isValid() || lastDay < 0)
        return s;
    const long long j0 = in.start.toJulianDay();
    const long long gridFirst = QDate(DiaryGrid::kFirstYear, 1, 1).toJulianDay();
    const long long gridLast = QDate(DiaryGrid::kLastYear, 12, 31).toJulianDay();
    const long long from = std::max(0LL, gridFirst - j0);
    const long long to = std::min(lastDay, gridLast - j0);
    if (from > to)
        return s;
    s.first = from;
    s.values.resize(size_t(to - from + 1));
    const QDate d0 = QDate::fromJulianDay(j0 + from);
    int y = d0.year();
    int m = d0.month();
    int day = d0.day();
    int monthLength = daysInMonth(y, m);
    int index = DiaryGrid::index(y, m, day);
    for (double& v : s.values) {
        const diary::DiaryDay& cell = in.grid->at(index);
        const double value = in.showCalories ? cell.calories : cell.weight;
        v = std::isfinite(value) ? value : 0;
        if (++day > monthLength) {
            day = 1;
            if (++m > 12) {
                m = 1;
                ++y;
            }
            monthLength = daysInMonth(y, m);
            index = y <= DiaryGrid::kLastYear ? DiaryGrid::index(y, m, 1) : 0;
        } else {
            ++index;
        }
    }
    return s;
}

TickRule valueRule(double ny) {
    return TickRule::from([ny](int v) -> TickMark {
        const bool ten = v % 10 == 0;
        const bool five = v % 5 == 0;
        if (ny < 80) {
            if (ten)
                return {TickKind::Major, true};
            if (five)
                return {TickKind::Medium, true};
            return {TickKind::Minor, false};
        }
        if (ny < 150) {
            if (ten)
                return {TickKind::Major, true};
            if (five)
                return {TickKind::Medium, true};
            return {};
        }
        if (ny < 190) {
            if (ten)
                return {TickKind::Major, v % 50 == 0};
            if (five)
                return {TickKind::Medium, true};
            return {};
        }
        if (ny < 500) {
            if (ten)
                return {TickKind::Major, v % 50 == 0};
            return {};
        }
        if (v % 100 == 0)
            return {TickKind::Major, v % 200 == 0};
        return {};
    });
}

// The diary's values come from files and may be anything. Every value the
// fields can hold, and every seed projection, gives at most a few hundred
// ticks, which are listed one by one; wider ranges get one tick per pixel row
// (each labelled tick is a text, and a hover redraws the whole chart).
constexpr long long kValueTickLimit = 1000;

} // namespace

void drawDiaryChart(Canvas& canvas, int width, int height, int r, int l1, int l2, int l3,
                    bool mouse, const DiaryChartInput& in) {
    const frame::Area area = frame::area(width, height, r);
    frame::background(canvas, area);

    long long lastDay = -1; // D
    if (std::isfinite(in.days))
        lastDay =
            static_cast<long long>(std::clamp(std::trunc(in.days), -1.0, double(kMaxChartDays)));
    const long long dayCount = lastDay + 1; // N
    const DaySeries series = readSpan(in, lastDay);

    // Seed of the value range: the fixed-intake projection over the span.
    calc::Diet seedDiet;
    seedDiet.fixedIntake = true;
    seedDiet.intake = in.seedIntake;
    double seed = in.seedWeight;
    for (long long i = 0; i <= lastDay; ++i)
        seed = calc::dailyStep(in.model, seedDiet, seed);
    double lo = std::trunc(in.seedWeight);
    double hi = std::trunc(seed);
    if (!std::isfinite(hi))
        hi = lo;
    if (!std::isfinite(lo))
        lo = hi = 0;

    // Range pass, on the pair as it stands (it may still be reversed).
    for (double v : series.values) {
        if (v == 0)
            continue;
        if (lo > v)
            lo = std::trunc(v);
        if (hi < v)
            hi = std::trunc(v);
    }
    if (lo >= hi)
        std::swap(lo, hi);
    lo -= 5;
    hi += 5;
    const double ny = hi - lo + 1;

    const int pw = area.pw;
    const int ph = area.ph;
    const long long base = area.originY();
    auto yv = [&](double v) { return coord(base - valueOffset(v, lo, ph, ny)); };
    auto xd = [&](long long d) { return dayX(d, r, pw, dayCount); };

    frame::beginText(canvas);
    frame::yTitle(canvas, area,
                  in.showCalories ? QStringLiteral("Kcal") : QStringLiteral("Gewicht in Kg"), true);
    frame::xTitle(canvas, area, QStringLiteral("Tage"));

    for (const AxisTick& t :
         axisTicks(lo, hi, ph, ny, AxisDivision::Real, valueRule(ny), kValueTickLimit))
        frame::yTick(canvas, area, coord(base - t.offset), tickLength(t.mark.kind, l1, l2, l3),
                     t.mark.labelled ? wholeNumberText(t.value) : QString());

    forEachDayTick(dayCount, [&](long long d, const TickMark& mark) {
        frame::xTick(canvas, area, xd(d), tickLength(mark.kind, l1, l2, l3),
                     mark.labelled ? fmt::integer(d) : QString());
    });

    // The curve: entered days joined in order, days without a value bridged.
    bool started = false;
    for (size_t i = 0; i < series.values.size(); ++i) {
        const double v = series.values[i];
        if (v == 0)
            continue;
        const int x = xd(series.first + static_cast<long long>(i));
        const int y = yv(v);
        if (started) {
            canvas.lineTo(x, y);
        } else {
            canvas.moveTo(x, y);
            started = true;
        }
    }

    if (!mouse)
        return;
    const std::optional<double> u = hoverSteps(in.mousex, r, pw, double(dayCount));
    if (!u || *u < 0 || *u > double(lastDay))
        return;
    const long long d = static_cast<long long>(*u);
    const double v = series.at(d);
    if (v == 0)
        return;
    const int x = xd(d);
    const int y = yv(v);
    frame::guide(canvas, area, x, y);
    const QString text = fmt::date(in.start.addDays(d)) + QStringLiteral(" - ") + fmt::fixed(v, 2) +
                         (in.showCalories ? QStringLiteral(" Kcal") : QStringLiteral(" Kg"));
    const int tw = canvas.textWidth(text);
    long long tx = x;
    if (static_cast<long long>(x) + tw > area.xEnd())
        tx = static_cast<long long>(area.xEnd()) - tw;
    canvas.textOut(coord(tx), coord(static_cast<long long>(y) - canvas.textHeight(text)), text);
}

} // namespace welmora::charts

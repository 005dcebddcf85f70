#include "charts/DiaryChart.h"

#include "charts/ChartFrame.h"
#include "charts/ChartGeometry.h"
#include "charts/LayeredImage.h"
#include "text/Format.h"

#include <QCoreApplication>
#include <QPoint>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace welmora::charts {
namespace {

// The axis titles, in the program's language; the kept layer's key holds them.
QString valueAxisTitle(bool calories) {
    return calories ? QCoreApplication::translate("DiaryChart", "Kcal")
                    : QCoreApplication::translate("DiaryChart", "Gewicht in Kg");
}
QString dayAxisTitle() {
    return QCoreApplication::translate("DiaryChart", "Tage");
}

// The diary's values come from files and may be anything. Every value the
// fields can hold, and every seed projection, gives at most a few hundred
// ticks, which are listed one by one; wider ranges get one tick per pixel row
// (each labelled tick is a text, and a hover redraws the whole chart).
constexpr long long kValueTickLimit = 1000;

// The entered days' line.
constexpr QColor kCurveColour = clBlack;
// The plan of a diet with a date, under the entries.
constexpr QColor kPlanColour = clGreen;

// The measured fat mass and the plan's, on the weight axis.
constexpr QColor kFatColour = clBlue;
constexpr QColor kPlanFatColour = clPurple;

// A day drawn without a line: a filled square of 2 * kDayMarkHalf + 1 pixels
// centred on the day's point, in the chart's own pixels, so that it grows with
// the chart on a printed page or a high-resolution screen.
constexpr int kDayMarkHalf = 2;

void dayMark(Canvas& canvas, QPoint at, const QColor& colour) {
    canvas.setBrushStyle(BrushStyle::Solid);
    canvas.setBrushColor(colour);
    canvas.setPenColor(colour);
    canvas.rectangle(coord(static_cast<long long>(at.x()) - kDayMarkHalf),
                     coord(static_cast<long long>(at.y()) - kDayMarkHalf),
                     coord(static_cast<long long>(at.x()) + kDayMarkHalf + 1),
                     coord(static_cast<long long>(at.y()) + kDayMarkHalf + 1));
    // Back to what the background and frame::beginText left set.
    canvas.setBrushColor(clWhite);
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.setPenColor(clBlack);
}

// The span's day offsets first..last that have a trend.
struct TrendDays {
    long long first = 0;
    long long last = -1;
};

TrendDays trendDays(const DiaryChartInput& in, long long lastDay) {
    if (!in.showTrend || in.showCalories || !in.trend || in.trend->empty() || in.span.empty())
        return {};
    return {std::max(0LL, in.trend->firstDay() - in.span.first),
            std::min(lastDay, in.trend->lastDay() - in.span.first)};
}

// The planned weight of a day offset, when the plan is shown and has one.
std::optional<double> plannedAt(const DiaryChartInput& in, long long d) {
    if (!in.plan || in.showCalories || d < 0 || d >= static_cast<long long>(in.plan->size()))
        return std::nullopt;
    const double v = (*in.plan)[std::size_t(d)];
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

// A day offset's value of a fat series, when it is shown and has one.
std::optional<double> fatAt(const DiaryChartInput& in, const std::vector<double>* values,
                            long long d) {
    if (!values || in.showCalories || d < 0 || d >= static_cast<long long>(values->size()))
        return std::nullopt;
    const double v = (*values)[std::size_t(d)];
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

// The weighing of a day offset is one the trend leaves out.
bool leftOutAt(const DiaryChartInput& in, long long d) {
    return in.leftOut && !in.showCalories && !in.span.empty() &&
           std::binary_search(in.leftOut->begin(), in.leftOut->end(), in.span.first + d);
}

// A weighing left out: a cross of 2 * kDayMarkHalf + 1 pixels.
constexpr QColor kLeftOutColour = clRed;

void leftOutMark(Canvas& canvas, QPoint at) {
    canvas.setPenColor(kLeftOutColour);
    const long long x = at.x();
    const long long y = at.y();
    canvas.moveTo(coord(x - kDayMarkHalf), coord(y - kDayMarkHalf));
    canvas.lineTo(coord(x + kDayMarkHalf + 1), coord(y + kDayMarkHalf + 1));
    canvas.moveTo(coord(x + kDayMarkHalf), coord(y - kDayMarkHalf));
    canvas.lineTo(coord(x - kDayMarkHalf - 1), coord(y + kDayMarkHalf + 1));
    canvas.setPenColor(clBlack);
}

// A fat series: bridged over the days without a value (the measured, as the
// weighings are) or broken there (the plan's, as the plan is); a mark where
// no line has a length.
template <typename Y, typename X>
void fatLine(Canvas& canvas, const DiaryChartInput& in, const std::vector<double>* values,
             long long lastDay, const QColor& colour, Y yv, X xd, bool bridge) {
    canvas.setPenColor(colour);
    bool started = false;
    bool hasLength = false;
    QPoint first;
    auto markLone = [&] {
        if (started && !hasLength)
            dayMark(canvas, first, colour);
        canvas.setPenColor(colour);
    };
    for (long long d = 0; d <= lastDay; ++d) {
        const std::optional<double> v = fatAt(in, values, d);
        if (!v) {
            if (!bridge) {
                markLone();
                started = false;
                hasLength = false;
            }
            continue;
        }
        const QPoint at(xd(d), yv(*v));
        if (started) {
            canvas.lineTo(at.x(), at.y());
            hasLength = hasLength || at != first;
        } else {
            canvas.moveTo(at.x(), at.y());
            first = at;
            started = true;
        }
    }
    markLone();
    canvas.setPenColor(clBlack);
}

const diary::SpanSeries& seriesOf(const DiaryChartInput& in) {
    static const diary::SpanSeries kNone;
    return in.series ? *in.series : kNone;
}

// The days 0..lastDay and the value axis lo..hi (ny whole values).
struct DiaryScale {
    long long lastDay; // D
    double lo;
    double hi;
    double ny;
    TrendDays trend;
};

DiaryScale diaryScale(const DiaryChartInput& in) {
    const long long lastDay = in.span.empty() ? -1 : in.span.last - in.span.first;

    // Seed of the value range: the fixed-intake projection over the span.
    double lo = std::trunc(in.seedStart);
    double hi = std::trunc(in.seedEnd);
    if (!std::isfinite(hi))
        hi = lo;
    if (!std::isfinite(lo))
        lo = hi = 0;

    // Range pass, on the pair as it stands (it may still be reversed). A
    // weighing left out is marked at the edge, not given the axis.
    const diary::SpanSeries& series = seriesOf(in);
    for (std::size_t i = 0; i < series.values.size(); ++i) {
        const double v = series.values[i];
        if (v == 0 || leftOutAt(in, series.first + static_cast<long long>(i)))
            continue;
        if (lo > v)
            lo = std::trunc(v);
        if (hi < v)
            hi = std::trunc(v);
    }
    const TrendDays trend = trendDays(in, lastDay);
    for (long long d = trend.first; d <= trend.last; ++d) {
        const double v = in.trend->at(in.span.first + d);
        if (lo > v)
            lo = std::trunc(v);
        if (hi < v)
            hi = std::trunc(v);
    }
    for (long long d = 0; d <= lastDay; ++d)
        if (const std::optional<double> v = plannedAt(in, d)) {
            if (lo > *v)
                lo = std::trunc(*v);
            if (hi < *v)
                hi = std::trunc(*v);
        }
    for (const std::vector<double>* fat : {in.fat, in.planFat})
        for (long long d = 0; d <= lastDay; ++d)
            if (const std::optional<double> v = fatAt(in, fat, d)) {
                if (lo > *v)
                    lo = std::trunc(*v);
                if (hi < *v)
                    hi = std::trunc(*v);
            }
    if (lo >= hi)
        std::swap(lo, hi);
    lo -= 5;
    hi += 5;
    return {lastDay, lo, hi, hi - lo + 1, trend};
}

} // namespace

void drawDiaryLayer(Canvas& canvas, int width, int height, int r, int l1, int l2, int l3,
                    const DiaryChartInput& in) {
    const frame::Area area = frame::area(width, height, r);
    frame::background(canvas, area);

    const DiaryScale scale = diaryScale(in);
    const long long dayCount = scale.lastDay + 1; // N
    const double lo = scale.lo;
    const double hi = scale.hi;
    const double ny = scale.ny;
    const TrendDays trend = scale.trend;
    const diary::SpanSeries& series = seriesOf(in);

    const int pw = area.pw;
    const int ph = area.ph;
    const long long base = area.originY();
    auto yv = [&](double v) { return coord(base - valueOffset(v, lo, ph, ny)); };
    auto xd = [&](long long d) { return dayX(d, r, pw, dayCount); };

    frame::beginText(canvas);
    frame::yTitle(canvas, area, valueAxisTitle(in.showCalories), true);
    frame::xTitle(canvas, area, dayAxisTitle());

    for (const AxisTick& t :
         axisTicks(lo, hi, ph, ny, AxisDivision::Real, valueAxisRule(ny, WideAxis::Hundreds),
                    kValueTickLimit))
        frame::yTick(canvas, area, coord(base - t.offset), tickLength(t.mark.kind, l1, l2, l3),
                     t.mark.labelled ? wholeNumberText(t.value) : QString());

    forEachDayTick(dayCount, [&](long long d, const TickMark& mark) {
        frame::xTick(canvas, area, xd(d), tickLength(mark.kind, l1, l2, l3),
                     mark.labelled ? fmt::integer(d) : QString());
    });

    // The plan under the entries, in its own colour, from its first morning
    // on; a plan of one day in the span (its first morning is the span's
    // last) is a mark.
    canvas.setPenColor(kPlanColour);
    bool planStarted = false;
    std::optional<QPoint> lonePlanDay;
    for (long long d = 0; d <= scale.lastDay; ++d) {
        const std::optional<double> v = plannedAt(in, d);
        if (!v) {
            planStarted = false;
            continue;
        }
        const QPoint at(xd(d), yv(*v));
        if (planStarted) {
            canvas.lineTo(at.x(), at.y());
            lonePlanDay.reset();
        } else {
            canvas.moveTo(at.x(), at.y());
            lonePlanDay = at;
        }
        planStarted = true;
    }
    if (lonePlanDay)
        dayMark(canvas, *lonePlanDay, kPlanColour);
    canvas.setPenColor(kCurveColour);

    // The plan's fat mass as the plan is drawn, and the measured fat mass as
    // the weighings are: each day with one joined to the last, days without
    // bridged, a mark where no line has a length.
    if (in.planFat)
        fatLine(canvas, in, in.planFat, scale.lastDay, kPlanFatColour, yv, xd, false);
    if (in.fat)
        fatLine(canvas, in, in.fat, scale.lastDay, kFatColour, yv, xd, true);

    // The curve: entered days joined in order, days without a value bridged.
    // When every entered day lands on one point (a single day in the span, or
    // days too close for the plot's width), no line has a length and the
    // curve would show nothing: a mark stands for it instead.
    canvas.setPenColor(kCurveColour);
    bool started = false;
    bool hasLength = false;
    QPoint first;
    for (size_t i = 0; i < series.values.size(); ++i) {
        const double v = series.values[i];
        if (v == 0 || leftOutAt(in, series.first + static_cast<long long>(i)))
            continue;
        const int x = xd(series.first + static_cast<long long>(i));
        const int y = yv(v);
        if (started) {
            canvas.lineTo(x, y);
            hasLength = hasLength || QPoint(x, y) != first;
        } else {
            canvas.moveTo(x, y);
            first = QPoint(x, y);
            started = true;
        }
    }
    if (started && !hasLength)
        dayMark(canvas, first, kCurveColour);

    // The weighings left out, each by itself.
    for (size_t i = 0; i < series.values.size(); ++i) {
        const long long d = series.first + static_cast<long long>(i);
        if (series.values[i] != 0 && leftOutAt(in, d))
            leftOutMark(canvas, QPoint(xd(d), yv(std::clamp(series.values[i], lo, hi))));
    }

    // The trend over it, in its own colour.
    if (trend.first <= trend.last) {
        canvas.setPenColor(clDarkOrange);
        canvas.moveTo(xd(trend.first), yv(in.trend->at(in.span.first + trend.first)));
        for (long long d = trend.first + 1; d <= trend.last; ++d)
            canvas.lineTo(xd(d), yv(in.trend->at(in.span.first + d)));
        canvas.setPenColor(clBlack);
    }
}

void drawDiaryHover(Canvas& canvas, int width, int height, int r, const DiaryChartInput& in) {
    const frame::Area area = frame::area(width, height, r);
    // Drawn on its own over the kept layer, it sets what the layer left set.
    frame::beginText(canvas);
    const DiaryScale scale = diaryScale(in);
    const long long lastDay = scale.lastDay;
    const long long dayCount = lastDay + 1;
    const TrendDays trend = scale.trend;
    const diary::SpanSeries& series = seriesOf(in);
    const int pw = area.pw;
    const long long base = area.originY();
    auto yv = [&](double v) { return coord(base - valueOffset(v, scale.lo, area.ph, scale.ny)); };
    auto xd = [&](long long d) { return dayX(d, r, pw, dayCount); };
    const std::optional<double> u = hoverSteps(in.mousex, r, pw, double(dayCount));
    if (!u || *u < 0 || *u > double(lastDay))
        return;
    const long long d = static_cast<long long>(*u);
    const double v = series.at(d);
    if (v == 0)
        return;
    const bool leftOut = leftOutAt(in, d);
    const int x = xd(d);
    const int y = yv(leftOut ? std::clamp(v, scale.lo, scale.hi) : v);
    frame::guide(canvas, area, x, y);
    QString text =
        (in.showCalories ? QCoreApplication::translate("DiaryChart", "%1 - %2 Kcal")
                         : QCoreApplication::translate("DiaryChart", "%1 - %2 Kg"))
            .arg(fmt::date(diary::dateOfDay(in.span.first + d)), fmt::fixed(v, 2));
    if (leftOut)
        text += QCoreApplication::translate("DiaryChart", " (nicht berücksichtigt)");
    // Each line of the read-out starts at the point, or ends at the end of the
    // x axis when it would reach beyond it. The day's trend goes under the
    // value, which moves up a line for it.
    auto line = [&](const QString& text, int linesAbove) {
        const int tw = canvas.textWidth(text);
        long long tx = x;
        if (static_cast<long long>(x) + tw > area.xEnd())
            tx = static_cast<long long>(area.xEnd()) - tw;
        canvas.textOut(coord(tx),
                       coord(static_cast<long long>(y) -
                             static_cast<long long>(linesAbove) * canvas.textHeight(text)),
                       text);
    };
    QStringList lines{text};
    if (d >= trend.first && d <= trend.last)
        lines << QCoreApplication::translate("DiaryChart", "Trend: %1 Kg")
                     .arg(fmt::fixed(in.trend->at(in.span.first + d), 2));
    if (const std::optional<double> planned = plannedAt(in, d))
        lines << QCoreApplication::translate("DiaryChart", "Plan: %1 Kg")
                     .arg(fmt::fixed(*planned, 2));
    {
        const std::optional<double> fat = fatAt(in, in.fat, d);
        const std::optional<double> planFat = fatAt(in, in.planFat, d);
        if (fat && planFat)
            lines << QCoreApplication::translate("DiaryChart", "Fett %1 Kg, Plan-Fett %2 Kg")
                         .arg(fmt::fixed(*fat, 2), fmt::fixed(*planFat, 2));
        else if (fat)
            lines << QCoreApplication::translate("DiaryChart", "Fett %1 Kg")
                         .arg(fmt::fixed(*fat, 2));
        else if (planFat)
            lines << QCoreApplication::translate("DiaryChart", "Plan-Fett %1 Kg")
                         .arg(fmt::fixed(*planFat, 2));
    }
    for (int i = 0; i < lines.size(); ++i)
        line(lines[i], int(lines.size()) - i);
}

void drawDiaryChart(Canvas& canvas, int width, int height, int r, int l1, int l2, int l3,
                    bool mouse, const DiaryChartInput& in) {
    drawDiaryLayer(canvas, width, height, r, l1, l2, l3, in);
    if (mouse)
        drawDiaryHover(canvas, width, height, r, in);
}

QByteArray diaryLayerKey(const DiaryChartInput& in, const ChartFrameStyle& style) {
    const DiaryScale scale = diaryScale(in);
    const diary::SpanSeries& series = seriesOf(in);
    LayerKey key;
    key.add(style).add(scale.lastDay).add(in.showCalories).add(scale.lo).add(scale.hi);
    key.add(valueAxisTitle(in.showCalories)).add(dayAxisTitle()); // they follow the language
    key.add(series.first).add(std::span<const double>(series.values));
    // The trend's line: its days and values.
    key.add(scale.trend.first).add(scale.trend.last);
    for (long long d = scale.trend.first; d <= scale.trend.last; ++d)
        key.add(in.trend->at(in.span.first + d));
    // The plan's line.
    for (long long d = 0; d <= scale.lastDay; ++d) {
        const std::optional<double> v = plannedAt(in, d);
        key.add(v ? *v : -1.0);
    }
    // The weighings left out.
    for (std::size_t i = 0; i < series.values.size(); ++i)
        if (leftOutAt(in, series.first + static_cast<long long>(i)))
            key.add(series.first + static_cast<long long>(i));
    // The fat lines, when there are.
    for (const std::vector<double>* fat : {in.fat, in.planFat}) {
        if (!fat || in.showCalories)
            continue;
        key.add(QStringLiteral("fat"));
        for (long long d = 0; d <= scale.lastDay; ++d) {
            const std::optional<double> v = fatAt(in, fat, d);
            key.add(v ? *v : -1.0);
        }
    }
    return key.bytes();
}

} // namespace welmora::charts

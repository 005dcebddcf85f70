/*
 * Draws a weight projection as a curve over diet days, with a guide and text for the day under the
 * pointer. The trajectory holds one entry more than the days shown: w(0)..w(N) are plotted as
 * start-of-day weights, and w(d + 1) serves as the result of day d in the read-out. Layer and
 * hover each derive the same scale from the trajectory, so they can be painted separately and
 * still line up. The layer key covers what the lower part depends on and leaves out the pointer.
 */
#include "charts/ProjectionChart.h"

#include "charts/ChartFrame.h"
#include "charts/ChartGeometry.h"
#include "charts/LayeredImage.h"
#include "text/Format.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace welmora::charts {

namespace {

// The axis titles, in the program's language; the kept layer's key holds them.
QString weightAxisTitle() {
    return QCoreApplication::translate("ProjectionChart", "Gewicht in Kg");
}
QString dayAxisTitle() {
    return QCoreApplication::translate("ProjectionChart", "Tage");
}

// The weight axis low..high (span whole kilograms) and the days 0..lastDay.
struct ProjectionScale {
    long long lastDay; // N, -1 for no day
    double low;
    double high;
    double span;
};

// Needs at least one entry, as it reads the front and the back; both callers return earlier on an
// empty trajectory. A single entry gives lastDay -1, so there are axes but no curve.
ProjectionScale projectionScale(std::span<const double> w) {
    const long long lastDay = static_cast<long long>(w.size()) - 2;
    double first = std::trunc(w.front());
    double last = std::trunc(w.back());
    // A start weight that runs away to infinity leaves only the start to scale by.
    if (!std::isfinite(last))
        last = first;
    // With no finite start either, both ends become 0 and the axis runs from -5 to 5.
    if (!std::isfinite(first))
        first = last = 0;
    // Five kilograms of room on either side of the truncated ends: 80.6 falling to 74.3 gives 80
    // and 74, so low is 69, high is 85 and the span is 17, counting both end values.
    const double low = std::min(first, last) - 5;
    const double high = std::max(first, last) + 5;
    return {lastDay, low, high, high - low + 1};
}

} // namespace

void drawProjectionLayer(Canvas& canvas, int width, int height, int r, int l1, int l2, int l3,
                         const ProjectionChartInput& in) {
    const frame::Area area = frame::area(width, height, r);
    frame::background(canvas, area);

    // The projection bounds the number of days (kMaxChartDays) by itself.
    const std::span<const double> w = in.trajectory;
    // An empty trajectory leaves the bare background, without titles or ticks.
    if (w.empty())
        return;
    const ProjectionScale scale = projectionScale(w);
    const long long lastDay = scale.lastDay;
    const long long dayCount = lastDay + 1;
    const double low = scale.low;
    const double high = scale.high;
    const double span = scale.span;
    const int pw = area.pw;
    const int ph = area.ph;
    const long long base = area.originY();
    // Canvas y grows downwards, so a heavier weight is subtracted further from the baseline.
    auto yw = [&](double weight) { return coord(base - valueOffset(weight, low, ph, span)); };
    auto xd = [&](long long d) { return dayX(d, r, pw, dayCount); };

    frame::beginText(canvas);
    frame::yTitle(canvas, area, weightAxisTitle(), true);
    frame::xTitle(canvas, area, dayAxisTitle());

    const TickRule weightRule = valueAxisRule(span, WideAxis::Tens);
    for (const AxisTick& t : axisTicks(low, high, ph, span, AxisDivision::Real, weightRule))
        frame::yTick(canvas, area, coord(base - t.offset), tickLength(t.mark.kind, l1, l2, l3),
                     t.mark.labelled ? wholeNumberText(t.value) : QString());

    forEachDayTick(dayCount, [&](long long d, const TickMark& mark) {
        frame::xTick(canvas, area, xd(d), tickLength(mark.kind, l1, l2, l3),
                     mark.labelled ? fmt::integer(d) : QString());
    });

    // The curve through the start-of-day weights w(0)..w(N).
    for (long long d = 0; d <= lastDay; ++d) {
        // The last entry, w(N + 1), influences the scale through projectionScale but gets no point
        // here.
        const int x = xd(d);
        const int y = yw(w[size_t(d)]);
        if (d == 0)
            canvas.moveTo(x, y);
        else
            canvas.lineTo(x, y);
    }
}

void drawProjectionHover(Canvas& canvas, int width, int height, int r,
                         const ProjectionChartInput& in) {
    const frame::Area area = frame::area(width, height, r);
    // Drawn on its own over the kept layer, it sets what the layer left set.
    frame::beginText(canvas);
    const std::span<const double> w = in.trajectory;
    if (w.empty())
        return;
    // The scale and the two mappings repeat those of the layer; if one side changes alone, the
    // guide no longer meets the curve.
    const ProjectionScale scale = projectionScale(w);
    const long long lastDay = scale.lastDay;
    const long long dayCount = lastDay + 1;
    const int pw = area.pw;
    const long long base = area.originY();
    auto yw = [&](double weight) {
        return coord(base - valueOffset(weight, scale.low, area.ph, scale.span));
    };
    auto xd = [&](long long d) { return dayX(d, r, pw, dayCount); };
    // Positions outside the plotted days show nothing. The upper test also covers lastDay -1,
    // where each position from 0 up is rejected, and it keeps the index d + 1 used below within
    // the trajectory.
    const std::optional<double> u = hoverSteps(in.mousex, r, pw, double(dayCount));
    if (!u || *u < 0 || *u > double(lastDay))
        return;
    // Truncation keeps a day selected until the next one starts: 3.7 is still day 3.
    const long long d = static_cast<long long>(*u);
    const int x = xd(d);
    const int y = yw(w[size_t(d)]);
    frame::guide(canvas, area, x, y);
    // The guide stands at the day's starting weight while the text gives the weight after it: day
    // 3 is marked at w(3) and reads w(4). The intake is added only if it varies and the plan
    // reaches this day; its fraction is cut off, so 1850.9 is passed on as 1850.
    const QString text =
        in.fixedIntake || size_t(d) >= in.plan.size()
            ? QCoreApplication::translate("ProjectionChart", "%1. Diättag %2 Kg")
                  .arg(fmt::integer(d), fmt::fixed(w[size_t(d) + 1], 2))
            : QCoreApplication::translate("ProjectionChart",
                                          "%1. Diättag %2 Kg - Kalorienzufuhr: %3")
                  .arg(fmt::integer(d), fmt::fixed(w[size_t(d) + 1], 2),
                       wholeNumberText(std::trunc(in.plan[size_t(d)].intake)));
    const int tw = canvas.textWidth(text);
    // The text starts at the guide and is moved left only when it would pass the right end: with x
    // 380, width 120 and the end at 450 it starts at 330. The sums use long long so that they
    // cannot overflow int.
    long long tx = x;
    if (static_cast<long long>(x) + tw > area.xEnd())
        tx = static_cast<long long>(area.xEnd()) - tw;
    canvas.textOut(coord(tx), coord(static_cast<long long>(y) - canvas.textHeight(text)), text);
}

// The layer has to come first, since it paints the background that would cover the guide and text.
void drawProjectionChart(Canvas& canvas, int width, int height, int r, int l1, int l2, int l3,
                         bool mouse, const ProjectionChartInput& in) {
    drawProjectionLayer(canvas, width, height, r, l1, l2, l3, in);
    if (mouse)
        drawProjectionHover(canvas, width, height, r, in);
}

// The pointer, the plan and the fixed-intake flag are absent because only the hover reads them; a
// new input used by the layer must be added here, or a kept image would be shown for changed data.
QByteArray projectionLayerKey(const ProjectionChartInput& in, const ChartFrameStyle& style) {
    LayerKey key;
    key.add(style).add(in.trajectory);
    key.add(weightAxisTitle()).add(dayAxisTitle()); // they follow the language
    return key.bytes();
}

} // namespace welmora::charts

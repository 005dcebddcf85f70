#include "charts/ProjectionChart.h"

#include "charts/ChartFrame.h"
#include "charts/ChartGeometry.h"
#include "text/Format.h"

#include <algorithm>
#include <cmath>

namespace welmora::charts {

void drawProjectionChart(Canvas& canvas, int width, int height, int r, int l1, int l2, int l3,
                         bool mouse, const ProjectionChartInput& in) {
    const frame::Area area = frame::area(width, height, r);
    frame::background(canvas, area);

    // Scale pass.
    // The projection bounds the number of days (kMaxChartDays) by itself.
    const std::span<const double> w = in.trajectory;
    if (w.empty())
        return;
    const long long lastDay = static_cast<long long>(w.size()) - 2; // N, -1 for no day
    const long long dayCount = lastDay + 1;

    double first = std::trunc(w.front());
    double last = std::trunc(w.back());
    // A start weight that runs away to infinity leaves only the start to scale by.
    if (!std::isfinite(last))
        last = first;
    if (!std::isfinite(first))
        first = last = 0;
    const double low = std::min(first, last) - 5;
    const double high = std::max(first, last) + 5;
    const double span = high - low + 1;
    const int pw = area.pw;
    const int ph = area.ph;
    const long long base = area.originY();
    auto yw = [&](double weight) { return coord(base - valueOffset(weight, low, ph, span)); };
    auto xd = [&](long long d) { return dayX(d, r, pw, dayCount); };

    frame::beginText(canvas);
    frame::yTitle(canvas, area, QStringLiteral("Gewicht in Kg"), true);
    frame::xTitle(canvas, area, QStringLiteral("Tage"));

    const TickRule weightRule = TickRule::from([span](int v) -> TickMark {
        if (v % 10 == 0)
            return {TickKind::Major, span < 150 || v % 50 == 0};
        if (v % 5 == 0 && span < 190)
            return {TickKind::Medium, true};
        return {span < 80 ? TickKind::Minor : TickKind::None, false};
    });
    for (const AxisTick& t : axisTicks(low, high, ph, span, AxisDivision::Real, weightRule))
        frame::yTick(canvas, area, coord(base - t.offset), tickLength(t.mark.kind, l1, l2, l3),
                     t.mark.labelled ? wholeNumberText(t.value) : QString());

    forEachDayTick(dayCount, [&](long long d, const TickMark& mark) {
        frame::xTick(canvas, area, xd(d), tickLength(mark.kind, l1, l2, l3),
                     mark.labelled ? fmt::integer(d) : QString());
    });

    // The curve through the start-of-day weights w(0)..w(N).
    for (long long d = 0; d <= lastDay; ++d) {
        const int x = xd(d);
        const int y = yw(w[size_t(d)]);
        if (d == 0)
            canvas.moveTo(x, y);
        else
            canvas.lineTo(x, y);
    }

    if (!mouse)
        return;
    const std::optional<double> u = hoverSteps(in.mousex, r, pw, double(dayCount));
    if (!u || *u < 0 || *u > double(lastDay))
        return;
    const long long d = static_cast<long long>(*u);
    const int x = xd(d);
    const int y = yw(w[size_t(d)]);
    frame::guide(canvas, area, x, y);
    QString text = fmt::integer(d) + QStringLiteral(". Diättag ") + fmt::fixed(w[size_t(d) + 1], 2);
    if (in.fixedIntake || size_t(d) >= in.plan.size())
        text += QStringLiteral(" Kg");
    else
        text += QStringLiteral(" Kg - Kalorienzufuhr: ") +
                wholeNumberText(std::trunc(in.plan[size_t(d)].intake));
    const int tw = canvas.textWidth(text);
    long long tx = x;
    if (static_cast<long long>(x) + tw > area.xEnd())
        tx = static_cast<long long>(area.xEnd()) - tw;
    canvas.textOut(coord(tx), coord(static_cast<long long>(y) - canvas.textHeight(text)), text);
}

} // namespace welmora::charts

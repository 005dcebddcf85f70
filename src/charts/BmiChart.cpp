#include "charts/BmiChart.h"

#include "calc/Bmi.h"
#include "charts/ChartFrame.h"
#include "charts/ChartGeometry.h"
#include "charts/LayeredImage.h"
#include "text/Format.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

namespace welmora::charts {
namespace {

using calc::kBmiClasses;
using calc::kNormalClass;

// The axis titles, in the program's language; the kept layer's key holds them.
QString bmiAxisTitle() {
    return QCoreApplication::translate("BmiChart", "BMI");
}
QString weightAxisTitle() {
    return QCoreApplication::translate("BmiChart", "Gewicht in Kg");
}

// The last class has no upper limit; its label sits as if it were this wide.
constexpr double kOpenClassWidth = 5;

// The axes' ranges: the weights on the x axis and the BMIs on the y axis, each
// from its first to its last whole value, and the height's square that turns
// one into the other.
struct BmiScale {
    double firstWeight;   // kg
    double lastWeight;    // kg
    double heightSquared; // m^2
    double firstBmi;
    double lastBmi;
    double weightCount; // whole kilograms from the first to the last weight
    double bmiCount;    // whole BMI values from the first to the last
};

std::optional<BmiScale> bmiScale(const BmiChartInput& in) {
    const double w = in.weight;
    const double heightSquared = in.height * in.height;
    if (!(heightSquared > 0) || !std::isfinite(heightSquared))
        return std::nullopt; // no height (while it is being typed): nothing to plot
    const double firstWeight = std::min(std::trunc(w / 2), 50.0);
    const double lastWeight = std::trunc(w * 2);
    const double firstBmi = std::trunc(firstWeight / heightSquared);
    const double lastBmi = std::trunc(lastWeight / heightSquared);
    const double weightCount = lastWeight - firstWeight + 1;
    const double bmiCount = lastBmi - firstBmi + 1;
    if (!std::isfinite(firstBmi) || !std::isfinite(lastBmi) || !(weightCount >= 1) ||
        !(bmiCount >= 1))
        return std::nullopt; // no weight range (a negative weight) or one beyond all numbers
    return BmiScale{firstWeight, lastWeight,  heightSquared, firstBmi,
                    lastBmi,     weightCount, bmiCount};
}

} // namespace

void drawBmiLayer(Canvas& canvas, int width, int height, int r, int l1, int l2, int l3,
                  const BmiChartInput& in) {
    const frame::Area area = frame::area(width, height, r);
    frame::background(canvas, area);
    const std::optional<BmiScale> scale = bmiScale(in);
    if (!scale)
        return;
    const double w = in.weight;
    const auto [firstWeight, lastWeight, heightSquared, firstBmi, lastBmi, weightCount, bmiCount] =
        *scale;
    const int pw = area.pw;
    const int ph = area.ph;
    const long long base = area.originY();
    auto yB = [&](double z) { return coord(base - valueOffset(z, firstBmi, ph, bmiCount)); };
    auto xW = [&](double g) {
        return coord(static_cast<long long>(r) + valueOffset(g, firstWeight, pw, weightCount));
    };
    auto xK = [&](double k) {
        return coord(static_cast<long long>(r) + intOffset(k, firstWeight, pw, weightCount));
    };
    // The point of the BMI line at a BMI value.
    auto xOfBmi = [&](double z) { return xW(z * heightSquared); };

    frame::beginText(canvas);

    auto bandLine = [&](double limit, const QColor& colour) {
        canvas.setPenColor(colour);
        const int y = yB(limit);
        const int x = xOfBmi(limit);
        canvas.moveTo(r, y);
        canvas.lineTo(x, y);
        canvas.lineTo(x, area.originY());
    };
    bandLine(calc::kHealthyBmiLow, clGreen);
    bandLine(calc::kHealthyBmiHigh, clRed);

    // The labels of the healthy class and of every class above it.
    for (std::size_t i = kNormalClass; i < kBmiClasses.size(); ++i) {
        const double lo = kBmiClasses[i - 1].upper;
        const double hi = i + 1 < kBmiClasses.size() ? kBmiClasses[i].upper : lo + kOpenClassWidth;
        const double mid = (hi - lo) / 2 + lo;
        const QString name = calc::bmiClassLabel(kBmiClasses[i]);
        const int y = yB(mid);
        const int x = xOfBmi(mid);
        const long long left = std::max(static_cast<long long>(x) - canvas.textWidth(name) - 30,
                                        static_cast<long long>(r) + 10);
        canvas.textOut(coord(left), coord(static_cast<long long>(y) - canvas.textHeight(name) / 2),
                       name);
    }

    // The upper limits of the classes above the healthy one.
    for (std::size_t i = kNormalClass + 1; i + 1 < kBmiClasses.size(); ++i)
        bandLine(kBmiClasses[i].upper, clRed);

    // The current value as a blue L.
    {
        canvas.setPenColor(clBlue);
        const int y = yB(in.bmi);
        const int x = xW(w);
        canvas.moveTo(r, y);
        canvas.lineTo(x, y);
        canvas.lineTo(x, area.originY());
    }

    canvas.setPenColor(clBlack);
    frame::yTitle(canvas, area, bmiAxisTitle(), false);
    frame::xTitle(canvas, area, weightAxisTitle());

    const TickRule yRule = TickRule::from([](int v) -> TickMark {
        if (v % 10 == 0)
            return {TickKind::Major, true};
        if (v % 5 == 0)
            return {TickKind::Medium, true};
        return {TickKind::Minor, false};
    });
    for (const AxisTick& t : axisTicks(firstBmi, lastBmi, ph, bmiCount, AxisDivision::Real, yRule))
        frame::yTick(canvas, area, coord(base - t.offset), tickLength(t.mark.kind, l1, l2, l3),
                     t.mark.labelled ? wholeNumberText(t.value) : QString());

    const bool mediumLabels = weightCount < 130;
    const TickRule xRule = TickRule::from([mediumLabels](int k) -> TickMark {
        if (k % 10 == 0)
            return {TickKind::Major, true};
        if (k % 5 == 0 && mediumLabels)
            return {TickKind::Medium, true};
        return {TickKind::Minor, false};
    });
    for (const AxisTick& t :
         axisTicks(firstWeight, lastWeight, pw, weightCount, AxisDivision::Integer, xRule))
        frame::xTick(canvas, area, coord(static_cast<long long>(r) + t.offset),
                     tickLength(t.mark.kind, l1, l2, l3),
                     t.mark.labelled ? wholeNumberText(t.value) : QString());

    // The BMI line over the whole weight range.
    canvas.moveTo(r, yB(firstWeight / heightSquared));
    canvas.lineTo(xK(lastWeight), yB(lastWeight / heightSquared));
}

void drawBmiHover(Canvas& canvas, int width, int height, int r, const BmiChartInput& in) {
    const frame::Area area = frame::area(width, height, r);
    // Drawn on its own over the kept layer, it sets what the layer left set.
    frame::beginText(canvas);
    const std::optional<BmiScale> scale = bmiScale(in);
    if (!scale)
        return;
    const double firstWeight = scale->firstWeight, heightSquared = scale->heightSquared;
    const double firstBmi = scale->firstBmi, weightCount = scale->weightCount;
    const double bmiCount = scale->bmiCount;
    const long long base = area.originY();
    auto yB = [&](double z) { return coord(base - valueOffset(z, firstBmi, area.ph, bmiCount)); };
    auto xK = [&](double k) {
        return coord(static_cast<long long>(r) + intOffset(k, firstWeight, area.pw, weightCount));
    };
    const std::optional<double> steps = hoverSteps(in.mousex, r, area.pw, weightCount);
    if (!steps)
        return;
    const double k = firstWeight + *steps;
    const int x = xK(k);
    const double z = k / heightSquared;
    const int y = yB(z);
    frame::guide(canvas, area, x, y);
    const QString text = QCoreApplication::translate("BmiChart", "%1 Kg - BMI: %2")
                             .arg(wholeNumberText(k), fmt::fixed(z, 2));
    const int tw = canvas.textWidth(text);
    long long tx = static_cast<long long>(x) + 10;
    if (static_cast<long long>(x) + tw + 10 > area.xEnd())
        tx = static_cast<long long>(area.xEnd()) - tw;
    canvas.textOut(coord(tx), coord(static_cast<long long>(y) + 10), text);
}

void drawBmiChart(Canvas& canvas, int width, int height, int r, int l1, int l2, int l3, bool mouse,
                  const BmiChartInput& in) {
    drawBmiLayer(canvas, width, height, r, l1, l2, l3, in);
    if (mouse)
        drawBmiHover(canvas, width, height, r, in);
}

QByteArray bmiLayerKey(const BmiChartInput& in, const ChartFrameStyle& style) {
    LayerKey key;
    key.add(in.weight).add(in.height).add(in.bmi).add(style);
    // The texts of the layer change with the language.
    key.add(bmiAxisTitle()).add(weightAxisTitle());
    for (std::size_t i = kNormalClass; i < kBmiClasses.size(); ++i)
        key.add(calc::bmiClassLabel(kBmiClasses[i]));
    return key.bytes();
}

} // namespace welmora::charts

#pragma once

#include "charts/Canvas.h"
#include "charts/ChartLayout.h"
#include "diary/SpanSeries.h"
#include "diary/Trend.h"

#include <QByteArray>

#include <vector>

// The diary tab's chart: the entered weights (or calorie intakes) over a span
// of calendar days, joined by one polyline (a span with a single entered day
// shows it as a small filled square), with the date read-out of the entered
// day under the pointer. Weighings the trend leaves out are marked apart.
namespace welmora::charts {

struct DiaryChartInput {
    diary::DiarySpan span;           // DiarySpan::ofChart of the start date and the days field
    bool showCalories;               // the series holds calorie intakes instead of weights
    const diary::SpanSeries* series; // the span's values; null for none
    // The value axis always covers the fixed-intake projection over the span:
    // the energy tab's weight and where that intake takes it after the span's
    // days (calc::trajectory with the span's last offset as the days).
    double seedStart;
    double seedEnd;
    int mousex;
    // The diary's trend (TrendSeries::compute of the whole diary), drawn over
    // the span's days that have one as a second line when showTrend is on and
    // the series holds weights; the value axis then covers it too, and the
    // read-out adds the day's trend.
    const diary::TrendSeries* trend = nullptr;
    bool showTrend = false;
    // The diet's plan over the span (the planned weight of each day offset
    // 0..D, NaN where there is none), drawn in its own colour when the series
    // holds weights; the value axis covers it and the read-out adds the day's
    // planned weight. Null for none.
    const std::vector<double>* plan = nullptr;
    // The day numbers of the weighings the trend leaves out (ascending,
    // TrendSeries::leftOut), when the series holds weights: they are no part
    // of the line or of the value axis, and each is marked by a cross in the
    // warning red at its value, or at the edge of the plot it lies beyond;
    // the read-out says it was left out. Null for none.
    const std::vector<long long>* leftOut = nullptr;
    // "Fettmasse zeigen", when the series holds weights: the measured fat
    // mass of each day offset 0..D (kg, NaN where there is none), drawn
    // like the weighings in its own colour, and the plan's fat mass of each
    // morning (NaN where there is none), drawn like the plan. Both are on
    // the weight axis, which covers them, and the read-out names them. Null
    // for none.
    const std::vector<double>* fat = nullptr;
    const std::vector<double>* planFat = nullptr;
};

// Draws the chart into (0, 0)..(width, height) of canvas.
void drawDiaryChart(Canvas& canvas, int width, int height, int r, int l1, int l2, int l3,
                    bool mouse, const DiaryChartInput& in);

// The chart in two layers, which drawn one after the other give the chart with
// the hover read-out: everything but the pointer's guide and read-out, which
// depends only on diaryLayerKey; and the guide and read-out for in.mousex.
void drawDiaryLayer(Canvas& canvas, int width, int height, int r, int l1, int l2, int l3,
                    const DiaryChartInput& in);
void drawDiaryHover(Canvas& canvas, int width, int height, int r, const DiaryChartInput& in);
QByteArray diaryLayerKey(const DiaryChartInput& in, const ChartFrameStyle& style);

} // namespace welmora::charts

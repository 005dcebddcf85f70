#pragma once

#include "calc/Projection.h"
#include "charts/Canvas.h"
#include "charts/ChartLayout.h"

#include <QByteArray>

#include <span>

// The energy tab's chart: the weight day by day over the planned diet, with
// the hover read-out of the day under the pointer.
namespace welmora::charts {

struct ProjectionChartInput {
    // w(0)..w(N+1) as calc::trajectory computes it; at least w(0).
    std::span<const double> trajectory;
    // The diet plan of that trajectory (calc::dietPlan), N + 1 rows: the
    // read-out states the day's intake from it.
    std::span<const calc::DietPlanRow> plan;
    bool fixedIntake;
    int mousex;
};

// Draws the chart into (0, 0)..(width, height) of canvas.
void drawProjectionChart(Canvas& canvas, int width, int height, int r, int l1, int l2, int l3,
                         bool mouse, const ProjectionChartInput& in);

// The chart in two layers, which drawn one after the other give the chart with
// the hover read-out: everything but the pointer's guide and read-out, which
// depends only on projectionLayerKey; and the guide and read-out for in.mousex.
void drawProjectionLayer(Canvas& canvas, int width, int height, int r, int l1, int l2, int l3,
                         const ProjectionChartInput& in);
void drawProjectionHover(Canvas& canvas, int width, int height, int r,
                         const ProjectionChartInput& in);
QByteArray projectionLayerKey(const ProjectionChartInput& in, const ChartFrameStyle& style);

} // namespace welmora::charts

#pragma once

#include "calc/Projection.h"
#include "charts/Canvas.h"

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

} // namespace welmora::charts

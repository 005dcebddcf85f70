#pragma once

#include "calc/Energy.h"
#include "calc/Projection.h"
#include "charts/Canvas.h"

#include <vector>

// The energy tab's chart: the weight day by day over the planned diet, with
// the hover read-out of the day under the pointer. Drawing it also evaluates
// the projection: it returns the diet plan and the weight after the diet.
namespace welmora::charts {

struct ProjectionChartInput {
    calc::EnergyModel model;
    calc::Diet diet;
    int mousex;
};

struct ProjectionChartResult {
    std::vector<calc::DietPlanRow> plan; // N + 1 rows, day numbers 0..N
    double finalWeight;                  // w(N+1), unclamped
};

// Draws the chart into (0, 0)..(width, height) of canvas. The trajectory is
// computed once and shared by the scale, curve and hover passes. A diet
// longer than calc::kMaxProjectionDays (only while a larger number is being
// typed) is computed and drawn for that many days.
ProjectionChartResult drawProjectionChart(Canvas& canvas, int width, int height, int r, int l1,
                                          int l2, int l3, bool mouse,
                                          const ProjectionChartInput& in);

} // namespace welmora::charts

#pragma once

#include "charts/Canvas.h"
#include "charts/ChartLayout.h"

#include <QByteArray>

// The BMI tab's chart: BMI against body weight at the current height, with
// the category band lines, the BMI line, the current value and the hover
// read-out for the whole-kilogram weight under the pointer.
namespace welmora::charts {

struct BmiChartInput {
    double weight; // kg, the BMI tab's weight field
    double height; // m
    double bmi;    // the BMI field as shown
    int mousex;    // last pointer x over a chart surface
};

// Draws the chart into (0, 0)..(width, height) of canvas. A weight or height
// that leaves no weight or BMI range (height 0 while it is being typed, a
// negative weight) draws the empty frame only.
void drawBmiChart(Canvas& canvas, int width, int height, int r, int l1, int l2, int l3, bool mouse,
                  const BmiChartInput& in);

// The chart in two layers, which drawn one after the other give the chart with
// the hover read-out: everything but the pointer's guide and read-out, which
// depends only on bmiLayerKey; and the guide and read-out for in.mousex.
void drawBmiLayer(Canvas& canvas, int width, int height, int r, int l1, int l2, int l3,
                  const BmiChartInput& in);
void drawBmiHover(Canvas& canvas, int width, int height, int r, const BmiChartInput& in);
QByteArray bmiLayerKey(const BmiChartInput& in, const ChartFrameStyle& style);

} // namespace welmora::charts

#pragma once
// The charts in words, for screen readers: what each chart shows now, and the
// read-out a pointer at a place of a chart gives. The summaries are made from
// the project and its results, the same values the charts are drawn from.
#include "widgets/PaintBox.h"

#include <QString>

#include <functional>

class QSize;

namespace welmora {

namespace charts {
class Canvas;
}
namespace project {
class Project;
class Results;
} // namespace project

namespace chartwords {

// A chart's read-out for a pointer at x: draws the chart's hover.
using Hover = std::function<void(charts::Canvas& canvas, int width, int height, int x)>;
// The texts the hover draws on a surface of that size for each x of the plot
// (r to width - r), in the order it draws them; none elsewhere.
PaintBox::Readout readout(const QSize& size, int r, Hover hover);

// "BMI 29,05 bei 82,00 Kg, Übergewicht; Normalgewicht bis 70,56 Kg": the
// BMI field, the weight, the BMI's class and the highest weight of the
// healthy range at the height.
QString bmiSummary(const project::Project& project);
// "Diät über 60 Tage: von 82,00 Kg auf 75,10 Kg": the projection's days and
// its first and last weight.
QString projectionSummary(const project::Results& results);
// The diary chart's span, the first and last value entered in it with their
// dates and, over weights, the trend at the span's last weighed day.
QString diarySummary(const project::Project& project, const project::Results& results);

} // namespace chartwords
} // namespace welmora

#pragma once
// What each chart draws, built from the project and its results alone. The
// tabs hand these to their charts and the printout draws from them, so that
// the screen and the paper cannot show different charts, and printing needs
// no tab.
#include "charts/BmiChart.h"
#include "charts/DiaryChart.h"
#include "charts/ProjectionChart.h"

namespace welmora {

namespace project {
class Project;
class Results;
} // namespace project

namespace chartinputs {

// pointerX is where the pointer last was over a chart, for the read-out; the
// printout draws no read-out and leaves it at 0. The inputs point into the
// results, and hold as long as the project does not change.
charts::BmiChartInput bmi(const project::Project& project, int pointerX = 0);
charts::ProjectionChartInput projection(const project::Project& project,
                                        const project::Results& results, int pointerX = 0);
// The span's values and, when switched on, the plan over the span (a diet
// with a date, weights shown) and the trend (weights shown).
charts::DiaryChartInput diary(const project::Project& project, const project::Results& results,
                              int pointerX = 0);

} // namespace chartinputs
} // namespace welmora

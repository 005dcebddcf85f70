#pragma once

#include "calc/Energy.h"
#include "charts/Canvas.h"

#include <QDate>

namespace welmora::diary {
class DiaryGrid;
}

// The diary tab's chart: the entered weights (or calorie intakes) over a span
// of calendar days, joined by one polyline, with the date read-out of the
// entered day under the pointer.
namespace welmora::charts {

struct DiaryChartInput {
    QDate start;       // day number 0
    double days;       // the days field; D is its truncation
    bool showCalories; // plot the calorie intakes instead of the weights
    const diary::DiaryGrid* grid;
    double seedWeight; // the energy tab's weight
    double seedIntake; // the energy tab's daily intake
    calc::EnergyModel model;
    int mousex;
};

// Draws the chart into (0, 0)..(width, height) of canvas. Days outside the
// diary's years, and cells holding a value that is not finite, count as days
// without a value. A span beyond kMaxChartDays is drawn as kMaxChartDays days.
void drawDiaryChart(Canvas& canvas, int width, int height, int r, int l1, int l2, int l3,
                    bool mouse, const DiaryChartInput& in);

} // namespace welmora::charts

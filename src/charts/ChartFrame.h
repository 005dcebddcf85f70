#pragma once

#include "charts/Canvas.h"
#include "charts/ChartGeometry.h"

// The frame the three charts share: background, axes, titles, tick marks
// with their labels, and the hover's guide line and read-out.
namespace welmora::charts::frame {

// Plot size and axis origin of a chart area.
struct Area {
    int width;
    int height;
    int r;
    int pw; // width - 2r
    int ph; // height - 2r
    int originY() const { return coord(static_cast<long long>(height) - r); }
    int xEnd() const { return coord(static_cast<long long>(width) - r); }
};
Area area(int width, int height, int r);

// White background over the whole area, then the black x and y axes.
void background(Canvas& canvas, const Area& a);
// Text without background from here on, clear brush, black pen.
void beginText(Canvas& canvas);

// The y-axis title centred over the top of the y axis; with keepInside its
// left edge is raised to 5 when it would start further left.
void yTitle(Canvas& canvas, const Area& a, const QString& title, bool keepInside);
// The x-axis title right-aligned to the end of the x axis, 10 pixels above it.
void xTitle(Canvas& canvas, const Area& a, const QString& title);

// A tick on the y axis at pixel row y, with its label right-aligned 10 pixels
// left of the axis when label is not empty.
void yTick(Canvas& canvas, const Area& a, int y, int halfLength, const QString& label);
// A tick on the x axis at pixel column x, with its label centred 10 pixels
// below the axis when label is not empty.
void xTick(Canvas& canvas, const Area& a, int x, int halfLength, const QString& label);

// The hover guide: from (r, y) across to (x, y), then to (x, height - r).
void guide(Canvas& canvas, const Area& a, int x, int y);

} // namespace welmora::charts::frame

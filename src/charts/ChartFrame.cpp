/*
 * Draws the parts common to the charts from one Area, which carries the size, the margin r and the
 * plot size. background comes first because its fill covers whatever was drawn before, and
 * beginText then sets the state for labels. Sums are formed in 64 bits and passed through coord to
 * become pixel positions.
 */
#include "charts/ChartFrame.h"

#include <algorithm>

namespace welmora::charts::frame {

Area area(int width, int height, int r) {
    // A width of 400 with r 40 gives a plot width of 320.
    return {width, height, r, coord(static_cast<long long>(width) - 2LL * r),
            coord(static_cast<long long>(height) - 2LL * r)};
}

void background(Canvas& canvas, const Area& a) {
    canvas.setBrushStyle(BrushStyle::Solid);
    canvas.setBrushColor(clWhite);
    // The pen outlines the rectangle, so it must be white here or the area would get a coloured
    // border.
    canvas.setPenColor(clWhite);
    canvas.rectangle(0, 0, a.width, a.height);
    canvas.setPenColor(clBlack);
    canvas.line(a.r, a.originY(), a.xEnd(), a.originY());
    canvas.line(a.r, a.originY(), a.r, a.r);
}

void beginText(Canvas& canvas) {
    canvas.setTransparentText(true);
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.setPenColor(clBlack);
}

void yTitle(Canvas& canvas, const Area& a, const QString& title, bool keepInside) {
    int x = coord(static_cast<long long>(a.r) - canvas.textWidth(title) / 2);
    // With r 40 a title 100 pixels wide would start at -10 and is moved to 5.
    if (keepInside)
        x = std::max(x, 5);
    canvas.textOut(x, coord(static_cast<long long>(a.r) - canvas.textHeight(title)), title);
}

void xTitle(Canvas& canvas, const Area& a, const QString& title) {
    canvas.textOut(coord(static_cast<long long>(a.xEnd()) - canvas.textWidth(title)),
                   coord(static_cast<long long>(a.originY()) - 10 - canvas.textHeight(title)),
                   title);
}

void yTick(Canvas& canvas, const Area& a, int y, int halfLength, const QString& label) {
    // The end pixel is not painted, so half length 5 at r 40 covers columns 35 to 44.
    canvas.line(coord(static_cast<long long>(a.r) - halfLength), y,
                coord(static_cast<long long>(a.r) + halfLength), y);
    if (label.isEmpty())
        return;
    canvas.textOut(coord(static_cast<long long>(a.r) - canvas.textWidth(label) - 10),
                   coord(static_cast<long long>(y) - canvas.textHeight(label) / 2), label);
}

void xTick(Canvas& canvas, const Area& a, int x, int halfLength, const QString& label) {
    canvas.line(x, coord(static_cast<long long>(a.originY()) - halfLength), x,
                coord(static_cast<long long>(a.originY()) + halfLength));
    if (label.isEmpty())
        return;
    canvas.textOut(coord(static_cast<long long>(x) - canvas.textWidth(label) / 2),
                   coord(static_cast<long long>(a.originY()) + 10), label);
}

void guide(Canvas& canvas, const Area& a, int x, int y) {
    canvas.moveTo(a.r, y);
    canvas.lineTo(x, y);
    // Continues from (x, y) and so paints the corner pixel that the first line left out.
    canvas.lineTo(x, a.originY());
}

} // namespace welmora::charts::frame

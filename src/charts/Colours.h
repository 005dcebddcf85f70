#pragma once

#include "charts/Canvas.h"

#include <QColor>

class QPalette;

// Colours that stay readable on whatever palette the desktop gives: the
// contrast of two colours as the accessibility guidelines measure it, and the
// charts' colours for a screen of that palette.
namespace welmora::charts {

// Relative luminance of a colour, 0 (black) to 1 (white), from its sRGB
// components.
double luminance(const QColor& colour);
// The contrast ratio of two colours, 1 (the same) to 21 (black on white).
double contrast(const QColor& a, const QColor& b);
// The colour with its hue kept and its lightness moved away from
// `background` just enough for a contrast of at least `ratio`; unchanged when
// it has that contrast already. Where no lightness reaches the ratio, the
// farthest one (black or white).
QColor withContrast(const QColor& colour, const QColor& background, double ratio);
// Text on `background`: `preferred` where it has a contrast of at least
// 4.5 : 1, else black or white, whichever has more.
QColor readableText(const QColor& background, const QColor& preferred);

// The colours a chart is drawn in. The charts draw with the classic colours of
// Canvas.h; a canvas shows each through this table. On paper (the printout,
// the exported images) they are those colours on white.
struct ChartColours {
    QColor paper = clWhite;
    QColor ink = clBlack;
    QColor green = clGreen;
    QColor red = clRed;
    QColor blue = clBlue;
    QColor orange = clDarkOrange;
    QColor purple = clPurple;

    // White paper with the classic colours.
    static ChartColours onPaper() { return {}; }
    // A chart on the screen: the palette's background and text, and curves
    // with a contrast of at least 3 : 1 to that background (text at least
    // 4.5 : 1). On a white background only the orange, too faint there,
    // comes out darker than on paper.
    static ChartColours forPalette(const QPalette& palette);

    // The colour to show for one of the classic colours.
    QColor show(const QColor& classic) const;

    friend bool operator==(const ChartColours&, const ChartColours&) = default;
};

} // namespace welmora::charts

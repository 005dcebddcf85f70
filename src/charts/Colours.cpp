/*
 * Measures how far two colours stand apart in linear light and moves one that is too faint along
 * its HSL lightness until it stands out. withContrast and readableText both judge through
 * contrast, which rests on luminance. forPalette settles the paper first, because the ink and the
 * curve colours are measured against it; show then looks up the results.
 */
#include "charts/Colours.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

namespace welmora::charts {
namespace {

// Undoes the sRGB transfer curve, so that luminance sums linear light: a component of 0.5 comes to
// about 0.214.
double channel(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double luminance(const QColor& colour) {
    const QColor c = colour.toRgb();
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
           0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // The 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor withContrast(const QColor& colour, const QColor& background, double ratio) {
    if (contrast(colour, background) >= ratio)
        return colour;
    // Towards white on a dark background, towards black on a light one.
    const bool lighten = contrast(Qt::white, background) >= contrast(Qt::black, background);
    const QColor hsl = colour.toHsl();
    const float h = hsl.hslHueF();
    const float s = hsl.hslSaturationF();
    float lo = hsl.lightnessF();
    float hi = lighten ? 1.0f : 0.0f;
    if (contrast(QColor::fromHslF(h, s, hi), background) < ratio)
        return QColor::fromHslF(h, s, hi).toRgb();
    // The lightness closest to the colour's own that reaches the ratio.
    for (int i = 0; i < 24; ++i) {
        // hi reaches the ratio and lo falls short, and each halving keeps it so, which is why hi
        // is the one returned. When darkening, lo is the larger number; the midpoint works either
        // way.
        const float mid = (lo + hi) / 2;
        if (contrast(QColor::fromHslF(h, s, mid), background) >= ratio)
            hi = mid;
        else
            lo = mid;
    }
    return QColor::fromHslF(h, s, hi).toRgb();
}

QColor readableText(const QColor& background, const QColor& preferred) {
    if (contrast(preferred, background) >= 4.5)
        return preferred;
    // A tie goes to black.
    return contrast(Qt::black, background) >= contrast(Qt::white, background) ? QColor(Qt::black)
                                                                            : QColor(Qt::white);
}

ChartColours ChartColours::forPalette(const QPalette& palette) {
    ChartColours c;
    c.paper = palette.color(QPalette::Active, QPalette::Base).toRgb();
    c.ink = readableText(c.paper, palette.color(QPalette::Active, QPalette::Text).toRgb());
    // Lines and marks need 3 : 1 against the background.
    c.green = withContrast(clGreen, c.paper, 3.0);
    c.red = withContrast(clRed, c.paper, 3.0);
    c.blue = withContrast(clBlue, c.paper, 3.0);
    c.orange = withContrast(clDarkOrange, c.paper, 3.0);
    c.purple = withContrast(clPurple, c.paper, 3.0);
    return c;
}

// Matches by QColor equality; a colour outside the table comes back unchanged, whatever the
// palette.
QColor ChartColours::show(const QColor& classic) const {
    if (classic == clWhite)
        return paper;
    if (classic == clBlack)
        return ink;
    if (classic == clGreen)
        return green;
    if (classic == clRed)
        return red;
    if (classic == clBlue)
        return blue;
    if (classic == clDarkOrange)
        return orange;
    if (classic == clPurple)
        return purple;
    return classic;
}

} // namespace welmora::charts

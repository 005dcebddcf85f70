#pragma once

#include <QColor>
#include <QString>

// The drawing surface the charts paint on. It offers the small set of
// operations the charts need, with the semantics of a classic GDI canvas:
// a brush fills, a pen outlines and draws lines, rectangles exclude their
// right and bottom edge, lineTo does not paint its end pixel, and text is
// placed by its top-left corner.
namespace welmora::charts {

inline constexpr QColor clWhite{255, 255, 255};
inline constexpr QColor clBlack{0, 0, 0};
inline constexpr QColor clGreen{0, 128, 0};
inline constexpr QColor clRed{255, 0, 0};
inline constexpr QColor clBlue{0, 0, 255};
inline constexpr QColor clDarkOrange{255, 140, 0};
inline constexpr QColor clPurple{128, 0, 128};

enum class BrushStyle { Solid, Clear };

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void setBrushColor(const QColor& color) = 0;
    virtual void setBrushStyle(BrushStyle style) = 0;
    virtual void setPenColor(const QColor& color) = 0;
    // Text drawn without filling its background when true; with the brush
    // colour behind it when false (the initial state).
    virtual void setTransparentText(bool transparent) = 0;

    // Fills (x1, y1)..(x2, y2) with the brush (unless the brush is clear) and
    // outlines it with the pen. The right column x2 and the bottom row y2 are
    // not painted.
    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void moveTo(int x, int y) = 0;
    // A line in the pen colour from the current position to (x, y), which
    // becomes the current position. The end pixel itself is not painted.
    virtual void lineTo(int x, int y) = 0;
    // Text with its top-left corner at (x, y).
    virtual void textOut(int x, int y, const QString& text) = 0;
    virtual int textWidth(const QString& text) = 0;
    virtual int textHeight(const QString& text) = 0;

    void line(int x1, int y1, int x2, int y2) {
        moveTo(x1, y1);
        lineTo(x2, y2);
    }
};

} // namespace welmora::charts

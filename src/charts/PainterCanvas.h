#pragma once

#include "charts/Canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPoint>

#include <vector>

class QPainter;

namespace welmora::charts {

// A canvas on an active QPainter: an off-screen image for the screen, or a
// printer. Lines are drawn one pixel wide, without antialiasing and without
// their end pixel. Consecutive lineTo calls in one colour are collected and
// drawn as one polyline, so a curve of thousands of days costs one call.
class PainterCanvas : public Canvas {
public:
    // The painter must stay active while the canvas lives. The canvas sets
    // the chart font on it and takes its metrics on the painter's device.
    explicit PainterCanvas(QPainter& painter);
    PainterCanvas(QPainter& painter, const QFont& font);
    ~PainterCanvas() override;

    PainterCanvas(const PainterCanvas&) = delete;
    PainterCanvas& operator=(const PainterCanvas&) = delete;

    // The charts' font: the system's general typeface at 8 points.
    static QFont defaultFont();

    // Draws the lines still collected. Done by the destructor; call it before
    // using the painter directly.
    void flush();

    void setBrushColor(const QColor& color) override { brushColor_ = color; }
    void setBrushStyle(BrushStyle style) override { brushStyle_ = style; }
    void setPenColor(const QColor& color) override;
    void setTransparentText(bool transparent) override { transparent_ = transparent; }

    void rectangle(int x1, int y1, int x2, int y2) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void textOut(int x, int y, const QString& text) override;
    int textWidth(const QString& text) override;
    int textHeight(const QString& text) override;

private:
    void usePainterPen(const QColor& color);

    QPainter& painter_;
    QFont font_;
    QFontMetrics metrics_;
    int ascent_;
    QColor brushColor_ = clWhite;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    QColor penColor_ = clBlack;
    QColor painterPenColor_;
    bool transparent_ = false;
    QPoint pos_;
    std::vector<QPoint> pending_;  // polyline not drawn yet; empty or >= 2 points
    QHash<QString, int> widths_;
};

} // namespace welmora::charts

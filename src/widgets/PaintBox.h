#pragma once

#include "charts/LayeredImage.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

namespace welmora {

// A chart surface. Its owner draws a chart in two layers with draw(): the part
// that depends only on the chart's inputs, kept between drawings and drawn
// again only when those inputs (or the surface's size, pixel ratio or font)
// change, and the pointer's guide and read-out over it. The picture is made
// off-screen at the screen's resolution (size x device pixel ratio) and copied
// onto the screen where it changed, so the surface never shows a half-drawn
// chart.
//
// The surface keeps the last drawing and shows it again for every paint the
// window system asks for. It asks its owner for a new drawing only when it has
// none that fits: before the first show, after a resize or a change of the
// pixel ratio, after invalidate(), and when its last drawing was made while it
// was hidden (the pointer position a chart reads may have moved on another tab
// since), and when the palette changes: the chart follows the screen's
// palette. An idle surface therefore draws nothing. Mouse moves are passed on
// with the pointer position.
class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent = nullptr);

    // Called with the surface when it needs a fresh drawing.
    void setPaintHandler(std::function<void()> handler) { paintHandler_ = std::move(handler); }
    void setMouseMoveHandler(std::function<void(int, int)> handler) {
        mouseMoveHandler_ = std::move(handler);
    }

    using Draw = charts::LayeredImage::Draw;
    // A drawing of the chart: `layer` (everything `key` determines) unless the
    // kept one fits, then `overlay` over it. A surface without area draws
    // nothing.
    void draw(const QByteArray& key, const Draw& layer, const Draw& overlay);
    // The picture shown, at the surface's device pixel ratio.
    const QImage& image() const { return picture_.image(); }
    // How many drawings the surface has been handed so far, and how many of
    // them drew the lower layer.
    int drawings() const { return drawings_; }
    int layerDrawings() const { return picture_.layerDrawings(); }
    // Drops the drawing, so that the next paint draws anew.
    void invalidate();
    // The chart's colours on this surface: those of its palette.
    const charts::ChartColours& colours();
    // True while the window system's paint of this surface runs: a drawing
    // made then was not caused by the user or the program.
    bool inPaintEvent() const { return inPaintEvent_; }

    QSize sizeHint() const override { return designSize_; }
    void setDesignSize(const QSize& size);

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::function<void()> paintHandler_;
    std::function<void(int, int)> mouseMoveHandler_;
    charts::LayeredImage picture_;
    std::optional<charts::ChartColours> colours_;
    int drawings_ = 0;
    bool stale_ = true;
    bool inPaintEvent_ = false;
    QSize designSize_; // set by the window for each surface
};

} // namespace welmora

#pragma once

#include <QImage>
#include <QWidget>

#include <functional>
#include <utility>

namespace welmora {

// A chart surface. Its owner draws a chart into an off-screen image of the
// surface's size and hands it over with showImage(); the surface copies it onto
// the screen in one operation, so it never shows a half-drawn chart.
//
// The surface keeps the last drawing and shows it again for every paint the
// window system asks for. It asks its owner for a new drawing only when it has
// none that fits: before the first show, after a resize, after invalidate(),
// and when its last drawing was made while it was hidden (the pointer position
// a chart reads may have moved on another tab since). An idle surface
// therefore draws nothing. Mouse moves are passed on with the pointer position.
class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent = nullptr);

    // Called with the surface when it needs a fresh drawing.
    void setPaintHandler(std::function<void()> handler) { paintHandler_ = std::move(handler); }
    void setMouseMoveHandler(std::function<void(int, int)> handler) {
        mouseMoveHandler_ = std::move(handler);
    }

    // Hands the current drawing's buffer back for reuse by the next drawing.
    QImage takeImage() { return std::exchange(image_, QImage()); }
    // Takes a finished drawing and shows it.
    void showImage(QImage image);
    const QImage& image() const { return image_; }
    // How many drawings the surface has been handed so far.
    int drawings() const { return drawings_; }
    // Drops the drawing, so that the next paint draws anew.
    void invalidate();
    // True while the window system's paint of this surface runs: a drawing
    // made then was not caused by the user or the program.
    bool inPaintEvent() const { return inPaintEvent_; }

    QSize sizeHint() const override { return designSize_; }
    void setDesignSize(const QSize& size);

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::function<void()> paintHandler_;
    std::function<void(int, int)> mouseMoveHandler_;
    QImage image_;
    int drawings_ = 0;
    bool stale_ = true;
    bool inPaintEvent_ = false;
    QSize designSize_{635, 300};
};

} // namespace welmora

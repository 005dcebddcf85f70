#pragma once

#include <QImage>
#include <QWidget>

#include <functional>
#include <utility>

namespace welmora {

// A chart surface. Its owner draws a chart into an off-screen image of the
// surface's size and hands it over with showImage(); the surface copies it onto
// the screen in one operation, so it never shows a half-drawn chart. When the
// window system asks the surface to paint and no image of the current size was
// handed over since the last paint, the surface asks its owner to draw one.
// Mouse moves are passed on with the pointer position.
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
    // Drops the drawing, so that the next paint draws anew.
    void invalidate();

    QSize sizeHint() const override { return designSize_; }
    void setDesignSize(const QSize& size);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::function<void()> paintHandler_;
    std::function<void(int, int)> mouseMoveHandler_;
    QImage image_;
    bool fresh_ = false;
    QSize designSize_{635, 300};
};

} // namespace welmora

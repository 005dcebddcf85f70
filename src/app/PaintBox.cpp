/*
 * Keeps a finished chart image and copies it to the screen. When the image is stale or of another
 * size, paintEvent() calls the paint handler, which has to deliver through showImage() before it
 * returns for the new drawing to appear in that same paint.
 */
#include "app/PaintBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace welmora {

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PaintBox::setDesignSize(const QSize& size) {
    designSize_ = size;
    resize(size);
    updateGeometry();
}

void PaintBox::showImage(QImage image) {
    image_ = std::move(image);
    fresh_ = true;
    update();
}

void PaintBox::invalidate() {
    fresh_ = false;
    update();
}

void PaintBox::paintEvent(QPaintEvent*) {
    if ((!fresh_ || image_.size() != size()) && paintHandler_)
        paintHandler_();
    fresh_ = false;
    QPainter p(this);
    // WA_OpaquePaintEvent means Qt clears nothing beforehand, so without a fitting image the whole
    // surface is filled white.
    if (image_.size() == size())
        p.drawImage(0, 0, image_);
    else
        p.fillRect(rect(), Qt::white);
}

void PaintBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (mouseMoveHandler_)
        mouseMoveHandler_(pos.x(), pos.y());
}

} // namespace welmora

#include "widgets/PaintBox.h"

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
    ++drawings_;
    // A drawing made while hidden read a pointer position that may be old by
    // the time the surface is shown: it is kept as a buffer, not as pixels.
    stale_ = !isVisible();
    // Inside a paint the image is copied right after this returns; asking for
    // another paint here would make every paint schedule the next.
    if (!inPaintEvent_)
        update();
}

void PaintBox::invalidate() {
    stale_ = true;
    update();
}

void PaintBox::paintEvent(QPaintEvent*) {
    if ((stale_ || image_.size() != size()) && paintHandler_) {
        inPaintEvent_ = true;
        paintHandler_();
        inPaintEvent_ = false;
    }
    QPainter p(this);
    if (image_.size() == size())
        p.drawImage(0, 0, image_);
    else
        p.fillRect(rect(), Qt::white);
}

void PaintBox::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    stale_ = true;
}

void PaintBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (mouseMoveHandler_)
        mouseMoveHandler_(pos.x(), pos.y());
}

} // namespace welmora

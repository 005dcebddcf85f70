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

void PaintBox::draw(const QByteArray& key, const Draw& layer, const Draw& overlay) {
    const QRegion changed = picture_.draw(size(), devicePixelRatioF(), key, layer, overlay,
                                          colours());
    ++drawings_;
    // A drawing made while hidden read a pointer position that may be old by
    // the time the surface is shown: it is kept as a buffer, not as pixels.
    stale_ = !isVisible();
    // Inside a paint the picture is copied right after this returns; asking
    // for another paint here would make every paint schedule the next.
    if (!inPaintEvent_ && !changed.isEmpty())
        update(changed);
}

const charts::ChartColours& PaintBox::colours() {
    if (!colours_)
        colours_ = charts::ChartColours::forPalette(palette());
    return *colours_;
}

void PaintBox::invalidate() {
    stale_ = true;
    update();
}

void PaintBox::paintEvent(QPaintEvent* event) {
    const qreal dpr = devicePixelRatioF();
    if ((stale_ || !picture_.fits(size(), dpr)) && paintHandler_) {
        inPaintEvent_ = true;
        paintHandler_();
        inPaintEvent_ = false;
    }
    QPainter p(this);
    if (picture_.fits(size(), dpr)) {
        // Only the part asked for: after a mouse move, the old and the new
        // read-out.
        for (const QRect& r : event->region())
            p.drawImage(QRectF(r), picture_.image(),
                        QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr));
    } else {
        p.fillRect(rect(), palette().color(QPalette::Base));
    }
}

void PaintBox::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A new palette (the desktop's theme changed) gives the chart new colours.
    if (event->type() == QEvent::PaletteChange) {
        colours_.reset();
        invalidate();
    }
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

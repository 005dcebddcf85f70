#include "widgets/PaintBox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace welmora {
namespace {

// The surface as assistive tools see it: a chart, described by its owner.
class PaintBoxAccessible : public QAccessibleWidget {
public:
    explicit PaintBoxAccessible(PaintBox* box) : QAccessibleWidget(box, QAccessible::Chart) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description)
            return static_cast<const PaintBox*>(widget())->description();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* paintBoxAccessible(const QString& className, QObject* object) {
    if (object && object->isWidgetType() &&
        className == QLatin1String(PaintBox::staticMetaObject.className()))
        return new PaintBoxAccessible(static_cast<PaintBox*>(object));
    return nullptr;
}

// How many read-outs Page Up and Page Down move.
constexpr int kPageSteps = 10;

} // namespace

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
    static const bool accessible = [] {
        QAccessible::installFactory(&paintBoxAccessible);
        return true;
    }();
    Q_UNUSED(accessible)
    setFocusPolicy(Qt::StrongFocus);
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
    // The focus frame goes over the picture on the screen only: the picture
    // itself (printout, export, image()) has none.
    if (hasFocus()) {
        QPen pen(palette().color(QPalette::Highlight), 2);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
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
    lastMouseY_ = pos.y();
    // The pointer takes the read-out back from the keys; only then do the
    // words change (a plain pointer move leaves them as they are).
    const bool fromKeys = keysReading_ || !keyReadout_.isEmpty();
    keysReading_ = false;
    keyReadout_.clear();
    if (mouseMoveHandler_)
        mouseMoveHandler_(pos.x(), pos.y());
    if (fromKeys)
        announce();
}

void PaintBox::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void PaintBox::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // The next visit starts with the summary alone.
    keysReading_ = false;
    keyReadout_.clear();
    announce();
    update();
}

void PaintBox::keyPressEvent(QKeyEvent* event) {
    if (!reader_ || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        moveReadout(-1, false);
        break;
    case Qt::Key_Right:
        moveReadout(1, false);
        break;
    case Qt::Key_PageUp:
        moveReadout(-kPageSteps, false);
        break;
    case Qt::Key_PageDown:
        moveReadout(kPageSteps, false);
        break;
    case Qt::Key_Home:
        moveReadout(-1, true);
        break;
    case Qt::Key_End:
        moveReadout(1, true);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void PaintBox::moveReadout(int steps, bool toEnd) {
    const Readout readout = reader_();
    const int w = width();
    const int dir = steps < 0 ? -1 : 1;
    std::optional<int> target;
    if (toEnd) {
        for (int x = dir < 0 ? 0 : w - 1; x >= 0 && x < w; x += -dir)
            if (!readout(x).isEmpty()) {
                target = x;
                break;
            }
    } else {
        // Pixel by pixel from where the read-out is now to where it shows
        // something else: the next step of the axis. A read-out off the
        // surface comes in from its edge.
        int x = position_ ? position_() : 0;
        QStringList shown = readout(x);
        for (int n = 0; n < std::abs(steps); ++n) {
            int i = dir > 0 ? std::max(x + 1, 0) : std::min(x - 1, w - 1);
            std::optional<int> next;
            for (; i >= 0 && i < w; i += dir) {
                QStringList texts = readout(i);
                if (!texts.isEmpty() && texts != shown) {
                    next = i;
                    shown = std::move(texts);
                    break;
                }
            }
            if (!next)
                break;
            x = *next;
            target = x;
        }
    }
    // The same mouse move a pointer there gives, so that the picture is the
    // pointer's.
    if (target && mouseMoveHandler_)
        mouseMoveHandler_(*target, lastMouseY_ >= 0 ? lastMouseY_ : height() / 2);
    keysReading_ = true;
    readCurrent(readout);
    announce();
}

void PaintBox::readCurrent(const Readout& readout) {
    keyReadout_ = position_ ? readout(position_()) : QStringList();
}

void PaintBox::setSummary(const QString& summary) {
    summary_ = summary;
    // The chart changed under the read-out the keys show: it is read anew.
    if (keysReading_ && reader_)
        readCurrent(reader_());
    announce();
}

QString PaintBox::description() const {
    if (keyReadout_.isEmpty())
        return summary_;
    return summary_ + QStringLiteral("; ") +
           tr("Anzeige: %1").arg(keyReadout_.join(QStringLiteral(", ")));
}

void PaintBox::announce() {
    const QString now = description();
    if (now == announced_)
        return;
    announced_ = now;
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
    emit descriptionChanged(now);
}

} // namespace welmora

#include "charts/LayeredImage.h"

#include "charts/PainterCanvas.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace welmora::charts {

// The corners may come in either order; sorting them first matters because a QRect with its right
// edge left of its left edge counts as empty and would be lost from the bounds.
void BoundsCanvas::rectangle(int x1, int y1, int x2, int y2) {
    add(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
              QPoint(std::max(x1, x2), std::max(y1, y2)))
            .adjusted(-1, -1, 1, 1));
    inner_.rectangle(x1, y1, x2, y2);
}

// Paints nothing, so it adds no box; the position is only the start of the next line's box.
void BoundsCanvas::moveTo(int x, int y) {
    pos_ = QPoint(x, y);
    inner_.moveTo(x, y);
}

void BoundsCanvas::lineTo(int x, int y) {
    // A pixel around the line: a cosmetic pen at a fractional ratio may
    // round to the neighbouring device row.
    add(QRect(QPoint(std::min(pos_.x(), x), std::min(pos_.y(), y)),
              QPoint(std::max(pos_.x(), x), std::max(pos_.y(), y)))
            .adjusted(-2, -2, 2, 2));
    pos_ = QPoint(x, y);
    inner_.lineTo(x, y);
}

void BoundsCanvas::textOut(int x, int y, const QString& text) {
    const int h = inner_.textHeight(text);
    // The margin is one text height on each side: a text 40 wide and 12 high at (100, 50) is noted
    // as 64 x 36 at (88, 38).
    const QRect r = QRect(x, y, inner_.textWidth(text), h).adjusted(-h, -h, h, h);
    add(r);
    textBounds_ |= r;
    inner_.textOut(x, y, text);
}

// Rounded up so that a partly covered last pixel still exists: 101 logical pixels at 1.25 are
// 126.25, hence 127.
QSize LayeredImage::deviceSize(QSize size, qreal dpr) {
    return QSize(int(std::ceil(size.width() * dpr)), int(std::ceil(size.height() * dpr)));
}

bool LayeredImage::fits(QSize size, qreal dpr) const {
    return !image_.isNull() && image_.size() == deviceSize(size, dpr) &&
           image_.devicePixelRatio() == dpr;
}

namespace {

// Copies the pixels of `area` (device pixels, inside both images) from one
// image to another of the same size and format.
void copyPixels(const QImage& from, QImage& to, const QRect& area) {
    // Four bytes a pixel, which holds for the Format_RGB32 both images are created with. Rows are
    // copied one at a time because only part of each is wanted.
    const qsizetype bytes = qsizetype(area.width()) * 4;
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memcpy(to.scanLine(y) + qsizetype(area.left()) * 4,
                    from.constScanLine(y) + qsizetype(area.left()) * 4, size_t(bytes));
}

// The device pixels covering a rectangle of logical pixels.
QRect toDevice(const QRect& logical, qreal dpr) {
    if (logical.isEmpty())
        return {};
    // QRect's right() and bottom() are inclusive, so 1 is added before scaling and taken off again
    // afterwards. At ratio 1.5 the logical columns 3..4 span 4.5 to 7.5 and give the device
    // columns 4..7.
    const int left = int(std::floor(logical.left() * dpr));
    const int top = int(std::floor(logical.top() * dpr));
    const int right = int(std::ceil((logical.right() + 1) * dpr));
    const int bottom = int(std::ceil((logical.bottom() + 1) * dpr));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRect toLogical(const QRect& device, qreal dpr) {
    if (device.isEmpty())
        return {};
    const int left = int(std::floor(device.left() / dpr));
    const int top = int(std::floor(device.top() / dpr));
    const int right = int(std::ceil((device.right() + 1) / dpr));
    const int bottom = int(std::ceil((device.bottom() + 1) / dpr));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

} // namespace

QRegion LayeredImage::draw(QSize size, qreal dpr, const QByteArray& key, const Draw& layer,
                           const Draw& overlay, const ChartColours& colours) {
    if (size.isEmpty()) {
        layer_ = QImage();
        image_ = QImage();
        key_.clear();
        overlay_.clear();
        lateNumbers_.clear();
        return {};
    }
    const QFont font = PainterCanvas::defaultFont();
    const QSize device = deviceSize(size, dpr);
    const QRect whole(QPoint(0, 0), device);
    // Everything the layer depends on: the chart's key, the surface, the font
    // and the colours.
    LayerKey full;
    full.add(size.width()).add(size.height()).add(dpr).add(font.key());
    for (const QColor& c : {colours.paper, colours.ink, colours.green, colours.red, colours.blue,
                            colours.orange})
        full.add(static_cast<unsigned int>(c.rgba()));
    full.add(static_cast<long long>(key.size()));
    QByteArray fullKey = full.bytes() + key;

    auto recordOverlay = [&](const BoundsCanvas& bounds) {
        overlay_.clear();
        for (const QRect& piece : bounds.pieces()) {
            const QRect r = toDevice(piece, dpr) & whole;
            if (!r.isEmpty())
                overlay_.push_back(r);
        }
    };

    if (!fits(size, dpr) || image_.format() != QImage::Format_RGB32 || fullKey != key_) {
        // A new picture is drawn in one go, the layer and the overlay on one
        // canvas, as the whole chart is drawn. Its layer is kept only once the
        // overlay alone changes: a picture that is drawn once (a start, a
        // value being typed) costs one drawing and one image.
        if (image_.size() != device || image_.format() != QImage::Format_RGB32)
            image_ = QImage(device, QImage::Format_RGB32);
        image_.setDevicePixelRatio(dpr);
        layer_ = QImage();
        {
            QPainter painter(&image_);
            PainterCanvas canvas(painter, font);
            canvas.setColours(colours);
            layer(canvas, size.width(), size.height());
            lateNumbers_ = canvas.pendingNumbers();
            BoundsCanvas bounds(canvas);
            overlay(bounds, size.width(), size.height());
            recordOverlay(bounds);
        }
        ++layerDrawings_;
        key_ = std::move(fullKey);
        return QRegion(QRect(QPoint(0, 0), size));
    }

    // The same layer under another overlay: kept from now on.
    if (layer_.isNull()) {
        layer_ = QImage(device, QImage::Format_RGB32);
        layer_.setDevicePixelRatio(dpr);
        QPainter painter(&layer_);
        PainterCanvas canvas(painter, font);
        canvas.setColours(colours);
        layer(canvas, size.width(), size.height());
        ++layerDrawings_;
    }
    // Back to the layer where the last overlay was.
    QRegion dirty;
    for (const QRect& r : overlay_) {
        copyPixels(layer_, image_, r);
        dirty += r;
    }
    {
        QPainter painter(&image_);
        PainterCanvas canvas(painter, font);
        canvas.setColours(colours);
        BoundsCanvas bounds(canvas);
        overlay(bounds, size.width(), size.height());
        recordOverlay(bounds);
        const QRect text = bounds.textBounds();
        if (!text.isEmpty() &&
            std::any_of(lateNumbers_.begin(), lateNumbers_.end(),
                        [&](const QRect& number) { return number.intersects(text); })) {
            canvas.flush();
            PainterCanvas once(painter, font);
            once.setColours(colours);
            layer(once, size.width(), size.height());
            overlay(once, size.width(), size.height());
        }
    }
    for (const QRect& r : overlay_)
        dirty += r;
    QRegion logical;
    for (const QRect& r : dirty)
        logical += toLogical(r, dpr);
    return logical;
}

} // namespace welmora::charts

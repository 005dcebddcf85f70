#pragma once

#include "charts/Canvas.h"
#include "charts/Colours.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QRegion>

#include <functional>
#include <span>
#include <type_traits>
#include <vector>

// A chart surface's picture in two layers. A mouse move over a chart changes
// only the pointer's guide and read-out; everything else (frame, axes, ticks,
// labels, bands, curves) is drawn once into a kept image and copied from
// there, and only the parts the guide and read-out cover are drawn again.
namespace welmora::charts {

// The bytes of everything a chart's lower layer depends on.
class LayerKey {
public:
    template <class T>
    requires std::is_trivially_copyable_v<T> && std::has_unique_object_representations_v<T>
        LayerKey& add(const T& value) {
        bytes_.append(reinterpret_cast<const char*>(&value), qsizetype(sizeof value));
        return *this;
    }
    LayerKey& add(double value) {
        bytes_.append(reinterpret_cast<const char*>(&value), qsizetype(sizeof value));
        return *this;
    }
    LayerKey& add(std::span<const double> values) {
        add(static_cast<long long>(values.size()));
        bytes_.append(reinterpret_cast<const char*>(values.data()), qsizetype(values.size_bytes()));
        return *this;
    }
    LayerKey& add(const QString& text) {
        add(static_cast<long long>(text.size()));
        bytes_.append(reinterpret_cast<const char*>(text.constData()),
                      qsizetype(text.size() * qsizetype(sizeof(QChar))));
        return *this;
    }
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

// A canvas that passes every operation on to another one and keeps the
// bounding rectangle of all it may have painted.
class BoundsCanvas : public Canvas {
public:
    explicit BoundsCanvas(Canvas& inner) : inner_(inner) {}

    // Logical pixels; generous around text, whose glyphs may reach past their
    // advance and line height. textBounds() covers the texts alone.
    QRect bounds() const { return bounds_; }
    QRect textBounds() const { return textBounds_; }
    // The same piece by piece: a thin box for each line, a box for each text.
    const std::vector<QRect>& pieces() const { return pieces_; }

    void setBrushColor(const QColor& color) override { inner_.setBrushColor(color); }
    void setBrushStyle(BrushStyle style) override { inner_.setBrushStyle(style); }
    void setPenColor(const QColor& color) override { inner_.setPenColor(color); }
    void setTransparentText(bool transparent) override { inner_.setTransparentText(transparent); }
    void rectangle(int x1, int y1, int x2, int y2) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void textOut(int x, int y, const QString& text) override;
    int textWidth(const QString& text) override { return inner_.textWidth(text); }
    int textHeight(const QString& text) override { return inner_.textHeight(text); }

private:
    void add(const QRect& r) {
        bounds_ |= r;
        pieces_.push_back(r);
    }
    Canvas& inner_;
    QRect bounds_;
    QRect textBounds_;
    std::vector<QRect> pieces_;
    QPoint pos_;
};

class LayeredImage {
public:
    // Draws a chart of width x height into a canvas.
    using Draw = std::function<void(Canvas& canvas, int width, int height)>;

    // The picture of a surface of `size` logical pixels at device pixel ratio
    // `dpr`: `layer` drawn, then `overlay` over it, with the chart font on an
    // image of size x dpr device pixels. A new `key` (or size, ratio, font or
    // colours) draws both in one go; the next drawing with the same key keeps
    // the layer in an image of its own, and from then on each drawing
    // restores the picture from it where the last overlay was and draws the
    // new overlay. Returns the part of the surface whose pixels may have
    // changed, in logical pixels.
    QRegion draw(QSize size, qreal dpr, const QByteArray& key, const Draw& layer,
                 const Draw& overlay, const ChartColours& colours = ChartColours::onPaper());

    // The picture, with the device pixel ratio set; null for an empty size.
    const QImage& image() const { return image_; }
    // Whether the picture is one of `size` logical pixels at `dpr`.
    bool fits(QSize size, qreal dpr) const;
    // How often the layer was drawn: once for each new key, and once more
    // when an overlay is drawn over the same layer for the first time.
    int layerDrawings() const { return layerDrawings_; }
    // The image size in device pixels of a surface.
    static QSize deviceSize(QSize size, qreal dpr);

private:
    QImage layer_; // null until the overlay alone changes
    QImage image_;
    QByteArray key_;
    std::vector<QRect> overlay_; // device pixels of image_ that may differ from layer_
    // The numbers the layer's canvas drew last, in one run after everything
    // else (logical pixels). Drawn in one go, text over them comes before
    // them; an overlay whose text meets them is drawn with the layer in one
    // go, so that its pixels are exactly those.
    std::vector<QRect> lateNumbers_;
    int layerDrawings_ = 0;
};

} // namespace welmora::charts

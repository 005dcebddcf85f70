#pragma once

#include "charts/LayeredImage.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

namespace welmora {

// A chart surface. Its owner draws a chart in two layers with draw(): the part
// that depends only on the chart's inputs, drawn again only when those inputs
// (or the surface's size, pixel ratio or font) change and kept once the
// pointer moves, and the pointer's guide and read-out over it. The picture is made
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
//
// For the keyboard and screen readers the surface is a control of its own: the
// Tab key reaches it, a frame in the palette's highlight colour shows the
// focus, and assistive tools see it as a chart with a name and a description.
// The description is the owner's summary of what the chart shows; it is
// announced whenever it changes. With the focus on the surface, Left and
// Right move the pointer's read-out one step along the axis, Page Up and
// Page Down ten steps, Home and End to the axis's first and last step: the
// surface passes the owner the same mouse move a pointer at that place would
// give, and the description then also reads the read-out.
class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent = nullptr);

    // Called with the surface when it needs a fresh drawing.
    void setPaintHandler(std::function<void()> handler) { paintHandler_ = std::move(handler); }
    void setMouseMoveHandler(std::function<void(int, int)> handler) {
        mouseMoveHandler_ = std::move(handler);
    }

    // The texts of the read-out a pointer at x gives, in drawing order; none
    // where it gives none. Keys step from read-out to read-out.
    using Readout = std::function<QStringList(int x)>;
    // The owner's read-out of the chart as it is at the moment of a key, made
    // once per key, and the x the chart shows its read-out for now.
    void setReadout(std::function<Readout()> reader, std::function<int()> position) {
        reader_ = std::move(reader);
        position_ = std::move(position);
    }

    // What the chart shows now, in words. A change is announced; while the
    // keys show a read-out, it is read anew for the chart's new state.
    void setSummary(const QString& summary);
    const QString& summary() const { return summary_; }
    // The description assistive tools read: the summary and, while the keys
    // moved the read-out, what it shows ("...; Anzeige: 75 Kg - BMI: 26,57").
    QString description() const;
    // The read-out the keys show, empty when the pointer has it.
    const QStringList& keyReadout() const { return keyReadout_; }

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

signals:
    // The description changed; sent with the accessibility event that
    // announces it.
    void descriptionChanged(const QString& description);

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Moves the read-out `steps` read-outs to the right (left when negative),
    // or to the first (-1) or last (+1) one with `toEnd`, and passes the
    // owner the mouse move that shows it.
    void moveReadout(int steps, bool toEnd);
    // Takes the read-out at the chart's current x into the description.
    void readCurrent(const Readout& readout);
    // Announces the description when it differs from the one last announced.
    void announce();
    std::function<Readout()> reader_;
    std::function<int()> position_;
    QString summary_;
    QStringList keyReadout_;
    bool keysReading_ = false;
    QString announced_;
    int lastMouseY_ = -1;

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

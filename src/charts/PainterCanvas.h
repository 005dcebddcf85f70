#pragma once

#include "charts/Canvas.h"
#include "charts/Colours.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPoint>
#include <QRawFont>
#include <QRect>

#include <array>
#include <optional>
#include <vector>

class QPainter;

namespace welmora::charts {

// A canvas on an active QPainter: an off-screen image for the screen, or a
// printer. Lines are drawn one pixel wide, without antialiasing and without
// their end pixel. Consecutive lineTo calls in one colour are collected and
// drawn as one polyline, so a curve of thousands of days costs one call, and
// the lines of one colour are handed to the painter together. Black lines may
// be drawn after transparent text that came later, and the glyphs of many
// numbers are drawn in one run: all of it is black, so the picture is the same.
// Numbers (digits, signs and separators only), which make up the many tick
// labels, are laid out from a table of glyphs instead of being shaped one by
// one; other text goes through the painter's normal text layout.
class PainterCanvas : public Canvas {
public:
    // The painter must stay active while the canvas lives. The canvas sets
    // the chart font on it and takes its metrics on the painter's device.
    explicit PainterCanvas(QPainter& painter);
    PainterCanvas(QPainter& painter, const QFont& font);
    ~PainterCanvas() override;

    PainterCanvas(const PainterCanvas&) = delete;
    PainterCanvas& operator=(const PainterCanvas&) = delete;

    // The charts' font: the system's general typeface at 8 points.
    static QFont defaultFont();

    // Draws the lines still collected. Done by the destructor; call it before
    // using the painter directly.
    void flush();

    // Lines at least this wide in device pixels; 0 (the default) draws them
    // one device pixel wide. A printer's pixels are tiny, so a printed chart
    // sets the width of 0.25 mm at the printer's resolution.
    void setMinimumPenWidth(qreal devicePixels);

    // Shows the classic colours the charts draw with in these colours (the
    // screen's palette); white paper with the classic colours until called.
    // Call it before drawing: it sets the brush and the pen back to white and
    // black.
    void setColours(const ChartColours& colours);

    // The boxes of the numbers not drawn yet: flush() draws them after any
    // other text drawn before it.
    const std::vector<QRect>& pendingNumbers() const { return pendingNumbers_; }

    void setBrushColor(const QColor& color) override { brushColor_ = colours_.show(color); }
    void setBrushStyle(BrushStyle style) override { brushStyle_ = style; }
    void setPenColor(const QColor& color) override;
    void setTransparentText(bool transparent) override { transparent_ = transparent; }

    void rectangle(int x1, int y1, int x2, int y2) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void textOut(int x, int y, const QString& text) override;
    int textWidth(const QString& text) override;
    int textHeight(const QString& text) override;

private:
    // Glyphs and advances of the characters of numbers, for the fast path.
    struct NumberGlyphs {
        static constexpr char16_t kChars[] = u"0123456789-+,. ";
        static constexpr int kCount = 15;
        QRawFont font;
        std::array<quint32, kCount> glyph{};
        std::array<qreal, kCount> advance{};
        static int slot(QChar c);
    };
    static std::optional<NumberGlyphs> numberGlyphs(const QFont& font, QPaintDevice* device,
                                                    const QFontMetrics& metrics);
    bool isNumberText(const QString& text) const;
    int numberWidth(const QString& text) const;
    void drawNumber(int x, int y, const QString& text);
    void usePainterPen(const QColor& color);

    QPainter& painter_;
    QFont font_;
    QFontMetrics metrics_;
    int ascent_;
    ChartColours colours_;
    QColor brushColor_ = clWhite;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    QColor penColor_ = clBlack;
    QColor painterPenColor_;
    qreal minPenWidth_ = 0;
    bool transparent_ = false;
    QPoint pos_;
    // Polylines of the pen colour not drawn yet, back to back; each starts at
    // an index in starts_ and has at least two points.
    std::vector<QPoint> points_;
    std::vector<size_t> starts_;
    std::vector<QLine> single_; // scratch for the two-point polylines
    // Glyphs of numbers not drawn yet, at their final positions.
    std::vector<quint32> glyphs_;
    std::vector<QPointF> glyphPositions_;
    std::vector<QRect> pendingNumbers_;
    bool open_ = false; // the last polyline ends at pos_ and may go on
    std::optional<NumberGlyphs> numbers_;
    QHash<QString, int> widths_;
};

} // namespace welmora::charts

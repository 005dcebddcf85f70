#pragma once

#include "charts/Canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QPoint>

#include <optional>
#include <vector>

namespace welmora::charts {

// A canvas that draws nothing and remembers every operation, for checking
// exactly what a chart draws. Text metrics are fixed (6 pixels per character,
// 13 pixels high) unless a font is given.
class RecordingCanvas : public Canvas {
public:
    static constexpr int kCharWidth = 6;
    static constexpr int kTextHeight = 13;

    RecordingCanvas();
    explicit RecordingCanvas(const QFont& font); // metrics of that font on the screen

    struct Line {
        QPoint from;
        QPoint to;
        QColor pen;
    };
    struct Text {
        QPoint pos; // top-left corner
        QString text;
        bool transparent = false;
    };
    struct Rect {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        QColor brush;
        BrushStyle brushStyle = BrushStyle::Solid;
        QColor pen;
    };
    enum class OpKind { Rect, Move, Line, Text };
    // One operation in drawing order; index points into rects(), moves(),
    // lines() or texts().
    struct Op {
        OpKind kind;
        int index;
    };

    const std::vector<Rect>& rects() const { return rects_; }
    const std::vector<QPoint>& moves() const { return moves_; }
    const std::vector<Line>& lines() const { return lines_; }
    const std::vector<Text>& texts() const { return texts_; }
    const std::vector<Op>& ops() const { return ops_; }

    // The first text with exactly this content, if any.
    std::optional<Text> findText(const QString& text) const;
    // Whether a line from `from` to `to` (in that direction) was drawn, in the
    // given pen colour when one is given.
    bool hasLine(QPoint from, QPoint to, const std::optional<QColor>& pen = std::nullopt) const;
    // Position in ops() of the first line from `from` to `to`, or -1.
    int opIndexOfLine(QPoint from, QPoint to) const;

    void setBrushColor(const QColor& color) override { brushColor_ = color; }
    void setBrushStyle(BrushStyle style) override { brushStyle_ = style; }
    void setPenColor(const QColor& color) override { penColor_ = color; }
    void setTransparentText(bool transparent) override { transparent_ = transparent; }

    void rectangle(int x1, int y1, int x2, int y2) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void textOut(int x, int y, const QString& text) override;
    int textWidth(const QString& text) override;
    int textHeight(const QString& text) override;

private:
    std::optional<QFontMetrics> metrics_;
    QColor brushColor_ = clWhite;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    QColor penColor_ = clBlack;
    bool transparent_ = false;
    QPoint pos_;
    std::vector<Rect> rects_;
    std::vector<QPoint> moves_;
    std::vector<Line> lines_;
    std::vector<Text> texts_;
    std::vector<Op> ops_;
};

} // namespace welmora::charts

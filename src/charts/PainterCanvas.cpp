#include "charts/PainterCanvas.h"

#include <QFontDatabase>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace welmora::charts {

QFont PainterCanvas::defaultFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    return font;
}

PainterCanvas::PainterCanvas(QPainter& painter) : PainterCanvas(painter, defaultFont()) {}

PainterCanvas::PainterCanvas(QPainter& painter, const QFont& font)
    : painter_(painter), font_(font), metrics_(font, painter.device()),
      ascent_(metrics_.ascent()) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setFont(font_);
    painter_.setBrush(Qt::NoBrush);
    usePainterPen(penColor_);
}

PainterCanvas::~PainterCanvas() { flush(); }

void PainterCanvas::usePainterPen(const QColor& color) {
    if (painterPenColor_ == color && painterPenColor_.isValid())
        return;
    QPen pen(color, 0);  // cosmetic: one device pixel
    pen.setCapStyle(Qt::FlatCap);  // leaves out the end pixel of a line
    pen.setJoinStyle(Qt::MiterJoin);
    painter_.setPen(pen);
    painterPenColor_ = color;
}

void PainterCanvas::flush() {
    if (pending_.size() >= 2) {
        usePainterPen(penColor_);
        painter_.drawPolyline(pending_.data(), int(pending_.size()));
    }
    pending_.clear();
}

void PainterCanvas::setPenColor(const QColor& color) {
    if (color == penColor_)
        return;
    flush();
    penColor_ = color;
}

void PainterCanvas::rectangle(int x1, int y1, int x2, int y2) {
    flush();
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    const int w = x2 - x1;
    const int h = y2 - y1;
    if (w <= 0 || h <= 0)
        return;
    if (brushStyle_ == BrushStyle::Solid && brushColor_ == penColor_) {
        painter_.fillRect(x1, y1, w, h, penColor_);
        return;
    }
    if (brushStyle_ == BrushStyle::Solid)
        painter_.fillRect(x1, y1, w, h, brushColor_);
    // One-pixel outline on the outermost rows and columns of the area.
    painter_.fillRect(x1, y1, w, 1, penColor_);
    painter_.fillRect(x1, y2 - 1, w, 1, penColor_);
    painter_.fillRect(x1, y1, 1, h, penColor_);
    painter_.fillRect(x2 - 1, y1, 1, h, penColor_);
}

void PainterCanvas::moveTo(int x, int y) {
    if (pending_.size() >= 2 && pending_.back() == QPoint(x, y)) {
        pos_ = QPoint(x, y);
        return;  // the polyline simply continues from here
    }
    flush();
    pos_ = QPoint(x, y);
}

void PainterCanvas::lineTo(int x, int y) {
    const QPoint to(x, y);
    if (pending_.empty())
        pending_.push_back(pos_);
    if (pending_.back() != to)
        pending_.push_back(to);
    else if (pending_.size() == 1)
        pending_.clear();  // a line of no length paints nothing
    pos_ = to;
}

void PainterCanvas::textOut(int x, int y, const QString& text) {
    flush();
    if (text.isEmpty())
        return;
    if (!transparent_)
        painter_.fillRect(x, y, textWidth(text), metrics_.height(), brushColor_);
    usePainterPen(clBlack);  // text keeps the default text colour whatever the pen
    painter_.drawText(QPoint(x, y + ascent_), text);
}

int PainterCanvas::textWidth(const QString& text) {
    const auto it = widths_.constFind(text);
    if (it != widths_.constEnd())
        return *it;
    const int w = metrics_.horizontalAdvance(text);
    if (widths_.size() < 4096)
        widths_.insert(text, w);
    return w;
}

int PainterCanvas::textHeight(const QString&) { return metrics_.height(); }

} // namespace welmora::charts

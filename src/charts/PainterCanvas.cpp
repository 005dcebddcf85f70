#include "charts/PainterCanvas.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace welmora::charts {
namespace {
constexpr size_t kBatchPoints = 4096;
constexpr size_t kBatchGlyphs = 4096;
} // namespace

QFont PainterCanvas::defaultFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    return font;
}

PainterCanvas::PainterCanvas(QPainter& painter) : PainterCanvas(painter, defaultFont()) {}

int PainterCanvas::NumberGlyphs::slot(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    switch (u) {
    case u'-':
        return 10;
    case u'+':
        return 11;
    case u',':
        return 12;
    case u'.':
        return 13;
    case u' ':
        return 14;
    default:
        return -1;
    }
}

std::optional<PainterCanvas::NumberGlyphs>
PainterCanvas::numberGlyphs(const QFont& font, QPaintDevice* device, const QFontMetrics& metrics) {
    NumberGlyphs g;
    g.font = QRawFont::fromFont(device ? QFont(font, device) : font);
    if (!g.font.isValid())
        return std::nullopt;
    // The glyph table is only used when it matches the metrics of the text
    // layout on this device (a printer has another resolution).
    if (std::abs(g.font.ascent() - metrics.ascent()) > 1.0)
        return std::nullopt;
    const QString chars = QString::fromUtf16(NumberGlyphs::kChars, NumberGlyphs::kCount);
    const QList<quint32> indexes = g.font.glyphIndexesForString(chars);
    if (indexes.size() != NumberGlyphs::kCount)
        return std::nullopt;
    const QList<QPointF> advances = g.font.advancesForGlyphIndexes(indexes);
    if (advances.size() != NumberGlyphs::kCount)
        return std::nullopt;
    for (int i = 0; i < NumberGlyphs::kCount; ++i) {
        if (indexes[i] == 0)
            return std::nullopt; // a character the font lacks: shape it normally
        g.glyph[size_t(i)] = indexes[i];
        g.advance[size_t(i)] = advances[i].x();
    }
    return g;
}

PainterCanvas::PainterCanvas(QPainter& painter, const QFont& font)
    : painter_(painter), font_(font), metrics_(font, painter.device()), ascent_(metrics_.ascent()),
      numbers_(numberGlyphs(font, painter.device(), metrics_)) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setFont(font_);
    painter_.setBrush(Qt::NoBrush);
    usePainterPen(penColor_);
    points_.reserve(kBatchPoints + 2);
    starts_.reserve(kBatchPoints / 2 + 1);
    single_.reserve(kBatchPoints / 2 + 1);
    glyphs_.reserve(kBatchGlyphs);
    glyphPositions_.reserve(kBatchGlyphs);
}

PainterCanvas::~PainterCanvas() {
    flush();
}

void PainterCanvas::usePainterPen(const QColor& color) {
    if (painterPenColor_ == color && painterPenColor_.isValid())
        return;
    QPen pen(color, minPenWidth_); // cosmetic: in device pixels, 0 for one
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap); // leaves out the end pixel of a line
    pen.setJoinStyle(Qt::MiterJoin);
    painter_.setPen(pen);
    painterPenColor_ = color;
}

void PainterCanvas::setMinimumPenWidth(qreal devicePixels) {
    flush(); // the lines collected so far keep the width they were drawn with
    minPenWidth_ = devicePixels > 0 ? devicePixels : 0;
    painterPenColor_ = QColor(); // set the pen again on its next use
    usePainterPen(penColor_);
}

void PainterCanvas::flush() {
    if (!starts_.empty()) {
        usePainterPen(penColor_);
        std::vector<QLine>& single = single_;
        single.clear();
        for (size_t i = 0; i < starts_.size(); ++i) {
            const size_t from = starts_[i];
            const size_t to = i + 1 < starts_.size() ? starts_[i + 1] : points_.size();
            if (to - from == 2)
                single.emplace_back(points_[from], points_[from + 1]);
            else
                painter_.drawPolyline(points_.data() + from, int(to - from));
        }
        if (!single.empty())
            painter_.drawLines(single.data(), int(single.size()));
    }
    points_.clear();
    starts_.clear();
    single_.clear();
    open_ = false;
    if (!glyphs_.empty()) {
        usePainterPen(colours_.ink);
        QGlyphRun run;
        run.setRawFont(numbers_->font);
        run.setRawData(glyphs_.data(), glyphPositions_.data(), int(glyphs_.size()));
        painter_.drawGlyphRun(QPointF(0, 0), run);
    }
    glyphs_.clear();
    glyphPositions_.clear();
    pendingNumbers_.clear();
}

void PainterCanvas::setColours(const ChartColours& colours) {
    flush();
    colours_ = colours;
    brushColor_ = colours_.paper;
    penColor_ = colours_.ink;
    usePainterPen(penColor_);
}

void PainterCanvas::setPenColor(const QColor& classic) {
    const QColor color = colours_.show(classic);
    if (color == penColor_)
        return;
    flush(); // lines and pending numbers go before anything in another colour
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
    pos_ = QPoint(x, y);
    // Moving to where the last line ended lets that polyline go on.
    open_ = !points_.empty() && points_.back() == pos_;
}

void PainterCanvas::lineTo(int x, int y) {
    const QPoint to(x, y);
    if (to == pos_)
        return; // a line of no length paints nothing
    // Keep the batch small enough to stay in the cache and in the heap. A
    // polyline cut here goes on from the same point: the same pixels.
    if (points_.size() >= kBatchPoints)
        flush();
    if (!open_) {
        starts_.push_back(points_.size());
        points_.push_back(pos_);
        open_ = true;
    }
    points_.push_back(to);
    pos_ = to;
}

void PainterCanvas::textOut(int x, int y, const QString& text) {
    if (!transparent_ || penColor_ != colours_.ink)
        flush();
    if (text.isEmpty())
        return;
    if (!transparent_)
        painter_.fillRect(x, y, textWidth(text), metrics_.height(), brushColor_);
    usePainterPen(colours_.ink); // text keeps the default text colour whatever the pen
    if (isNumberText(text))
        drawNumber(x, y, text);
    else
        painter_.drawText(QPoint(x, y + ascent_), text);
}

bool PainterCanvas::isNumberText(const QString& text) const {
    // Up to the longest whole number a double holds (309 digits and a sign),
    // with decimals: labels of huge values are as cheap as short ones.
    if (!numbers_ || text.size() > 400)
        return false;
    for (QChar c : text)
        if (NumberGlyphs::slot(c) < 0)
            return false;
    return true;
}

int PainterCanvas::numberWidth(const QString& text) const {
    qreal w = 0;
    for (QChar c : text)
        w += numbers_->advance[size_t(NumberGlyphs::slot(c))];
    return int(std::lround(w));
}

void PainterCanvas::drawNumber(int x, int y, const QString& text) {
    if (glyphs_.size() + size_t(text.size()) > kBatchGlyphs)
        flush();
    pendingNumbers_.emplace_back(x, y, numberWidth(text), metrics_.height());
    qreal pen = x;
    const qreal baseline = qreal(y) + ascent_;
    // Digits well left of the device leave no ink there; a label of a huge
    // value lies mostly out there.
    qreal cull = -std::numeric_limits<qreal>::infinity();
    const QTransform t = painter_.combinedTransform();
    if (t.type() <= QTransform::TxScale && t.m11() > 0)
        cull = -t.dx() / t.m11() - 4.0 * metrics_.height();
    for (QChar c : text) {
        const size_t s = size_t(NumberGlyphs::slot(c));
        if (pen < cull) {
            pen += numbers_->advance[s];
            continue;
        }
        glyphs_.push_back(numbers_->glyph[s]);
        glyphPositions_.emplace_back(pen, baseline);
        pen += numbers_->advance[s];
    }
}

int PainterCanvas::textWidth(const QString& text) {
    if (isNumberText(text))
        return numberWidth(text);
    const auto it = widths_.constFind(text);
    if (it != widths_.constEnd())
        return *it;
    const int w = metrics_.horizontalAdvance(text);
    if (widths_.size() < 4096)
        widths_.insert(text, w);
    return w;
}

int PainterCanvas::textHeight(const QString&) {
    return metrics_.height();
}

} // namespace welmora::charts

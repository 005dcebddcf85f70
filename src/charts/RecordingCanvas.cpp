/*
 * Turns drawing calls into lists that can be compared afterwards. A drawing call adds a record to
 * the list of its kind and an entry in ops_ that points to it, which keeps the order across the
 * kinds. The colours, brush style and text transparency in force are copied into the record, so a
 * setter affects only what is drawn after it.
 */
#include "charts/RecordingCanvas.h"

namespace welmora::charts {

RecordingCanvas::RecordingCanvas() = default;

RecordingCanvas::RecordingCanvas(const QFont& font) : metrics_(QFontMetrics(font)) {}

void RecordingCanvas::rectangle(int x1, int y1, int x2, int y2) {
    // The index is taken before the record is added, so it is the slot about to be filled: 0 for
    // the first rectangle.
    ops_.push_back({OpKind::Rect, int(rects_.size())});
    rects_.push_back({x1, y1, x2, y2, brushColor_, brushStyle_, penColor_});
}

void RecordingCanvas::moveTo(int x, int y) {
    pos_ = QPoint(x, y);
    ops_.push_back({OpKind::Move, int(moves_.size())});
    moves_.push_back(pos_);
}

void RecordingCanvas::lineTo(int x, int y) {
    const QPoint to(x, y);
    ops_.push_back({OpKind::Line, int(lines_.size())});
    lines_.push_back({pos_, to, penColor_});
    // The next line starts where this one ended, so a connected line needs a single moveTo().
    pos_ = to;
}

void RecordingCanvas::textOut(int x, int y, const QString& text) {
    ops_.push_back({OpKind::Text, int(texts_.size())});
    texts_.push_back({QPoint(x, y), text, transparent_});
}

int RecordingCanvas::textWidth(const QString& text) {
    if (metrics_)
        return metrics_->horizontalAdvance(text);
    // "77,5" has four characters and so measures 24 pixels.
    return kCharWidth * int(text.size());
}

int RecordingCanvas::textHeight(const QString&) {
    return metrics_ ? metrics_->height() : kTextHeight;
}

std::optional<RecordingCanvas::Text> RecordingCanvas::findText(const QString& text) const {
    for (const Text& t : texts_)
        if (t.text == text)
            return t;
    return std::nullopt;
}

bool RecordingCanvas::hasLine(QPoint from, QPoint to, const std::optional<QColor>& pen) const {
    for (const Line& l : lines_)
        if (l.from == from && l.to == to && (!pen || l.pen == *pen))
            return true;
    return false;
}

int RecordingCanvas::opIndexOfLine(QPoint from, QPoint to) const {
    for (size_t i = 0; i < ops_.size(); ++i) {
        const Op& op = ops_[i];
        if (op.kind == OpKind::Line && lines_[size_t(op.index)].from == from &&
            lines_[size_t(op.index)].to == to)
            return int(i);
    }
    return -1;
}

} // namespace welmora::charts

#pragma once

// Helpers for reading back what a chart drew on a RecordingCanvas.

#include "charts/RecordingCanvas.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace charttest {

using welmora::charts::RecordingCanvas;

struct Tick {
    int pos;  // y of a y-axis tick, x of an x-axis tick
    int half; // half-length
};

// Horizontal lines centred on the y axis at x = r.
inline std::vector<Tick> yTicks(const RecordingCanvas& rc, int r) {
    std::vector<Tick> out;
    for (const auto& l : rc.lines()) {
        const int half = r - l.from.x();
        if (l.from.y() == l.to.y() && half > 0 && l.to.x() == r + half)
            out.push_back({l.from.y(), half});
    }
    return out;
}

// Vertical lines centred on the x axis at y = axisY.
inline std::vector<Tick> xTicks(const RecordingCanvas& rc, int axisY) {
    std::vector<Tick> out;
    for (const auto& l : rc.lines()) {
        const int half = axisY - l.from.y();
        if (l.from.x() == l.to.x() && half > 0 && l.to.y() == axisY + half)
            out.push_back({l.from.x(), half});
    }
    return out;
}

// Texts right-aligned 10 pixels left of the y axis: the y-axis labels.
inline QStringList yLabels(const RecordingCanvas& rc, int r) {
    QStringList out;
    for (const auto& t : rc.texts())
        if (t.pos.x() + RecordingCanvas::kCharWidth * t.text.size() == r - 10)
            out << t.text;
    return out;
}

// Texts whose top is 10 pixels below the x axis: the x-axis labels.
inline QStringList xLabels(const RecordingCanvas& rc, int axisY) {
    QStringList out;
    for (const auto& t : rc.texts())
        if (t.pos.y() == axisY + 10)
            out << t.text;
    return out;
}

inline QStringList numbers(int from, int to, int step) {
    QStringList out;
    for (int v = from; v <= to; v += step)
        out << QString::number(v);
    return out;
}

inline bool containsText(const RecordingCanvas& rc, const QString& part) {
    return std::any_of(rc.texts().begin(), rc.texts().end(),
                       [&](const auto& t) { return t.text.contains(part); });
}

// Position in ops() of the first text with exactly this content, or -1.
inline int opIndexOfText(const RecordingCanvas& rc, const QString& text) {
    for (size_t i = 0; i < rc.ops().size(); ++i) {
        const auto& op = rc.ops()[i];
        if (op.kind == RecordingCanvas::OpKind::Text && rc.texts()[size_t(op.index)].text == text)
            return int(i);
    }
    return -1;
}

} // namespace charttest

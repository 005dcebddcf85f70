#pragma once
// The diary chart drawn as the window draws it, for the chart's tests: the
// input computed from the controls' values, drawn whole or as the screen's
// kept layer on a recording canvas, and what was drawn read back (the curve,
// the marks of lone days, the rows of the labels, the read-out).
#include "calc/Energy.h"
#include "calc/Projection.h"
#include "charts/ChartGeometry.h"
#include "charts/DiaryChart.h"
#include "charts/RecordingCanvas.h"
#include "diary/DiaryGrid.h"
#include "diary/SpanSeries.h"

#include <QDate>
#include <QList>
#include <QtTest>

#include <optional>
#include <vector>

namespace welmora::test {

// The chart's own names, as its tests write them.
using namespace charts;

constexpr int kW = 635;
constexpr int kH = 314;
constexpr int kR = 40;
constexpr int kAxisY = kH - kR; // 274; pw = 555, ph = 234
constexpr int kPw = 555;

inline const QDate kToday(2024, 5, 20);

struct Entry {
    QDate date;
    double weight;
    double calories = 0;
};

// What the window reads from its controls for the chart.
struct Controls {
    QDate start;       // the date picker's date
    double days;       // the days field
    bool showCalories; // "Zeige Kalorien"
    const diary::DiaryGrid* grid;
    double seedWeight; // the energy tab's weight
    double seedIntake; // the energy tab's daily intake
    calc::EnergyModel model;
    int mousex;
    bool showTrend = false; // "Trend zeigen"
};

// How the chart is drawn: as a whole (printout, saved images), or only the
// screen's kept layer.
enum class Drawing { Whole, Layer };

// The chart's input as the window computes it from its controls, handed to
// `use` (which draws it or reads its layer key).
template <typename Use> void withInput(const Controls& c, Use&& use) {
    const diary::DiarySpan span = diary::DiarySpan::ofChart(c.start, c.days);
    const diary::SpanSeries series = diary::readSpan(
        *c.grid, span, c.showCalories ? diary::DayValue::Calories : diary::DayValue::Weight);
    calc::Diet seed;
    seed.intake = c.seedIntake;
    seed.startWeight = c.seedWeight;
    seed.days = double(span.last - span.first);
    const diary::TrendSeries trend = diary::TrendSeries::compute(*c.grid);
    use(DiaryChartInput{span, c.showCalories, &series, c.seedWeight,
                        calc::trajectory(c.model, seed).back(), c.mousex, &trend, c.showTrend});
}

inline void drawInto(Canvas& canvas, const Controls& c, bool mouse, int w, int h,
                     Drawing how = Drawing::Whole) {
    withInput(c, [&](const DiaryChartInput& in) {
        if (how == Drawing::Layer)
            drawDiaryLayer(canvas, w, h, kR, 5, 4, 2, in);
        else
            drawDiaryChart(canvas, w, h, kR, 5, 4, 2, mouse, in);
    });
}

inline RecordingCanvas drawFrom(const Controls& c, bool mouse, int w, int h,
                                Drawing how = Drawing::Whole) {
    RecordingCanvas rc;
    drawInto(rc, c, mouse, w, h, how);
    return rc;
}

class Fixture {
public:
    diary::DiaryGrid grid;
    Controls in{
        kToday.addDays(-30), 30, false, &grid, 77, 1000, calc::EnergyModel::of(calc::Person{}), 0};

    void enter(const QList<Entry>& entries) {
        for (const Entry& e : entries)
            QVERIFY(grid.enter(e.date, e.calories, e.weight));
    }
    RecordingCanvas draw(bool mouse = false, int mousex = 0, int w = kW, int h = kH) {
        in.mousex = mousex;
        return drawFrom(in, mouse, w, h);
    }
    RecordingCanvas drawLayer() { return drawFrom(in, false, kW, kH, Drawing::Layer); }
    QByteArray layerKey() {
        QByteArray key;
        withInput(in,
                  [&](const DiaryChartInput& input) { key = diaryLayerKey(input, kDiaryFrame); });
        return key;
    }
    long long dayCount() const { return static_cast<long long>(in.days) + 1; }
    int x(long long d) const { return kR + int(d * kPw / dayCount()); }
    // A pointer position that selects day d.
    int mouseFor(long long d) const { return kR + int((d * kPw + dayCount() - 1) / dayCount()); }
};

// Lines that are neither axes nor tick marks: the curve (and a hover guide,
// when one is drawn).
inline std::vector<RecordingCanvas::Line> curveLines(const RecordingCanvas& rc) {
    std::vector<RecordingCanvas::Line> out;
    for (const auto& l : rc.lines()) {
        const bool vertical = l.from.x() == l.to.x();
        const bool horizontal = l.from.y() == l.to.y();
        const bool yTick = horizontal && l.from.x() + l.to.x() == 2 * kR && l.from.x() < kR;
        const bool xTick = vertical && l.from.y() + l.to.y() == 2 * kAxisY && l.from.y() < kAxisY;
        const bool axis = l.from == QPoint(kR, kAxisY);
        if (!yTick && !xTick && !axis)
            out.push_back(l);
    }
    return out;
}

inline std::vector<RecordingCanvas::Line> linesIn(const RecordingCanvas& rc, const QColor& pen) {
    std::vector<RecordingCanvas::Line> out;
    for (const auto& l : rc.lines())
        if (l.pen == pen)
            out.push_back(l);
    return out;
}

// Filled rectangles in a colour other than the background's: the marks of
// days drawn without a line.
inline std::vector<RecordingCanvas::Rect> marks(const RecordingCanvas& rc) {
    std::vector<RecordingCanvas::Rect> out;
    for (const auto& r : rc.rects())
        if (r.brushStyle == BrushStyle::Solid && r.brush != clWhite)
            out.push_back(r);
    return out;
}

// The pixel row of a labelled value on the y axis (labels are centred on
// their tick).
inline std::optional<int> rowOfLabel(const RecordingCanvas& rc, const QString& label) {
    const auto t = rc.findText(label);
    if (!t || t->pos.x() + RecordingCanvas::kCharWidth * int(label.size()) != kR - 10)
        return std::nullopt;
    return t->pos.y() + RecordingCanvas::kTextHeight / 2;
}

// Whether the day's point (x, y) is drawn: a curve line starts or ends there,
// or a small filled mark in the curve's colour is centred on it.
inline bool drawnAt(const RecordingCanvas& rc, QPoint p) {
    for (const auto& l : curveLines(rc))
        if (l.pen == clBlack && l.from != l.to && (l.from == p || l.to == p))
            return true;
    for (const auto& m : marks(rc))
        if (m.brush == clBlack && m.x1 + m.x2 == 2 * p.x() + 1 && m.y1 + m.y2 == 2 * p.y() + 1)
            return true;
    return false;
}

inline std::optional<RecordingCanvas::Text> readout(const RecordingCanvas& rc) {
    for (const auto& t : rc.texts())
        if (t.text.contains(QStringLiteral(" - ")))
            return t;
    return std::nullopt;
}

} // namespace welmora::test

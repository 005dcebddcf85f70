#include "ChartTestUtil.h"

#include "calc/Energy.h"
#include "calc/Projection.h"
#include "charts/ChartGeometry.h"
#include "charts/DiaryChart.h"
#include "charts/PainterCanvas.h"
#include "charts/RecordingCanvas.h"
#include "diary/DiaryGrid.h"
#include "diary/SpanSeries.h"
#include "text/Format.h"

#include <limits>

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <limits>

using namespace welmora;
using namespace welmora::charts;
using namespace charttest;

namespace {

constexpr int kW = 635;
constexpr int kH = 314;
constexpr int kR = 40;
constexpr int kAxisY = kH - kR; // 274; pw = 555, ph = 234
constexpr int kPw = 555;

const QDate kToday(2024, 5, 20);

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

void drawInto(Canvas& canvas, const Controls& c, bool mouse, int w, int h,
              Drawing how = Drawing::Whole) {
    withInput(c, [&](const DiaryChartInput& in) {
        if (how == Drawing::Layer)
            drawDiaryLayer(canvas, w, h, kR, 5, 4, 2, in);
        else
            drawDiaryChart(canvas, w, h, kR, 5, 4, 2, mouse, in);
    });
}

RecordingCanvas drawFrom(const Controls& c, bool mouse, int w, int h,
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
std::vector<RecordingCanvas::Line> curveLines(const RecordingCanvas& rc) {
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

std::vector<RecordingCanvas::Line> linesIn(const RecordingCanvas& rc, const QColor& pen) {
    std::vector<RecordingCanvas::Line> out;
    for (const auto& l : rc.lines())
        if (l.pen == pen)
            out.push_back(l);
    return out;
}

// Filled rectangles in a colour other than the background's: the marks of
// days drawn without a line.
std::vector<RecordingCanvas::Rect> marks(const RecordingCanvas& rc) {
    std::vector<RecordingCanvas::Rect> out;
    for (const auto& r : rc.rects())
        if (r.brushStyle == BrushStyle::Solid && r.brush != clWhite)
            out.push_back(r);
    return out;
}

// The pixel row of a labelled value on the y axis (labels are centred on
// their tick).
std::optional<int> rowOfLabel(const RecordingCanvas& rc, const QString& label) {
    const auto t = rc.findText(label);
    if (!t || t->pos.x() + RecordingCanvas::kCharWidth * int(label.size()) != kR - 10)
        return std::nullopt;
    return t->pos.y() + RecordingCanvas::kTextHeight / 2;
}

// Whether the day's point (x, y) is drawn: a curve line starts or ends there,
// or a small filled mark in the curve's colour is centred on it.
bool drawnAt(const RecordingCanvas& rc, QPoint p) {
    for (const auto& l : curveLines(rc))
        if (l.pen == clBlack && l.from != l.to && (l.from == p || l.to == p))
            return true;
    for (const auto& m : marks(rc))
        if (m.brush == clBlack && m.x1 + m.x2 == 2 * p.x() + 1 && m.y1 + m.y2 == 2 * p.y() + 1)
            return true;
    return false;
}

std::optional<RecordingCanvas::Text> readout(const RecordingCanvas& rc) {
    for (const auto& t : rc.texts())
        if (t.text.contains(QStringLiteral(" - ")))
            return t;
    return std::nullopt;
}

} // namespace

class TestDiaryChart : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { fmt::setLocale(QLocale(QLocale::German, QLocale::Germany)); }

    // No entries: the seed 77 / 72.2 is exchanged and widened to 67..82.
    void noEntries() {
        Fixture f;
        const RecordingCanvas rc = f.draw(true, 300);
        const std::vector<Tick> ys = yTicks(rc, kR);
        QCOMPARE(int(ys.size()), 16);
        QCOMPARE(yLabels(rc, kR), (QStringList{"70", "75", "80"}));
        QCOMPARE(rc.findText("70")->pos, QPoint(18, 231 - 6));
        QCOMPARE(rc.findText("75")->pos, QPoint(18, 157 - 6));
        QCOMPARE(rc.findText("80")->pos, QPoint(18, 84 - 6));
        for (const Tick& t : ys)
            QCOMPARE(t.half, t.pos == 231 || t.pos == 84 ? 5 : t.pos == 157 ? 4 : 2);
        QCOMPARE(xLabels(rc, kAxisY), numbers(0, 30, 5));
        QCOMPARE(rc.findText("30")->pos, QPoint(577 - 6, 284));
        QCOMPARE(int(xTicks(rc, kAxisY).size()), 31);
        QVERIFY(curveLines(rc).empty());
        QVERIFY(!readout(rc));
        QCOMPARE(rc.findText(QStringLiteral("Gewicht in Kg"))->pos, QPoint(5, 27));
        QCOMPARE(rc.findText(QStringLiteral("Tage"))->pos, QPoint(595 - 24, 274 - 10 - 13));
    }

    void oneEntryHover_data() {
        QTest::addColumn<int>("mousex");
        QTest::addColumn<bool>("shown");
        QTest::newRow("578: day 30") << 578 << true;
        QTest::newRow("594: day 30") << 594 << true;
        QTest::newRow("595: beyond") << 595 << false;
        QTest::newRow("577: day 29, no value") << 577 << false;
    }
    void oneEntryHover() {
        QFETCH(int, mousex);
        QFETCH(bool, shown);
        Fixture f;
        f.enter({{kToday, 76.5}});
        const RecordingCanvas rc = f.draw(true, mousex);
        // 76 / 76 widened to 71..81; one point draws no line, but a mark.
        QCOMPARE(int(yTicks(rc, kR).size()), 11);
        QCOMPARE(yLabels(rc, kR), (QStringList{"75", "80"}));
        QVERIFY(curveLines(f.draw()).empty());
        QCOMPARE(int(marks(f.draw()).size()), 1);
        const auto t = readout(rc);
        QCOMPARE(bool(t), shown);
        if (!shown)
            return;
        const QString text = fmt::date(kToday) + QStringLiteral(" - 76,50 Kg");
        QCOMPARE(t->text, text);
        QCOMPARE(t->pos, QPoint(595 - 6 * int(text.size()), 157 - 13));
        QVERIFY(rc.hasLine(QPoint(40, 157), QPoint(577, 157), clBlack));
        QVERIFY(rc.hasLine(QPoint(577, 157), QPoint(577, 274), clBlack));
    }

    // A span with a single entered day: a first weight, a one-day import, a
    // weigh-in days before the span's others. Drawn whole and as the screen's
    // layer, the day is a small filled square in the curve's colour centred
    // on its point, which moves with the day and the value; the pointer over
    // it shows its read-out.
    void loneDay_data() {
        QTest::addColumn<bool>("showCalories");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text"); // the read-out's value
        QTest::newRow("weight 75") << false << 75 << "75,00 Kg";
        QTest::newRow("weight 80") << false << 80 << "80,00 Kg";
        QTest::newRow("calories 1000") << true << 1000 << "1000,00 Kcal";
        QTest::newRow("calories 600") << true << 600 << "600,00 Kcal";
    }
    void loneDay() {
        QFETCH(bool, showCalories);
        QFETCH(int, value);
        QFETCH(QString, text);
        std::vector<QPoint> centres;
        std::vector<QByteArray> keys;
        for (int day : {3, 24}) {
            Fixture f;
            f.in.showCalories = showCalories;
            const QDate date = f.in.start.addDays(day);
            f.enter(
                {{date, showCalories ? 70.0 : double(value), showCalories ? double(value) : 0.0}});
            for (Drawing how : {Drawing::Whole, Drawing::Layer}) {
                const RecordingCanvas rc = how == Drawing::Whole ? f.draw() : f.drawLayer();
                const std::optional<int> y = rowOfLabel(rc, QString::number(value));
                QVERIFY(y);
                const QPoint p(f.x(day), *y);
                QVERIFY(curveLines(rc).empty());
                const auto m = marks(rc);
                QCOMPARE(int(m.size()), 1);
                QCOMPARE(m[0].brush, clBlack);
                QCOMPARE(m[0].pen, clBlack);
                // Centred on the point, a few pixels wide and high.
                QCOMPARE(m[0].x1 + m[0].x2, 2 * p.x() + 1);
                QCOMPARE(m[0].y1 + m[0].y2, 2 * p.y() + 1);
                QVERIFY(m[0].x2 - m[0].x1 >= 3 && m[0].x2 - m[0].x1 <= 9);
                QCOMPARE(m[0].y2 - m[0].y1, m[0].x2 - m[0].x1);
                if (how == Drawing::Whole)
                    centres.push_back(p);
            }
            const auto t = readout(f.draw(true, f.mouseFor(day)));
            QVERIFY(t);
            QCOMPARE(t->text, fmt::date(date) + QStringLiteral(" - ") + text);
            keys.push_back(f.layerKey());
        }
        QVERIFY(centres[0] != centres[1]);
        QVERIFY(keys[0] != keys[1]); // the screen's kept layer is drawn again
    }

    // The plan of a diet with a date: a line of its own colour through the
    // planned weight of each day that has one, a part of the read-out and of
    // the kept layer; not with the calories.
    void planOverTheDiary() {
        Fixture f;
        f.enter({{f.in.start.addDays(10), 79.5, 0}, {f.in.start.addDays(12), 78.0, 0}});
        std::vector<double> plan;
        for (int d = 0; d <= 30; ++d)
            plan.push_back(d < 5 ? std::numeric_limits<double>::quiet_NaN() : 80 - 0.1 * d);
        auto drawWith = [&](const std::vector<double>* planned, bool calories, bool mouse,
                            int mousex) {
            RecordingCanvas rc;
            f.in.showCalories = calories;
            f.in.mousex = mousex;
            QByteArray key;
            withInput(f.in, [&](DiaryChartInput in) {
                in.plan = planned;
                drawDiaryChart(rc, kW, kH, kR, 5, 4, 2, mouse, in);
                key = diaryLayerKey(in, kDiaryFrame);
            });
            return std::make_pair(rc, key);
        };
        const auto [withPlan, planKey] = drawWith(&plan, false, false, 0);
        const auto [without, plainKey] = drawWith(nullptr, false, false, 0);
        QVERIFY(planKey != plainKey);
        QVERIFY(linesIn(without, clGreen).empty());
        const std::vector<RecordingCanvas::Line> green = linesIn(withPlan, clGreen);
        QCOMPARE(int(green.size()), 25); // days 5..30 joined
        QCOMPARE(green.front().from.x(), f.x(5));
        QCOMPARE(green.back().to.x(), f.x(30));
        // 80 - 0.5 = 79.5 on day 5, on the row of the labelled 75 and 80 between.
        const std::optional<int> y80 = rowOfLabel(withPlan, QStringLiteral("80"));
        const std::optional<int> y75 = rowOfLabel(withPlan, QStringLiteral("75"));
        QVERIFY(y80 && y75);
        const double perKg = double(*y75 - *y80) / 5;
        QVERIFY(std::abs(green.front().from.y() - (*y80 + 0.5 * perKg)) <= 1.0);
        // The read-out on an entered day names the plan too.
        const auto [hover, hoverKey] = drawWith(&plan, false, true, f.mouseFor(10));
        QStringList texts;
        for (const auto& t : hover.texts())
            texts << t.text;
        QVERIFY2(hover.findText(QStringLiteral("Plan: 79,00 Kg")), qPrintable(texts.join('|')));
        // Calories have no plan.
        const auto [calories, caloriesKey] = drawWith(&plan, true, false, 0);
        QVERIFY(linesIn(calories, clGreen).empty());
    }

    // One weigh-in a week, with the weeks between empty: every weighed day is
    // drawn, as a point of the curve or, where it is on its own, as a mark.
    void weeklyEntries_data() {
        QTest::addColumn<bool>("showCalories");
        QTest::addColumn<int>("days");          // the span's length
        QTest::addColumn<int>("firstDay");      // the first weighed day
        QTest::addColumn<QList<int>>("values"); // taken in turn, each a labelled value
        QTest::newRow("weights over 90 days") << false << 90 << 2 << QList<int>{80, 75, 70};
        QTest::newRow("weights over 10 days") << false << 10 << 1 << QList<int>{80, 70};
        QTest::newRow("one weight in 6 days") << false << 6 << 4 << QList<int>{75};
        QTest::newRow("calories over 60 days") << true << 60 << 0 << QList<int>{1000, 2000};
    }
    void weeklyEntries() {
        QFETCH(bool, showCalories);
        QFETCH(int, days);
        QFETCH(int, firstDay);
        QFETCH(QList<int>, values);
        Fixture f;
        f.in.days = days;
        f.in.showCalories = showCalories;
        std::vector<std::pair<int, int>> weighed; // day, value
        for (int d = firstDay, i = 0; d <= days; d += 7, ++i) {
            const int v = values[i % values.size()];
            weighed.emplace_back(d, v);
            f.enter({{f.in.start.addDays(d), showCalories ? 70.0 : double(v),
                      showCalories ? double(v) : 0.0}});
        }
        for (const RecordingCanvas& rc : {f.draw(), f.drawLayer()}) {
            for (auto [d, v] : weighed) {
                const std::optional<int> y = rowOfLabel(rc, QString::number(v));
                QVERIFY2(y, qPrintable(QString::number(v)));
                QVERIFY2(drawnAt(rc, QPoint(f.x(d), *y)), qPrintable(QString::number(d)));
            }
            // Days that are joined get no mark besides.
            QCOMPARE(marks(rc).empty(), weighed.size() > 1);
        }
    }

    // Days that fall on one pixel of a long span: the same value leaves the
    // line without a length, so a mark shows them; different values still
    // draw a line.
    void daysOnOnePoint_data() {
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<int>("marks");
        QTest::newRow("same value") << QList<int>{75, 75} << 1;
        QTest::newRow("different values") << QList<int>{75, 80} << 0;
    }
    void daysOnOnePoint() {
        QFETCH(QList<int>, values);
        QFETCH(int, marks);
        Fixture f;
        f.in.days = 30000;
        QCOMPARE(f.x(0), f.x(1));
        for (int d = 0; d < values.size(); ++d)
            f.enter({{f.in.start.addDays(d), double(values[d])}});
        const RecordingCanvas rc = f.draw();
        QCOMPARE(int(::marks(rc).size()), marks);
        for (int v : values) {
            const std::optional<int> y = rowOfLabel(rc, QString::number(v));
            QVERIFY(y);
            QVERIFY(drawnAt(rc, QPoint(f.x(0), *y)));
        }
    }

    // On a real surface the mark is filled, and it grows with the chart's
    // scale as the printout and a high-resolution screen draw it.
    void loneDayOnAnImage_data() {
        QTest::addColumn<int>("scale");
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
        QTest::newRow("3") << 3;
    }
    void loneDayOnAnImage() {
        QFETCH(int, scale);
        Fixture f;
        const int day = 10;
        f.enter({{f.in.start.addDays(day), 75}});
        const std::optional<int> y = rowOfLabel(f.draw(), QStringLiteral("75"));
        QVERIFY(y);
        QImage image(kW * scale, kH * scale, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.scale(scale, scale);
            PainterCanvas canvas(painter);
            drawInto(canvas, f.in, false, kW, kH);
        }
        const QPoint centre(f.x(day) * scale, *y * scale);
        QCOMPARE(image.pixelColor(centre), QColor(clBlack));
        // The inked pixels around the point: the same square at every scale.
        int inked = 0;
        int first = -1;
        int last = -1;
        for (int x = centre.x() - 10 * scale; x <= centre.x() + 10 * scale; ++x)
            for (int yy = centre.y() - 10 * scale; yy <= centre.y() + 10 * scale; ++yy)
                if (image.pixelColor(x, yy) != QColor(Qt::white)) {
                    ++inked;
                    if (yy == centre.y()) {
                        first = first < 0 ? x : first;
                        last = x;
                    }
                }
        const int side = last - first + 1;
        QVERIFY2(side >= 3 * scale && side <= 9 * scale, qPrintable(QString::number(side)));
        QCOMPARE(inked, side * side);
    }

    void calories() {
        Fixture f;
        f.enter({{kToday, 76.5, 1000}});
        f.in.showCalories = true;
        const RecordingCanvas rc = f.draw(true, 580);
        // 77..1000 widened to 72..1005: ny = 934.
        QCOMPARE(yLabels(rc, kR), numbers(200, 1000, 200));
        const std::vector<Tick> ys = yTicks(rc, kR);
        QCOMPARE(int(ys.size()), 10);
        for (const Tick& t : ys)
            QCOMPARE(t.half, 5);
        QCOMPARE(rc.findText(QStringLiteral("Kcal"))->pos, QPoint(28, 27));
        QCOMPARE(readout(rc)->text, fmt::date(kToday) + QStringLiteral(" - 1000,00 Kcal"));
    }

    // Seed 77 / 72 with one weight of 75 between them: both ends become 75.
    void reversedSeed() {
        Fixture f;
        f.enter({{kToday.addDays(-5), 75}});
        const RecordingCanvas rc = f.draw();
        QCOMPARE(yLabels(rc, kR), (QStringList{"70", "75", "80"}));
        QCOMPARE(rc.findText("70")->pos, QPoint(18, kAxisY - 6));
        QCOMPARE(int(yTicks(rc, kR).size()), 11);
    }

    void seedAboveCurrentWeight() {
        Fixture f;
        f.in.seedIntake = 4000; // the seed rises to about 85
        f.enter({{kToday.addDays(-5), 60}});
        const RecordingCanvas rc = f.draw();
        const QStringList labels = yLabels(rc, kR);
        QCOMPARE(labels.front(), QStringLiteral("55")); // 60 - 5
        QVERIFY(labels.contains("85"));
    }

    void segments_data() {
        QTest::addColumn<QList<int>>("days");
        QTest::newRow("days 0 and 30") << QList<int>{0, 30};
        QTest::newRow("days 0, 10 and 30") << QList<int>{0, 10, 30};
        QTest::newRow("days 3, 4, 5 and 29") << QList<int>{3, 4, 5, 29};
    }
    void segments() {
        QFETCH(QList<int>, days);
        Fixture f;
        for (int d : days)
            f.enter({{f.in.start.addDays(d), 76.5}});
        const RecordingCanvas rc = f.draw();
        const auto curve = curveLines(rc);
        QCOMPARE(int(curve.size()), int(days.size()) - 1);
        for (int i = 1; i < days.size(); ++i) {
            QCOMPARE(curve[size_t(i - 1)].from, QPoint(f.x(days[i - 1]), 157));
            QCOMPARE(curve[size_t(i - 1)].to, QPoint(f.x(days[i]), 157));
        }
    }

    // The calendar is walked day by day across month and year ends; a
    // February has 29 days only in leap years.
    void calendarWalk_data() {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("second");
        QTest::addColumn<int>("firstDay");
        QTest::newRow("year end") << QDate(2013, 12, 20) << QDate(2013, 12, 31) << QDate(2014, 1, 1)
                                  << 11;
        QTest::newRow("month end")
            << QDate(2014, 1, 25) << QDate(2014, 1, 31) << QDate(2014, 2, 1) << 6;
        QTest::newRow("leap year")
            << QDate(2016, 2, 27) << QDate(2016, 2, 29) << QDate(2016, 3, 1) << 2;
        QTest::newRow("not a leap year")
            << QDate(2015, 2, 27) << QDate(2015, 3, 1) << QDate(2015, 3, 2) << 2;
        QTest::newRow("2000 is a leap year")
            << QDate(2000, 2, 28) << QDate(2000, 2, 29) << QDate(2000, 3, 1) << 1;
        QTest::newRow("2100 is not")
            << QDate(2100, 2, 28) << QDate(2100, 3, 1) << QDate(2100, 3, 2) << 1;
        QTest::newRow("first days of the grid")
            << QDate(1949, 12, 25) << QDate(1950, 1, 1) << QDate(1950, 1, 2) << 7;
        QTest::newRow("last days of the grid")
            << QDate(2150, 12, 20) << QDate(2150, 12, 30) << QDate(2150, 12, 31) << 10;
    }
    void calendarWalk() {
        QFETCH(QDate, start);
        QFETCH(QDate, first);
        QFETCH(QDate, second);
        QFETCH(int, firstDay);
        Fixture f;
        f.in.start = start;
        f.enter({{first, 70}, {second, 71}});
        // Cells of days that do not exist must never be read.
        for (int y : {start.year(), start.year() + 1})
            if (diary::DiaryGrid::hasCell(y))
                for (int m = 1; m <= 12; ++m)
                    for (int d = QDate(y, m, 1).daysInMonth() + 1; d <= 31; ++d)
                        f.grid.at(diary::DiaryGrid::index(y, m, d)).weight = 99;
        const RecordingCanvas rc = f.draw();
        QCOMPARE(yLabels(rc, kR), (QStringList{"65", "70", "75"})); // 70..72 widened
        const auto curve = curveLines(rc);
        QCOMPARE(int(curve.size()), 1);
        QCOMPARE(curve[0].from.x(), f.x(firstDay));
        QCOMPARE(curve[0].to.x(), f.x(firstDay + 1));
        for (auto [day, date, value] :
             {std::tuple{firstDay, first, QStringLiteral("70,00")},
              std::tuple{firstDay + 1, second, QStringLiteral("71,00")}}) {
            const RecordingCanvas hovered = f.draw(true, f.mouseFor(day));
            QCOMPARE(readout(hovered)->text, fmt::date(date) + " - " + value + " Kg");
        }
    }

    void daysBeyondTheGridHaveNoValue() {
        Fixture f;
        f.in.start = QDate(2150, 12, 20);
        f.enter({{QDate(2150, 12, 31), 70}});
        QVERIFY(
            f.draw(true, f.mouseFor(11)).findText(fmt::date(QDate(2150, 12, 31)) + " - 70,00 Kg"));
        QVERIFY(!readout(f.draw(true, f.mouseFor(12))));
        QVERIFY(!readout(f.draw(true, f.mouseFor(30))));
        f.in.start = QDate(1, 1, 1);
        f.in.days = 30000;
        QVERIFY(curveLines(f.draw(true, 300)).empty());
        f.in.start = QDate();
        QVERIFY(curveLines(f.draw(true, 300)).empty());
    }

    void hoverZoneOfDayZero_data() {
        QTest::addColumn<int>("mousex");
        QTest::addColumn<bool>("shown");
        QTest::newRow("23") << 23 << true;
        QTest::newRow("57") << 57 << true;
        QTest::newRow("22") << 22 << false;
        QTest::newRow("0: day -2") << 0 << false;
    }
    void hoverZoneOfDayZero() {
        QFETCH(int, mousex);
        QFETCH(bool, shown);
        Fixture f;
        f.enter({{f.in.start, 76}, {kToday, 77}});
        const auto t = readout(f.draw(true, mousex));
        QCOMPARE(bool(t), shown);
        if (shown)
            QCOMPARE(t->text, fmt::date(f.in.start) + QStringLiteral(" - 76,00 Kg"));
    }

    // Any finite value can sit in a cell: the chart must finish and keep
    // its ticks inside the plot.
    void hugeValues_data() {
        QTest::addColumn<QList<double>>("values");
        QTest::newRow("1e6") << QList<double>{1e6};
        QTest::newRow("3e6") << QList<double>{3e6};
        QTest::newRow("1e7") << QList<double>{1e7};
        QTest::newRow("1e9") << QList<double>{1e9};
        QTest::newRow("-1e12") << QList<double>{-1e12};
        QTest::newRow("1e9 and -1e12") << QList<double>{1e9, -1e12};
        QTest::newRow("1e300 and -1e300") << QList<double>{1e300, -1e300};
        QTest::newRow("largest doubles") << QList<double>{1.7e308, -1.7e308};
    }
    void hugeValues() {
        QFETCH(QList<double>, values);
        Fixture f;
        f.in.days = 30000;
        f.in.start = QDate(2000, 1, 1);
        for (int i = 0; i < values.size(); ++i)
            f.enter({{f.in.start.addDays(10 * i), values[i]}});
        const RecordingCanvas rc = f.draw(true, f.mouseFor(0));
        QVERIFY(yTicks(rc, kR).size() <= size_t(234));
        for (const auto& l : rc.lines())
            QVERIFY(std::abs(l.to.y()) <= kPixelLimit + kH);
        QVERIFY(readout(rc));
        if (values.size() == 1)
            QCOMPARE(readout(rc)->text,
                     fmt::date(f.in.start) + " - " + fmt::fixed(values[0], 2) + " Kg");
    }

    void hugeValueLabels() {
        Fixture f;
        f.enter({{kToday, 1e9}});
        const QStringList labels = yLabels(f.draw(), kR);
        QVERIFY(!labels.isEmpty());
        QVERIFY(labels.size() <= 234);
        for (const QString& l : labels)
            QVERIFY2(l.toLongLong() % 200 == 0, qPrintable(l));
    }

    void valuesThatAreNotFiniteCountAsNone() {
        Fixture f;
        f.enter({{kToday.addDays(-1), std::numeric_limits<double>::quiet_NaN()},
                 {kToday.addDays(-2), std::numeric_limits<double>::infinity()},
                 {kToday.addDays(-3), -std::numeric_limits<double>::infinity()}});
        const RecordingCanvas rc = f.draw(true, f.mouseFor(29));
        QCOMPARE(yLabels(rc, kR), (QStringList{"70", "75", "80"}));
        QVERIFY(curveLines(rc).empty());
        QVERIFY(!readout(rc));
    }

    void dayCounts_data() {
        QTest::addColumn<double>("days");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("0: one day") << 0.0 << QStringList{"0"};
        QTest::newRow("fraction truncated") << 12.7 << QStringList{"0", "5", "10"};
        QTest::newRow("negative: none") << -5.0 << QStringList{};
        QTest::newRow("30000: 30001 days") << 30000.0 << numbers(0, 30000, 3000);
        QTest::newRow("29999: 30000 days") << 29999.0 << numbers(0, 28000, 2000);
        QTest::newRow("typed far beyond") << 1e15 << numbers(0, int(kMaxChartDays), 10000);
    }
    void dayCounts() {
        QFETCH(double, days);
        QFETCH(QStringList, labels);
        Fixture f;
        f.in.days = days;
        f.enter({{f.in.start, 76}});
        const RecordingCanvas rc = f.draw(true, 45);
        QCOMPARE(xLabels(rc, kAxisY), labels);
    }

    // The trend of 80, 70, 70 is 80, 79, 78.1: it starts on the first weight
    // and falls more slowly than the weights.
    void trendLine_data() {
        QTest::addColumn<bool>("showTrend");
        QTest::addColumn<bool>("showCalories");
        QTest::addColumn<int>("segments");
        QTest::newRow("weights with the trend") << true << false << 2;
        QTest::newRow("weights without it") << false << false << 0;
        QTest::newRow("calories: no trend") << true << true << 0;
    }
    void trendLine() {
        QFETCH(bool, showTrend);
        QFETCH(bool, showCalories);
        QFETCH(int, segments);
        Fixture f;
        f.enter({{f.in.start, 80, 2000},
                 {f.in.start.addDays(1), 70, 2000},
                 {f.in.start.addDays(2), 70, 2000}});
        f.in.showTrend = showTrend;
        f.in.showCalories = showCalories;
        const RecordingCanvas rc = f.draw();
        const auto trend = linesIn(rc, clDarkOrange);
        QCOMPARE(int(trend.size()), segments);
        if (segments == 0) {
            QCOMPARE(rc.lines().size(), linesIn(rc, clBlack).size());
            return;
        }
        std::vector<RecordingCanvas::Line> weights;
        for (const auto& l : curveLines(rc))
            if (l.pen == clBlack)
                weights.push_back(l);
        QCOMPARE(int(weights.size()), 2);
        // Day 0: the trend is the weight.
        QCOMPARE(trend[0].from, weights[0].from);
        QCOMPARE(trend[0].to.x(), f.x(1));
        QCOMPARE(trend[1].from, trend[0].to);
        QCOMPARE(trend[1].to.x(), f.x(2));
        // 80 > 79 > 78.1 > 70: each lower value lies further down.
        QVERIFY(trend[0].from.y() < trend[0].to.y());
        QVERIFY(trend[1].from.y() < trend[1].to.y());
        QVERIFY(trend[1].to.y() < weights[1].to.y());
        // Drawn after the weights, over them.
        QVERIFY(rc.opIndexOfLine(trend[0].from, trend[0].to) >
                rc.opIndexOfLine(weights[1].from, weights[1].to));
    }

    void trendReadOut_data() {
        QTest::addColumn<bool>("showTrend");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("trend");
        QTest::newRow("day 1") << true << 1 << "Trend: 79,00 Kg";
        QTest::newRow("day 2") << true << 2 << "Trend: 78,10 Kg";
        QTest::newRow("off") << false << 1 << "";
    }
    void trendReadOut() {
        QFETCH(bool, showTrend);
        QFETCH(int, day);
        QFETCH(QString, trend);
        Fixture f;
        f.enter({{f.in.start, 80}, {f.in.start.addDays(1), 70}, {f.in.start.addDays(2), 70}});
        f.in.showTrend = showTrend;
        const RecordingCanvas rc = f.draw(true, f.mouseFor(day));
        const auto value = readout(rc);
        QVERIFY(value);
        QCOMPARE(value->text, fmt::date(f.in.start.addDays(day)) + QStringLiteral(" - 70,00 Kg"));
        // The guide ends at the weight's point; the lines of the read-out sit
        // on it, the trend's right above the point.
        const auto down = curveLines(rc).back();
        QCOMPARE(down.to.y(), kAxisY);
        const int y = down.from.y();
        QCOMPARE(value->pos.x(), f.x(day));
        const auto t = rc.findText(trend);
        if (trend.isEmpty()) {
            QCOMPARE(value->pos.y(), y - 13);
            QVERIFY(!containsText(rc, QStringLiteral("Trend")));
            return;
        }
        QVERIFY(t);
        QCOMPARE(t->pos, QPoint(f.x(day), y - 13));
        QCOMPARE(value->pos.y(), y - 26);
    }

    // Weights only outside the span: the trend runs through it at 100 and the
    // value axis reaches up to it.
    void trendWidensTheValueAxis() {
        Fixture f;
        f.enter({{f.in.start.addDays(-10), 100}, {f.in.start.addDays(40), 100}});
        QVERIFY(!yLabels(f.draw(), kR).contains(QStringLiteral("100")));
        f.in.showTrend = true;
        const RecordingCanvas rc = f.draw();
        QVERIFY(yLabels(rc, kR).contains(QStringLiteral("100")));
        const auto trend = linesIn(rc, clDarkOrange);
        QCOMPARE(int(trend.size()), 30);
        QCOMPARE(trend.front().from.x(), kR);
        QCOMPARE(trend.back().to.x(), f.x(30));
        for (const auto& l : trend)
            QCOMPARE(l.from.y(), trend.front().from.y());
    }

    void smallSurfaces_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("hover");
        QTest::newRow("0x0") << 0 << false;
        QTest::newRow("10x10") << 10 << false;
        QTest::newRow("80x80, no plot width") << 80 << false;
        QTest::newRow("61x61") << 61 << false;
        QTest::newRow("81x81") << 81 << true;
    }
    void smallSurfaces() {
        QFETCH(int, size);
        QFETCH(bool, hover);
        Fixture f;
        f.enter({{f.in.start, 76}, {kToday, 77}});
        for (double days : {1.0, 30.0, 30000.0}) {
            f.in.days = days;
            QCOMPARE(bool(readout(f.draw(true, kR, size, size))), hover);
        }
    }
};

QTEST_MAIN(TestDiaryChart)
#include "tst_diarychart.moc"

// The diary chart's lines and marks: the curve through the entered days, a
// day on its own drawn as a filled mark (on the recording canvas and on an
// image at every scale), days that fall on one pixel, the plan's line and its
// read-out, and the trend's line, its read-out and the value axis it widens.
#include "../support/DiaryChartDrawing.h"
#include "ChartTestUtil.h"

#include "charts/PainterCanvas.h"
#include "text/Format.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <limits>

using namespace welmora;
using namespace welmora::charts;
using namespace welmora::test;
using namespace charttest;

class TestDiaryChartLines : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { fmt::setLocale(QLocale(QLocale::German, QLocale::Germany)); }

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
};

QTEST_MAIN(TestDiaryChartLines)
#include "tst_diarychartlines.moc"

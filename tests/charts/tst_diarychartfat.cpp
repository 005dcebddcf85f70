// "Fettmasse zeigen" on the diary chart: the measured fat mass of the days
// and the plan's fat of the mornings as lines of their own colours on the
// weight axis, which widens for them; the read-out names both; nothing of it
// with the calories. The pixels are worked out by hand from the chart's
// mapping: a 10-day span on a 635 x 314 chart with r = 40 (pw 555, ph 234,
// x axis at y 274), day d at x = 40 + d * 555 div 10.
#include "../support/DiaryChartDrawing.h"
#include "ChartTestUtil.h"

#include "charts/Colours.h"
#include "text/Format.h"

#include <QPalette>
#include <QtTest>

#include <limits>

using namespace welmora;
using namespace welmora::charts;
using namespace welmora::test;
using namespace charttest;

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
const QDate kFirst(2024, 5, 1);

// Weighings of 80 kg on days 2, 5 and 7 of a span of ten days, the energy
// tab's intake holding 80 kg: without fat the axis runs 75..85.
struct FatChart {
    diary::SpanSeries series;
    std::vector<double> fat;
    std::vector<double> planFat;
    DiaryChartInput in;

    FatChart() {
        const long long first = diary::dayNumber(kFirst);
        series.first = 0;
        series.values = {0, 0, 80, 0, 0, 80, 0, 80, 0, 0};
        // 25 % and 24,375 % of 80 kg on days 2 and 5; day 7 has no fat.
        fat = {kNone, kNone, 20.0, kNone, kNone, 19.5, kNone, kNone, kNone, kNone};
        // A diet from day 2 on: 21 kg of fat that morning, 100 g less each day.
        planFat = {kNone, kNone, 21.0, 20.9, 20.8, 20.7, 20.6, 20.5, 20.4, 20.3};
        in = DiaryChartInput{{first, first + 9}, false, &series, 80, 80, 0};
    }
    RecordingCanvas draw(bool withFat, bool withPlanFat, bool mouse = false, int day = 0) {
        DiaryChartInput i = in;
        i.fat = withFat ? &fat : nullptr;
        i.planFat = withPlanFat ? &planFat : nullptr;
        i.mousex = kR + int((day * kPw + 9) / 10);
        RecordingCanvas rc;
        drawDiaryChart(rc, kW, kH, kR, 5, 4, 2, mouse, i);
        return rc;
    }
    QByteArray key(bool withFat, bool withPlanFat) {
        DiaryChartInput i = in;
        i.fat = withFat ? &fat : nullptr;
        i.planFat = withPlanFat ? &planFat : nullptr;
        return diaryLayerKey(i, kDiaryFrame);
    }
};

int xOf(int d) {
    return kR + d * kPw / 10;
}

QStringList readoutLines(const RecordingCanvas& rc) {
    QStringList out;
    for (const auto& t : rc.texts())
        if (t.text.contains(QStringLiteral("Kg")) && !t.text.startsWith(QStringLiteral("Gewicht")))
            out << t.text;
    return out;
}

} // namespace

class TestDiaryChartFat : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { fmt::setLocale(QLocale(QLocale::German, QLocale::Germany)); }

    // The lowest fat, 19,5 kg, takes the axis down to trunc(19,5) - 5 = 14:
    // 72 whole values over 234 pixels, 3,25 pixels a kilogram, a value v at
    // y = 274 - trunc((v - 14) * 3,25).
    void seriesOnTheWeightAxis() {
        FatChart c;
        const RecordingCanvas rc = c.draw(true, true);
        // The measured fat: day 2 (20 kg: 19,5 -> 255) joined to day 5
        // (19,5 kg: 17,875 -> 257), in blue.
        const std::vector<RecordingCanvas::Line> blue = linesIn(rc, clBlue);
        QCOMPARE(int(blue.size()), 1);
        QCOMPARE(blue[0].from, QPoint(151, 255));
        QCOMPARE(blue[0].to, QPoint(317, 257));
        // The plan's fat from day 2 to day 9, in purple: 21 kg 22,75 -> 252,
        // 20,9 22,425 -> 252, 20,8 22,1 -> 252, 20,7 21,775 -> 253, 20,6
        // 21,45 -> 253, 20,5 21,125 -> 253, 20,4 20,8 -> 254, 20,3 20,475 -> 254.
        const std::vector<RecordingCanvas::Line> purple = linesIn(rc, clPurple);
        const QList<QPoint> points{{151, 252}, {206, 252}, {262, 252}, {317, 253},
                                   {373, 253}, {428, 253}, {484, 254}, {539, 254}};
        QCOMPARE(int(purple.size()), int(points.size()) - 1);
        for (int i = 0; i + 1 < points.size(); ++i) {
            QCOMPARE(purple[std::size_t(i)].from, points[i]);
            QCOMPARE(purple[std::size_t(i)].to, points[i + 1]);
        }
        for (int d : {2, 3, 4, 5, 6, 7, 8, 9})
            QCOMPARE(xOf(d), points[d - 2].x());
        // The weighings stay where the new axis puts them: 80 kg at
        // 274 - trunc(66 * 3,25) = 274 - 214 = 60.
        const std::vector<RecordingCanvas::Line> black = linesIn(rc, clBlack);
        QVERIFY(std::any_of(black.begin(), black.end(), [](const auto& l) {
            return l.from == QPoint(151, 60) && l.to == QPoint(317, 60);
        }));
        // The axis widened: labels from 15 on.
        const QStringList labels = yLabels(rc, kR);
        QVERIFY2(labels.contains(QStringLiteral("15")), qPrintable(labels.join(' ')));
        QVERIFY(labels.contains(QStringLiteral("85")));
        QVERIFY(!labels.contains(QStringLiteral("10")));
    }

    // Without the fat the chart is the weights' alone: 75..85 (ny 11), no
    // line in either fat colour, and the kept layer is another.
    void offIsThePlainChart() {
        FatChart c;
        const RecordingCanvas rc = c.draw(false, false);
        QVERIFY(linesIn(rc, clBlue).empty());
        QVERIFY(linesIn(rc, clPurple).empty());
        QVERIFY(!yLabels(rc, kR).contains(QStringLiteral("20")));
        QVERIFY(yLabels(rc, kR).contains(QStringLiteral("75")));
        QVERIFY(c.key(false, false) != c.key(true, false));
        QVERIFY(c.key(true, false) != c.key(true, true));
        // With the calories shown the fat series are no part of the chart.
        c.in.showCalories = true;
        c.series.values = {0, 0, 1800, 0, 0, 1900, 0, 2000, 0, 0};
        const RecordingCanvas kcal = c.draw(true, true);
        QVERIFY(linesIn(kcal, clBlue).empty());
        QVERIFY(linesIn(kcal, clPurple).empty());
        QCOMPARE(c.key(true, true), c.key(false, false));
    }

    // A single day of measured fat is a mark in its colour centred on its
    // point, as a lone weighing is: day 5, 19,5 kg, at (317, 257). Without
    // the plan's fat the axis is 14..85 all the same.
    void loneFatDay() {
        FatChart c;
        c.fat[2] = kNone;
        const RecordingCanvas rc = c.draw(true, false);
        QVERIFY(linesIn(rc, clBlue).empty());
        std::vector<RecordingCanvas::Rect> blue;
        for (const auto& m : marks(rc))
            if (m.brush == clBlue)
                blue.push_back(m);
        QCOMPARE(int(blue.size()), 1);
        QCOMPARE(blue[0].pen, clBlue);
        QCOMPARE(blue[0].x1 + blue[0].x2, 2 * 317 + 1);
        QCOMPARE(blue[0].y1 + blue[0].y2, 2 * 257 + 1);
    }

    // The read-out of a weighed day names the day's fat and the plan's, or
    // the one there is.
    void readout_data() {
        QTest::addColumn<int>("day");
        QTest::addColumn<bool>("withPlanFat");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("both") << 5 << true
                              << QStringList{"06.05.2024 - 80,00 Kg",
                                             "Fett 19,50 Kg, Plan-Fett 20,70 Kg"};
        QTest::newRow("measured only") << 2 << false
                                       << QStringList{"03.05.2024 - 80,00 Kg", "Fett 20,00 Kg"};
        QTest::newRow("the plan's only") << 7 << true
                                         << QStringList{"08.05.2024 - 80,00 Kg",
                                                        "Plan-Fett 20,50 Kg"};
        QTest::newRow("neither") << 7 << false << QStringList{"08.05.2024 - 80,00 Kg"};
    }
    void readout() {
        QFETCH(int, day);
        QFETCH(bool, withPlanFat);
        QFETCH(QStringList, lines);
        FatChart c;
        QCOMPARE(readoutLines(c.draw(true, withPlanFat, true, day)), lines);
    }

    // The plan's fat has a colour of its own, readable on white paper and on
    // a dark screen as the chart's other curves are.
    void planFatColour() {
        QPalette dark;
        dark.setColor(QPalette::Active, QPalette::Base, QColor(30, 30, 30));
        dark.setColor(QPalette::Active, QPalette::Text, QColor(230, 230, 230));
        for (const ChartColours& colours : {ChartColours::onPaper(), ChartColours::forPalette(dark)}) {
            const QColor shown = colours.show(clPurple);
            QVERIFY(contrast(shown, colours.paper) >= 3.0);
            for (const QColor& other : {colours.ink, colours.green, colours.red, colours.blue,
                                        colours.orange})
                QVERIFY(shown != other);
        }
        QCOMPARE(ChartColours::onPaper().show(clPurple), clPurple);
    }
};

QTEST_MAIN(TestDiaryChartFat)
#include "tst_diarychartfat.moc"

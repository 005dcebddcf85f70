#include "ChartTestUtil.h"

#include "text/Format.h"
#include "charts/BmiChart.h"
#include "charts/RecordingCanvas.h"

#include <QtTest>

using namespace welmora;
using namespace welmora::charts;
using namespace charttest;

namespace {

constexpr int kW = 635;
constexpr int kH = 354;
constexpr int kR = 30;
constexpr int kAxisY = kH - kR; // 324

RecordingCanvas draw(double weight, double height, bool mouse = false, int mousex = 0, int w = kW,
                     int h = kH) {
    RecordingCanvas rc;
    // The BMI as the field shows it; it keeps its last value while the height reads 0.
    const double bmi = height != 0 ? std::round(weight / (height * height) * 100) / 100 : 22.99;
    drawBmiChart(rc, w, h, kR, 5, 4, 2, mouse, {weight, height, bmi, mousex});
    return rc;
}

} // namespace

class TestBmiChart : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { fmt::setLocale(QLocale(QLocale::German, QLocale::Germany)); }

    void frameComesFirst() {
        const RecordingCanvas rc = draw(77, 1.83);
        QVERIFY(rc.ops().size() > 3);
        QCOMPARE(rc.ops()[0].kind, RecordingCanvas::OpKind::Rect);
        const auto& bg = rc.rects().at(0);
        QCOMPARE(QRect(QPoint(bg.x1, bg.y1), QPoint(bg.x2, bg.y2)),
                 QRect(QPoint(0, 0), QPoint(kW, kH)));
        QCOMPARE(bg.brush, clWhite);
        QCOMPARE(bg.pen, clWhite);
        QCOMPARE(bg.brushStyle, BrushStyle::Solid);
        QCOMPARE(rc.lines().at(0).from, QPoint(30, kAxisY));
        QCOMPARE(rc.lines().at(0).to, QPoint(605, kAxisY));
        QCOMPARE(rc.lines().at(1).from, QPoint(30, kAxisY));
        QCOMPARE(rc.lines().at(1).to, QPoint(30, 30));
        QCOMPARE(rc.lines().at(0).pen, clBlack);
        for (const auto& t : rc.texts())
            QVERIFY2(t.transparent, qPrintable(t.text));
    }

    void bandLines_data() {
        QTest::addColumn<QPoint>("corner");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("18.5") << QPoint(147, 261) << clGreen;
        QTest::newRow("25") << QPoint(254, 207) << clRed;
        QTest::newRow("30") << QPoint(336, 165) << clRed;
        QTest::newRow("35") << QPoint(419, 123) << clRed;
        QTest::newRow("40") << QPoint(501, 81) << clRed;
    }
    void bandLines() {
        QFETCH(QPoint, corner);
        QFETCH(QColor, colour);
        const RecordingCanvas rc = draw(77, 1.83);
        QVERIFY(rc.hasLine(QPoint(kR, corner.y()), corner, colour));
        QVERIFY(rc.hasLine(corner, QPoint(corner.x(), kAxisY), colour));
    }

    void linesAndOrder() {
        const RecordingCanvas rc = draw(77, 1.83);
        // BMI line from a / c at the y axis to b / c at the last whole kilogram.
        QVERIFY(rc.hasLine(QPoint(30, 322), QPoint(600, 31), clBlack));
        // Current value 22.99 at 77 kg as a blue L.
        QVERIFY(rc.hasLine(QPoint(30, 224), QPoint(221, 224), clBlue));
        QVERIFY(rc.hasLine(QPoint(221, 224), QPoint(221, kAxisY), clBlue));
        // Bands 18.5 and 25 come before the names, 30, 35 and 40 after them,
        // then the blue line, then the black BMI line.
        const int name = opIndexOfText(rc, QStringLiteral("Normalgewicht (BMI 18,5-25)"));
        const int lastName =
            opIndexOfText(rc, QStringLiteral("Starkes Übergewicht Grad III (BMI >=40)"));
        QVERIFY(name >= 0 && lastName > name);
        QVERIFY(rc.opIndexOfLine(QPoint(30, 207), QPoint(254, 207)) < name);
        QVERIFY(rc.opIndexOfLine(QPoint(30, 165), QPoint(336, 165)) > lastName);
        QVERIFY(rc.opIndexOfLine(QPoint(30, 224), QPoint(221, 224)) >
                rc.opIndexOfLine(QPoint(30, 81), QPoint(501, 81)));
        QVERIFY(rc.opIndexOfLine(QPoint(30, 322), QPoint(600, 31)) >
                rc.opIndexOfLine(QPoint(30, 224), QPoint(221, 224)));
    }

    void namesAndTitles() {
        const RecordingCanvas rc = draw(77, 1.83);
        // The normal band's point of the BMI line is x = 201: the name would
        // start at 171 - 162, so it is held at r + 10.
        QCOMPARE(rc.findText(QStringLiteral("Normalgewicht (BMI 18,5-25)"))->pos, QPoint(40, 228));
        // 27.5 lies at (295, 186): 295 - 23 * 6 - 30 = 127.
        QCOMPARE(rc.findText(QStringLiteral("Übergewicht (BMI 25-30)"))->pos, QPoint(127, 180));
        // "BMI" has no lower bound on its left edge: 30 - 18 / 2.
        QCOMPARE(rc.findText(QStringLiteral("BMI"))->pos, QPoint(21, 17));
        QCOMPARE(rc.findText(QStringLiteral("Gewicht in Kg"))->pos,
                 QPoint(605 - 78, 324 - 10 - 13));
    }

    void axes() {
        const RecordingCanvas rc = draw(77, 1.83);
        QCOMPARE(yLabels(rc, kR), numbers(15, 45, 5));
        QCOMPARE(xLabels(rc, kAxisY), numbers(40, 150, 5));
        // Label placement: 15 at y = 324 - 33, 50 kg at x = 30 + 6900 div 117.
        QCOMPARE(rc.findText(QStringLiteral("15"))->pos, QPoint(30 - 12 - 10, 291 - 6));
        QCOMPARE(rc.findText(QStringLiteral("50"))->pos, QPoint(88 - 6, 334));
        const std::vector<Tick> ys = yTicks(rc, kR);
        QCOMPARE(int(ys.size()), 35); // 11..45
        QCOMPARE(ys.front().pos, kAxisY);
        QCOMPARE(ys.front().half, 2);
        const std::vector<Tick> xs = xTicks(rc, kAxisY);
        QCOMPARE(int(xs.size()), 117); // 38..154
        int majors = 0, mediums = 0;
        for (const Tick& t : xs) {
            majors += t.half == 5;
            mediums += t.half == 4;
        }
        QCOMPARE(majors, 12);                                   // 40..150
        QCOMPARE(mediums, 11);                                  // 45, 55, ..., 145
        QVERIFY(!containsText(rc, QStringLiteral("Kg - BMI"))); // no hover without mouse
    }

    // From m = 130 on only multiples of 10 are labelled on the weight axis.
    void weightLabelsSwitchAt130_data() {
        QTest::addColumn<double>("weight");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<int>("mediumTicks");
        QTest::newRow("85 kg, m = 129") << 85.0 << numbers(45, 170, 5) << 13;
        QTest::newRow("86 kg, m = 130") << 86.0 << numbers(50, 170, 10) << 0;
        QTest::newRow("200 kg, a = 50") << 200.0 << numbers(50, 400, 10) << 0;
    }
    void weightLabelsSwitchAt130() {
        QFETCH(double, weight);
        QFETCH(QStringList, labels);
        QFETCH(int, mediumTicks);
        const RecordingCanvas rc = draw(weight, 1.83);
        QCOMPARE(xLabels(rc, kAxisY), labels);
        int mediums = 0;
        for (const Tick& t : xTicks(rc, kAxisY))
            mediums += t.half == 4;
        QCOMPARE(mediums, mediumTicks);
    }

    void hover_data() {
        QTest::addColumn<int>("mousex");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("textPos");
        QTest::addColumn<QPoint>("corner");
        QTest::newRow("inside") << 300 << "92 Kg - BMI: 27,47" << QPoint(305, 196)
                                << QPoint(295, 186);
        // Right after start: 32 kg lies left of the axis and below it.
        QTest::newRow("mousex 0") << 0 << "32 Kg - BMI: 9,56" << QPoint(11, 346) << QPoint(1, 336);
        // Less than one step left of the y axis still gives the first weight.
        QTest::newRow("just left of the axis")
            << 29 << "38 Kg - BMI: 11,35" << QPoint(40, 332) << QPoint(30, 322);
        // Beyond the end of the x axis the text is right-aligned to x = 605.
        QTest::newRow("beyond the axis")
            << 700 << "174 Kg - BMI: 51,96" << QPoint(605 - 114, -10) << QPoint(698, -20);
    }
    void hover() {
        QFETCH(int, mousex);
        QFETCH(QString, text);
        QFETCH(QPoint, textPos);
        QFETCH(QPoint, corner);
        const RecordingCanvas rc = draw(77, 1.83, true, mousex);
        const auto t = rc.findText(text);
        QVERIFY2(t, qPrintable(rc.texts().back().text));
        QCOMPARE(t->pos, textPos);
        QVERIFY(rc.hasLine(QPoint(kR, corner.y()), corner, clBlack));
        QVERIFY(rc.hasLine(corner, QPoint(corner.x(), kAxisY), clBlack));
        // The read-out is the last thing drawn.
        QCOMPARE(rc.ops().back().kind, RecordingCanvas::OpKind::Text);
        QCOMPARE(rc.texts().back().text, text);
    }

    // 4 kg at 1.83 m: all five band lines lie far above and right of the plot.
    void smallestWeight() {
        const RecordingCanvas rc = draw(4, 1.83);
        QVERIFY(rc.hasLine(QPoint(30, -1489), QPoint(4954, -1489), clGreen));
        QVERIFY(rc.hasLine(QPoint(4954, -1489), QPoint(4954, kAxisY), clGreen));
        int redCorners = 0;
        for (const auto& l : rc.lines())
            if (l.pen == clRed && l.from.x() == kR) {
                ++redCorners;
                QVERIFY(l.from.y() < -1489);
                QVERIFY(l.to.x() > 4954);
            }
        QCOMPARE(redCorners, 4);
        QCOMPARE(xLabels(rc, kAxisY), QStringList{"5"});
        QCOMPARE(yLabels(rc, kR), QStringList{"0"});
    }

    // The extreme of the field ranges: m = 1951, n = 7801, every tick drawn.
    void largestRange() {
        const RecordingCanvas rc = draw(1000, 0.5);
        QCOMPARE(int(yTicks(rc, kR).size()), 7801);
        QCOMPARE(int(xTicks(rc, kAxisY).size()), 1951);
        QCOMPARE(yLabels(rc, kR).size(), 1561); // multiples of 5 in 200..8000
        QCOMPARE(xLabels(rc, kAxisY), numbers(50, 2000, 10));
    }

    // Values typed into the fields before they are clamped.
    void degenerateInputsDrawTheFrameOnly_data() {
        QTest::addColumn<double>("weight");
        QTest::addColumn<double>("height");
        QTest::newRow("height 0") << 77.0 << 0.0;
        QTest::newRow("weight -0.6, no weight step") << -0.6 << 1.83;
        QTest::newRow("negative weight") << -50.0 << 1.83;
        QTest::newRow("weight overflows") << 1e308 << 1.83;
        QTest::newRow("tiny height overflows") << 77.0 << 1e-160;
    }
    void degenerateInputsDrawTheFrameOnly() {
        QFETCH(double, weight);
        QFETCH(double, height);
        const RecordingCanvas rc = draw(weight, height, true, 300);
        QCOMPARE(rc.rects().size(), size_t(1));
        QCOMPARE(rc.lines().size(), size_t(2));
        QVERIFY(rc.texts().empty());
    }

    void hugeWeightStaysBounded() {
        const RecordingCanvas rc = draw(1e300, 1.83, true, 300);
        QVERIFY(yTicks(rc, kR).size() <= size_t(294));
        QVERIFY(xTicks(rc, kAxisY).size() <= size_t(575));
        QVERIFY(containsText(rc, QStringLiteral(" Kg - BMI: ")));
    }

    void smallSurfaces_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("hover");
        QTest::newRow("0x0") << 0 << false;
        QTest::newRow("10x10") << 10 << false;
        QTest::newRow("60x60, no plot width") << 60 << false;
        QTest::newRow("61x61") << 61 << true;
    }
    void smallSurfaces() {
        QFETCH(int, size);
        QFETCH(bool, hover);
        for (int mousex : {0, 5, 30, 1000}) {
            const RecordingCanvas rc = draw(77, 1.83, true, mousex, size, size);
            QCOMPARE(containsText(rc, QStringLiteral(" Kg - BMI: ")), hover);
        }
    }
};

QTEST_MAIN(TestBmiChart)
#include "tst_bmichart.moc"

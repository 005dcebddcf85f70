/*
 * Computes diet projections with the calc functions, has the projection chart drawn onto a
 * recording canvas and checks the recorded ticks, labels, lines and texts against pixel positions
 * worked out by hand. Each test sets up a diet and passes it to draw(), which returns the
 * recording together with the plan and the final weight, so that numbers and drawing can be
 * checked from one run. The expected positions rest on the fixed surface size and on the canvas's
 * text measure of 6 pixels per character and 13 pixels height. Expected texts use the decimal
 * comma, so the German locale has to be set before the first test.
 */
#include "ChartTestUtil.h"

#include "calc/Energy.h"
#include "calc/Projection.h"
#include "charts/ChartGeometry.h"
#include "charts/ProjectionChart.h"
#include "charts/RecordingCanvas.h"
#include "text/Format.h"

#include <QtTest>

#include <cmath>

using namespace welmora;
using namespace welmora::charts;
using namespace charttest;

namespace {

// The margin kR is taken off on both sides: the plot is 635 - 2 * 30 = 575 wide and 300 - 2 * 30 =
// 240 high. Expected positions below contain 575 and 240 as literals, so changing one of these
// constants means recomputing them.
constexpr int kW = 635;
constexpr int kH = 300;
constexpr int kR = 30;
constexpr int kAxisY = kH - kR; // 270; pw = 575, ph = 240

// Male, 33 years, sedentary, no sport.
calc::EnergyModel defaultModel() {
    return calc::EnergyModel::of(calc::Person{});
}

// The projection as the window computes it for a drawing of the chart.
struct Projected {
    std::vector<calc::DietPlanRow> plan;
    // The last entry of the trajectory. With no diet days it is the start weight, as dayCounts
    // checks.
    double finalWeight = 0;
};

struct Drawn {
    RecordingCanvas rc;
    Projected result;
};

// Computes the trajectory once and uses it for the plan, the final weight and the chart, so all
// three describe the same run. The mouse position matters only with mouse set; w and h are
// replaced just by the tests of small surfaces.
Drawn draw(const calc::Diet& diet, bool mouse = false, int mousex = 0, int w = kW, int h = kH) {
    Drawn d;
    const std::vector<double> trajectory = calc::trajectory(defaultModel(), diet);
    d.result = {calc::dietPlan(defaultModel(), diet, trajectory), trajectory.back()};
    drawProjectionChart(d.rc, w, h, kR, 5, 4, 2, mouse,
                        {trajectory, d.result.plan, diet.fixedIntake, mousex});
    return d;
}

calc::Diet deficitDiet(double percent) {
    calc::Diet diet;
    diet.fixedIntake = false;
    diet.deficit = percent;
    return diet;
}

// The read-out: the only text containing "Diättag".
std::optional<RecordingCanvas::Text> readout(const RecordingCanvas& rc) {
    // The first match is returned, and nullopt means that no read-out was drawn, which noHover
    // relies on.
    for (const auto& t : rc.texts())
        if (t.text.contains(QStringLiteral("Diättag")))
            return t;
    return std::nullopt;
}

} // namespace

class TestProjectionChart : public QObject {
    Q_OBJECT

private slots:
    // The format functions share this locale, so it is set once before all tests; without it
    // "76,84" would depend on the machine's settings.
    void initTestCase() { fmt::setLocale(QLocale(QLocale::German, QLocale::Germany)); }

    void defaultPlan() {
        const Drawn d = draw(calc::Diet{});
        const auto& plan = d.result.plan;
        QCOMPARE(int(plan.size()), 31);
        for (int i = 0; i < 31; ++i) {
            // Days are numbered from 0, so a diet of 30 days has 31 rows.
            QCOMPARE(plan[size_t(i)].day, i);
            QCOMPARE(plan[size_t(i)].intake, 1000.0);
        }
        // A row holds the weight at the end of its day: row 0 already shows 76,84 and not the
        // start weight of 77. The last row therefore equals the final weight.
        QCOMPARE(fmt::fixed(plan.front().weight, 2), QStringLiteral("76,84"));
        QCOMPARE(fmt::fixed(plan.back().weight, 2), QStringLiteral("72,24"));
        QCOMPARE(d.result.finalWeight, plan.back().weight);
    }

    void deficitPlan() {
        const Drawn d = draw(deficitDiet(20));
        const auto& plan = d.result.plan;
        QCOMPARE(int(plan.size()), 31);
        QCOMPARE(fmt::fixed(plan.front().weight, 2), QStringLiteral("76,94"));
        QCOMPARE(fmt::fixed(plan.back().weight, 2), QStringLiteral("75,14"));
        QCOMPARE(fmt::fixed(plan.front().intake, 0), QStringLiteral("1685"));
        // The intake is a share of the need, which falls along with the weight, so unlike a fixed
        // intake it differs from row to row.
        QVERIFY(plan.back().intake < plan.front().intake);
        QCOMPARE(d.result.finalWeight, plan.back().weight);
        // The plan keeps the unrounded intake (the list rounds 2086.58 to 2087).
        QCOMPARE(fmt::fixed(draw(deficitDiet(1)).result.plan.front().intake, 0),
                 QStringLiteral("2087"));
    }

    void defaultAxes() {
        const Drawn d = draw(calc::Diet{});
        const RecordingCanvas& rc = d.rc;
        // Weight axis 67..82.
        const std::vector<Tick> ys = yTicks(rc, kR);
        // The axis runs from the truncated final weight less 5 (72 - 5 = 67) to the start weight
        // plus 5 (82). Both ends count, which gives 16 steps of 240 / 16 = 15 pixels; 70 thus lies
        // at 270 - 3 * 15 = 225.
        QCOMPARE(int(ys.size()), 16);
        QCOMPARE(ys.front().pos, kAxisY);
        QCOMPARE(yLabels(rc, kR), (QStringList{"70", "75", "80"}));
        // Labels end 10 pixels left of the axis: "70" is 12 wide, so x = 30 - 12 - 10 = 8. The 6
        // lifts the text to centre it on its tick.
        QCOMPARE(rc.findText("70")->pos, QPoint(8, 225 - 6));
        QCOMPARE(rc.findText("75")->pos, QPoint(8, 150 - 6));
        QCOMPARE(rc.findText("80")->pos, QPoint(8, 75 - 6));
        // Counts ticks by their half length: 5 for multiples of 10 (70 and 80), 4 for the other
        // multiple of 5 (75) and 2 for the remaining 13.
        int halves[6] = {};
        for (const Tick& t : ys)
            ++halves[t.half];
        QCOMPARE(halves[5], 2);
        QCOMPARE(halves[4], 1);
        QCOMPARE(halves[2], 13);
        // Day axis 0..30.
        QCOMPARE(xLabels(rc, kAxisY), numbers(0, 30, 5));
        // Day 30 lies at 30 + 30 * 575 / 31 = 586 in integer division; half the label's width of
        // 12 is taken off to centre it.
        QCOMPARE(rc.findText("30")->pos, QPoint(586 - 6, 280));
        const std::vector<Tick> xs = xTicks(rc, kAxisY);
        QCOMPARE(int(xs.size()), 31);
        QCOMPARE(xs.back().pos, 586);
        QCOMPARE(xs.back().half, 5);
        // Titles: the y title's left edge is held at 5.
        QCOMPARE(rc.findText(QStringLiteral("Gewicht in Kg"))->pos, QPoint(5, 17));
        QCOMPARE(rc.findText(QStringLiteral("Tage"))->pos, QPoint(605 - 24, 270 - 10 - 13));
        QVERIFY(!readout(rc));
    }

    // The curve joins w(0)..w(N): it starts at the start weight at the y axis
    // and has one segment per day after day 0.
    void curve() {
        const Drawn d = draw(calc::Diet{});
        const auto& ops = d.rc.ops();
        size_t i = 0;
        // Finds the move that starts the curve: 77 kg lies 10 steps of 15 pixels above the axis,
        // at 270 - 150 = 120. The lines are then expected directly after it, so any operation
        // recorded in between fails the test.
        while (i < ops.size() && !(ops[i].kind == RecordingCanvas::OpKind::Move &&
                                   d.rc.moves()[size_t(ops[i].index)] == QPoint(30, 120)))
            ++i;
        QVERIFY(i < ops.size());
        int lastY = 120;
        for (int day = 1; day <= 30; ++day) {
            const auto& op = ops.at(i + size_t(day));
            QCOMPARE(op.kind, RecordingCanvas::OpKind::Line);
            const auto& l = d.rc.lines()[size_t(op.index)];
            QCOMPARE(l.to.x(), 30 + day * 575 / 31);
            // y grows downwards, so a falling weight gives a y that grows or stays equal after
            // rounding to pixels.
            QVERIFY(l.to.y() >= lastY); // the weight falls
            lastY = l.to.y();
        }
        // The last point is w(30), one step short of the weight after the diet.
        const double w30 = calc::trajectory(defaultModel(), calc::Diet{})[30];
        QCOMPARE(lastY, kAxisY - int((w30 - 67) * 240 / 16));
    }

    void hover_data() {
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<double>("deficit");
        QTest::addColumn<double>("days");
        QTest::addColumn<int>("mousex");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("pos");
        QTest::newRow("day 0") << true << 0.0 << 30.0 << 30 << "0. Diättag 76,84 Kg"
                               << QPoint(30, 120 - 13);
        // The day is (mousex - 30) * 31 / 575, truncated towards zero: for 12 this is -558 / 575 =
        // 0, so a strip left of the axis still belongs to day 0.
        QTest::newRow("day 0 from just left of the axis")
            << true << 0.0 << 30.0 << 12 << "0. Diättag 76,84 Kg" << QPoint(30, 107);
        // Weight axis 70..82: 77 lies at 270 - T(7 * 240 / 13).
        QTest::newRow("deficit 20 %")
            << false << 20.0 << 30.0 << 30 << "0. Diättag 76,94 Kg - Kalorienzufuhr: 1685"
            << QPoint(30, 141 - 13);
        // 2086.58 kcal: the read-out truncates where the plan rounds. Weight
        // axis 71..82: 77 lies at 270 - 6 * 240 / 12.
        QTest::newRow("deficit 1 % truncates")
            << false << 1.0 << 30.0 << 30 << "0. Diättag 77,00 Kg - Kalorienzufuhr: 2086"
            << QPoint(30, 150 - 13);
        // At the end of the axis the text is right-aligned to x = 605.
        QTest::newRow("last day") << true << 0.0 << 30.0 << 604 << "30. Diättag 72,24 Kg"
                                  << QPoint(605 - 120, -1);
        // Right after start: 18 days still map mousex 0 to day 0.
        QTest::newRow("18 days, mousex 0")
            << true << 0.0 << 18.0 << 0 << "0. Diättag 76,84 Kg" << QPoint(30, -1);
    }
    void hover() {
        QFETCH(bool, fixed);
        QFETCH(double, deficit);
        QFETCH(double, days);
        QFETCH(int, mousex);
        QFETCH(QString, text);
        QFETCH(QPoint, pos);
        calc::Diet diet = fixed ? calc::Diet{} : deficitDiet(deficit);
        diet.days = days;
        const Drawn d = draw(diet, true, mousex);
        const auto t = readout(d.rc);
        QVERIFY(t);
        QCOMPARE(t->text, text);
        // The guide meets the curve point of the day; the text sits on it.
        const auto& lines = d.rc.lines();
        // Has to come before the access below, since size() - 2 is unsigned and would wrap around
        // for fewer than two lines.
        QVERIFY(lines.size() >= 2);
        // The guide is the last pair of lines drawn: across from the weight axis to the curve,
        // then down to the day axis. The read-out follows as the very last operation, so nothing
        // is painted over it.
        const auto across = lines[lines.size() - 2];
        const auto down = lines.back();
        QCOMPARE(across.from.x(), kR);
        QCOMPARE(across.to, down.from);
        QCOMPARE(down.to, QPoint(down.from.x(), kAxisY));
        QCOMPARE(t->pos.x(), pos.x());
        QCOMPARE(t->pos.y(), across.to.y() - 13);
        if (pos.y() >= 0)
            QCOMPARE(t->pos.y(), pos.y());
        QCOMPARE(d.rc.ops().back().kind, RecordingCanvas::OpKind::Text);
    }

    void hoverOnDayTenStatesTheEndOfThatDay() {
        const Drawn d = draw(calc::Diet{}, true, 216); // (186 * 31) div 575 = 10
        const std::vector<double> w = calc::trajectory(defaultModel(), calc::Diet{});
        const auto t = readout(d.rc);
        QVERIFY(t);
        // The text and the guide use different entries on purpose: the text states w(11), the
        // weight at the end of day 10, while the guide meets the curve at w(10). The next check
        // makes sure that the two differ even after rounding, as otherwise the test could not tell
        // them apart.
        QCOMPARE(t->text, QStringLiteral("10. Diättag ") + fmt::fixed(w[11], 2) + " Kg");
        QVERIFY(fmt::fixed(w[11], 2) != fmt::fixed(w[10], 2));
        const int y = kAxisY - int((w[10] - 67) * 240 / 16); // the guide meets w(10)
        QVERIFY(d.rc.hasLine(QPoint(30, y), QPoint(30 + 10 * 575 / 31, y)));
    }

    void noHover_data() {
        QTest::addColumn<double>("days");
        QTest::addColumn<int>("mousex");
        // -30 * 31 / 575 truncates to -1, a day before the diet. With 18 days the same position
        // gives -30 * 19 / 575 = 0, which is why hover() expects a read-out there.
        QTest::newRow("30 days, mousex 0 gives day -1") << 30.0 << 0;
        // 575 * 31 / 575 = 31 is one past the last day; 604 still gives day 30.
        QTest::newRow("beyond the last day") << 30.0 << 605;
        QTest::newRow("no days") << -3.0 << 100;
    }
    void noHover() {
        QFETCH(double, days);
        QFETCH(int, mousex);
        calc::Diet diet;
        diet.days = days;
        const Drawn d = draw(diet, true, mousex);
        QVERIFY(!readout(d.rc));
    }

    // A diet that ends below zero: T(-10.44) = -10, so low is -15, not -16.
    void negativeWeights() {
        calc::Diet diet = deficitDiet(100);
        diet.startWeight = 4;
        diet.days = 100;
        const Drawn d = draw(diet);
        QCOMPARE(fmt::fixed(d.result.finalWeight, 2), QStringLiteral("-10,44"));
        QCOMPARE(yLabels(d.rc, kR), (QStringList{"-15", "-10", "-5", "0", "5"}));
        QCOMPARE(d.rc.findText("-15")->pos, QPoint(30 - 18 - 10, kAxisY - 6));
        QCOMPARE(d.rc.findText("-10")->pos, QPoint(30 - 18 - 10, kAxisY - 48 - 6));
        // The upper end is the start weight plus 5, so 9; -15..9 makes 25 steps, and -10 lies 5 *
        // 240 / 25 = 48 pixels above the axis.
        QCOMPARE(int(yTicks(d.rc, kR).size()), 25); // -15..9
        QCOMPARE(d.result.plan.back().intake, 0.0);
    }

    // Start at 1000 kg with no intake: the span grows with the days.
    void weightAxisBySpan_data() {
        QTest::addColumn<double>("days");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("span");
        QTest::addColumn<QStringList>("labelled");
        QTest::addColumn<QStringList>("unlabelled");
        QTest::addColumn<int>("mediums");
        // The upper end stays at 1005, so the span is 1005 - low + 1. The rows sit on both sides
        // of two changes: between 148 and 150 labels such as 860 disappear while 865 and 900 stay,
        // and between 188 and 190 the numbers ending in 5 lose both tick and label.
        QTest::newRow("span 148") << 68.0 << 858 << 148 << QStringList{"860", "865", "1005"}
                                  << QStringList{} << 15;
        QTest::newRow("span 150") << 69.0 << 856 << 150 << QStringList{"865", "900", "1005"}
                                  << QStringList{"860", "870", "990"} << 15;
        QTest::newRow("span 188") << 90.0 << 818 << 188 << QStringList{"825", "850", "1005"}
                                  << QStringList{"820", "990"} << 19;
        QTest::newRow("span 190") << 91.0 << 816 << 190 << QStringList{"850", "900", "1000"}
                                  << QStringList{"820", "825", "1005"} << 0;
    }
    void weightAxisBySpan() {
        QFETCH(double, days);
        QFETCH(int, low);
        QFETCH(int, span);
        QFETCH(QStringList, labelled);
        QFETCH(QStringList, unlabelled);
        QFETCH(int, mediums);
        calc::Diet diet;
        diet.startWeight = 1000;
        diet.intake = 0;
        diet.days = days;
        const Drawn d = draw(diet);
        // Checks the assumed lower end first, so that a changed calculation shows up here and not
        // as a puzzling label error.
        QCOMPARE(int(std::trunc(d.result.finalWeight)) - 5, low);
        const QStringList labels = yLabels(d.rc, kR);
        for (const QString& l : labelled)
            QVERIFY2(labels.contains(l), qPrintable(l));
        for (const QString& l : unlabelled)
            QVERIFY2(!labels.contains(l), qPrintable(l));
        const std::vector<Tick> ys = yTicks(d.rc, kR);
        int medium = 0, minor = 0;
        for (const Tick& t : ys) {
            medium += t.half == 4;
            minor += t.half == 2;
        }
        QCOMPARE(medium, mediums);
        QCOMPARE(minor, 0); // no minor ticks from a span of 80 on
        if (span >= 190)
            QCOMPARE(int(ys.size()), (1000 - 820) / 10 + 1); // multiples of 10 only
        // The label 900 sits at its tick: T((900 - low) * 240 / span).
        QCOMPARE(d.rc.findText("900")->pos.y(), kAxisY - (900 - low) * 240 / span - 6);
    }

    void intakeAboveNeedRises() {
        calc::Diet diet;
        diet.intake = 4000;
        const Drawn d = draw(diet);
        QVERIFY(d.result.finalWeight > 77);
        const int high = int(d.result.finalWeight) + 5;
        // When the weight rises the ends swap roles: the start weight sets the lower end and the
        // final weight the upper one.
        QCOMPARE(int(yTicks(d.rc, kR).size()), high - 72 + 1); // low = 77 - 5
        QCOMPARE(d.rc.findText("75")->pos.y(), kAxisY - 3 * 240 / (high - 72 + 1) - 6);
    }

    void thirtyThousandDays() {
        calc::Diet diet;
        diet.days = 30000;
        const Drawn d = draw(diet, true, 300);
        QCOMPARE(int(d.result.plan.size()), 30001);
        QCOMPARE(d.result.plan.back().day, 30000);
        QCOMPARE(xLabels(d.rc, kAxisY), numbers(0, 30000, 3000));
        const std::vector<Tick> xs = xTicks(d.rc, kAxisY);
        // At this length ticks are drawn only at the labelled days, one every 3000, and all of
        // them are long.
        QCOMPARE(int(xs.size()), 11);
        for (const Tick& t : xs)
            QCOMPARE(t.half, 5);
        QVERIFY(readout(d.rc));
    }

    void dayCounts_data() {
        QTest::addColumn<double>("days");
        QTest::addColumn<int>("rows");
        QTest::newRow("0 days: one step") << 0.0 << 1;
        QTest::newRow("1 day: two steps") << 1.0 << 2;
        // The days are truncated and day 0 is added: 2.9 gives 2 + 1 = 3 rows.
        QTest::newRow("fraction truncated") << 2.9 << 3;
        QTest::newRow("negative: none") << -4.0 << 0;
        QTest::newRow("typed beyond the chart's limit") << 1e12 << int(kMaxChartDays + 1);
        // Converting a double that the integer type can't hold is undefined in C++, so the limit
        // has to be applied before the conversion.
        QTest::newRow("beyond 64-bit integers") << 1e300 << int(kMaxChartDays + 1);
        QTest::newRow("far negative") << -1e300 << 0;
    }
    void dayCounts() {
        QFETCH(double, days);
        QFETCH(int, rows);
        calc::Diet diet;
        diet.days = days;
        const Drawn d = draw(diet, true, 300);
        QCOMPARE(int(d.result.plan.size()), rows);
        if (rows == 0)
            QCOMPARE(d.result.finalWeight, 77.0);
    }

    void startWeightThatOverflows() {
        calc::Diet diet;
        // Neighbouring doubles of this size are far more than 5 apart, so adding 1 changes
        // nothing, and a loop stepping through the weights that way would never end.
        diet.startWeight = 1e308;
        const Drawn d = draw(diet, true, 300);
        // The weight runs off to infinity; the axis keeps the start weight,
        // where 1e308 - 5 .. 1e308 + 5 is a single number: one tick.
        QCOMPARE(yTicks(d.rc, kR).size(), size_t(1));
        QCOMPARE(int(d.result.plan.size()), 31);
    }

    void smallSurfaces_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("hover");
        QTest::newRow("0x0") << 0 << false;
        QTest::newRow("10x10") << 10 << false;
        // The plot width is the size less 60, so it is 0 here and a division by it has to be
        // avoided; 61 leaves a single pixel, enough for a read-out.
        QTest::newRow("60x60, no plot width") << 60 << false;
        QTest::newRow("61x61") << 61 << true;
    }
    void smallSurfaces() {
        QFETCH(int, size);
        QFETCH(bool, hover);
        for (double days : {0.0, 30.0, 30000.0}) {
            calc::Diet diet;
            diet.days = days;
            // The mouse is on the weight axis, which is day 0 for each of the diet lengths, so
            // only the size decides whether a read-out appears. The plan doesn't depend on the
            // surface.
            const Drawn d = draw(diet, true, 30, size, size);
            QCOMPARE(bool(readout(d.rc)), hover);
            QCOMPARE(int(d.result.plan.size()), int(days) + 1);
        }
    }
};

QTEST_MAIN(TestProjectionChart)
#include "tst_projectionchart.moc"

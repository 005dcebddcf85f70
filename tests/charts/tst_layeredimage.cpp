// The screen's way of drawing a chart, a kept lower layer with the pointer's
// guide and read-out drawn over it, gives exactly the picture of the chart
// drawn in one go (as the printout draws it), for every chart, a table of
// inputs, surface sizes and pixel ratios, over a run of pointer positions.
#include "calc/Energy.h"
#include "calc/Projection.h"
#include "charts/BmiChart.h"
#include "charts/ChartLayout.h"
#include "charts/DiaryChart.h"
#include "charts/LayeredImage.h"
#include "charts/PainterCanvas.h"
#include "charts/ProjectionChart.h"
#include "diary/DiaryGrid.h"
#include "diary/SpanSeries.h"
#include "diary/Trend.h"
#include "text/Format.h"

#include <QPainter>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

using namespace welmora;
using namespace welmora::charts;

namespace {

// One chart with its inputs: the whole chart, its two layers and its key, for
// a pointer position.
struct Chart {
    ChartFrameStyle style;
    std::function<void(Canvas&, int, int, int mousex)> whole;
    std::function<void(Canvas&, int, int, int mousex)> layer;
    std::function<void(Canvas&, int, int, int mousex)> hover;
    std::function<QByteArray(int mousex)> key;
};

Chart bmiChart(double weight, double height) {
    const double bmi = weight / (height * height);
    auto in = [=](int mousex) { return BmiChartInput{weight, height, bmi, mousex}; };
    const ChartFrameStyle s = kBmiFrame;
    return {s,
            [=](Canvas& c, int w, int h, int x) {
                drawBmiChart(c, w, h, s.r, s.l1, s.l2, s.l3, true, in(x));
            },
            [=](Canvas& c, int w, int h, int x) {
                drawBmiLayer(c, w, h, s.r, s.l1, s.l2, s.l3, in(x));
            },
            [=](Canvas& c, int w, int h, int x) { drawBmiHover(c, w, h, s.r, in(x)); },
            [=](int x) { return bmiLayerKey(in(x), s); }};
}

Chart projectionChart(calc::Diet diet) {
    const calc::EnergyModel model = calc::EnergyModel::of(calc::Person{});
    auto w = std::make_shared<std::vector<double>>(calc::trajectory(model, diet));
    auto plan = std::make_shared<std::vector<calc::DietPlanRow>>(calc::dietPlan(model, diet, *w));
    auto in = [=](int mousex) { return ProjectionChartInput{*w, *plan, diet.fixedIntake, mousex}; };
    const ChartFrameStyle s = kProjectionFrame;
    return {s,
            [=](Canvas& c, int wd, int h, int x) {
                drawProjectionChart(c, wd, h, s.r, s.l1, s.l2, s.l3, true, in(x));
            },
            [=](Canvas& c, int wd, int h, int x) {
                drawProjectionLayer(c, wd, h, s.r, s.l1, s.l2, s.l3, in(x));
            },
            [=](Canvas& c, int wd, int h, int x) { drawProjectionHover(c, wd, h, s.r, in(x)); },
            [=](int x) { return projectionLayerKey(in(x), s); }};
}

// A diary with a weight (and an intake) on every day of the span from start,
// around `weight`, the chart showing weights (with or without the trend) or
// intakes.
Chart diaryChart(double days, double weight, bool calories, bool trend) {
    auto grid = std::make_shared<diary::DiaryGrid>();
    const QDate start(2000, 1, 1);
    for (int d = 0; d <= int(days); ++d)
        grid->enter(start.addDays(d), 1800 + 300 * std::sin(d * 0.1),
                    weight * (1 + 0.05 * std::sin(d * 0.01)));
    const diary::DiarySpan span = diary::DiarySpan::ofChart(start, days);
    auto series = std::make_shared<diary::SpanSeries>(diary::readSpan(
        *grid, span, calories ? diary::DayValue::Calories : diary::DayValue::Weight));
    auto trendSeries = std::make_shared<diary::TrendSeries>(diary::TrendSeries::compute(*grid));
    auto in = [=](int mousex) {
        DiaryChartInput i{span, calories, series.get(), 77, 72, mousex};
        i.trend = trendSeries.get();
        i.showTrend = trend;
        return i;
    };
    const ChartFrameStyle s = kDiaryFrame;
    return {s,
            [=](Canvas& c, int w, int h, int x) {
                drawDiaryChart(c, w, h, s.r, s.l1, s.l2, s.l3, true, in(x));
            },
            [=](Canvas& c, int w, int h, int x) {
                drawDiaryLayer(c, w, h, s.r, s.l1, s.l2, s.l3, in(x));
            },
            [=](Canvas& c, int w, int h, int x) { drawDiaryHover(c, w, h, s.r, in(x)); },
            [=](int x) { return diaryLayerKey(in(x), s); }};
}

// The chart drawn in one go onto an image of the surface, as the surfaces
// drew it before they kept a layer.
QImage drawnWhole(const Chart& chart, QSize size, qreal dpr, int mousex) {
    QImage image(LayeredImage::deviceSize(size, dpr), QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    QPainter painter(&image);
    PainterCanvas canvas(painter);
    chart.whole(canvas, size.width(), size.height(), mousex);
    return image;
}

QSize twice(QSize s) {
    return s * 2;
}

} // namespace

Q_DECLARE_METATYPE(std::shared_ptr<Chart>)

class TestLayeredImage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { fmt::setLocale(QLocale(QLocale::German, QLocale::Germany)); }

    void sameAsDrawnWhole_data() {
        QTest::addColumn<std::shared_ptr<Chart>>("chart");
        QTest::addColumn<QSize>("size");
        auto add = [](const char* name, Chart chart, QSize design) {
            auto c = std::make_shared<Chart>(std::move(chart));
            QTest::addRow("%s, designed size", name) << c << design;
            QTest::addRow("%s, twice the size", name) << c << twice(design);
        };
        add("BMI 77 kg 1,83 m", bmiChart(77, 1.83), kBmiDesignSize);
        add("BMI 1000 kg 0,50 m", bmiChart(1000, 0.5), kBmiDesignSize);
        add("BMI 0 kg", bmiChart(0, 1.8), kBmiDesignSize);
        add("BMI no height", bmiChart(60, 0), kBmiDesignSize);
        calc::Diet diet;
        add("projection 30 days", projectionChart(diet), kProjectionDesignSize);
        diet.days = 30000;
        add("projection 30000 days", projectionChart(diet), kProjectionDesignSize);
        diet.days = 45;
        diet.fixedIntake = false;
        diet.deficit = 20;
        add("projection deficit 20 %", projectionChart(diet), kProjectionDesignSize);
        diet.days = 0;
        add("projection one day", projectionChart(diet), kProjectionDesignSize);
        add("diary month", diaryChart(30, 76, false, false), kDiaryDesignSize);
        add("diary month, trend", diaryChart(30, 76, false, true), kDiaryDesignSize);
        add("diary month, calories", diaryChart(30, 76, true, true), kDiaryDesignSize);
        add("diary 30000 days", diaryChart(30000, 80, false, false), kDiaryDesignSize);
        add("diary 30000 days, trend", diaryChart(30000, 80, false, true), kDiaryDesignSize);
        add("diary weights 1e7", diaryChart(30, 1e7, false, false), kDiaryDesignSize);
    }
    void sameAsDrawnWhole() {
        QFETCH(std::shared_ptr<Chart>, chart);
        QFETCH(QSize, size);
        // Read-outs left and right, at the ends of the axes and beyond them,
        // and back: each drawing restores the part the last one covered.
        const int xs[] = {300,
                          301,
                          chart->style.r,
                          60,
                          size.width() - chart->style.r - 2,
                          size.width() / 2,
                          0,
                          size.width() - 1,
                          300};
        for (const qreal dpr : {1.0, 2.0}) {
            LayeredImage picture;
            for (const int x : xs) {
                const QRegion changed = picture.draw(
                    size, dpr, chart->key(x),
                    [&](Canvas& c, int w, int h) { chart->layer(c, w, h, x); },
                    [&](Canvas& c, int w, int h) { chart->hover(c, w, h, x); });
                const QImage expected = drawnWhole(*chart, size, dpr, x);
                QCOMPARE(picture.image().devicePixelRatio(), dpr);
                QCOMPARE(picture.image().size(), size * dpr);
                if (picture.image() != expected) {
                    QRect where;
                    int count = 0;
                    for (int py = 0; py < expected.height(); ++py)
                        for (int px = 0; px < expected.width(); ++px)
                            if (picture.image().pixel(px, py) != expected.pixel(px, py)) {
                                where |= QRect(px, py, 1, 1);
                                ++count;
                            }
                    QFAIL(qPrintable(QStringLiteral("%1 device pixels differ in (%2, %3, %4 x %5) "
                                                    "at x = %6, ratio %7")
                                         .arg(count)
                                         .arg(where.x())
                                         .arg(where.y())
                                         .arg(where.width())
                                         .arg(where.height())
                                         .arg(x)
                                         .arg(dpr)));
                }
                QVERIFY(QRegion(QRect(QPoint(0, 0), size)).united(changed) ==
                        QRegion(QRect(QPoint(0, 0), size)));
            }
            // The first picture is drawn in one go; the pointer's first move
            // keeps its layer, and no later move draws it again.
            QCOMPARE(picture.layerDrawings(), 2);
        }
    }

    // What changed is reported: the whole surface for a new layer, else no
    // more than the old and the new read-out.
    void changedPart() {
        const Chart chart = bmiChart(77, 1.83);
        const QSize size = kBmiDesignSize;
        LayeredImage picture;
        auto draw = [&](const Chart& c, int x) {
            return picture.draw(
                size, 1, c.key(x), [&](Canvas& cv, int w, int h) { c.layer(cv, w, h, x); },
                [&](Canvas& cv, int w, int h) { c.hover(cv, w, h, x); });
        };
        QCOMPARE(draw(chart, 300), QRegion(QRect(QPoint(0, 0), size)));
        QCOMPARE(picture.layerDrawings(), 1);
        const QImage before = picture.image().copy();
        const QRegion changed = draw(chart, 310);
        QCOMPARE(picture.layerDrawings(), 2);
        // Thin boxes around the guide's lines and the read-out, old and new.
        int area = 0;
        for (const QRect& r : changed)
            area += r.width() * r.height();
        QVERIFY(area < size.width() * size.height() / 10);
        // Outside the reported part nothing changed.
        const QImage after = picture.image();
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if (!changed.contains(QPoint(x, y)) && before.pixel(x, y) != after.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("(%1, %2) changed").arg(x).arg(y)));
        // Other inputs draw the layer again.
        QCOMPARE(draw(bmiChart(80, 1.83), 310), QRegion(QRect(QPoint(0, 0), size)));
        QCOMPARE(picture.layerDrawings(), 3);
        // So do another size and another ratio.
        picture.draw(
            twice(size), 1, chart.key(0), [&](Canvas& c, int w, int h) { chart.layer(c, w, h, 0); },
            [](Canvas&, int, int) {});
        picture.draw(
            twice(size), 2, chart.key(0), [&](Canvas& c, int w, int h) { chart.layer(c, w, h, 0); },
            [](Canvas&, int, int) {});
        QCOMPARE(picture.layerDrawings(), 5);
        QVERIFY(picture.fits(twice(size), 2));
        QVERIFY(!picture.fits(twice(size), 1));
    }
};

QTEST_MAIN(TestLayeredImage)
#include "tst_layeredimage.moc"

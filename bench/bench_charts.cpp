// Drawing times of the three charts at their heaviest inputs, on an
// off-screen image with the painter canvas, the way a paint of the surface
// does it (hover read-out on, as after every mouse move).

#include "calc/Energy.h"
#include "calc/Projection.h"
#include "charts/BmiChart.h"
#include "charts/DiaryChart.h"
#include "charts/PainterCanvas.h"
#include "charts/ProjectionChart.h"
#include "diary/DiaryGrid.h"
#include "diary/SpanSeries.h"
#include "diary/Trend.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace welmora;
using namespace welmora::charts;

namespace {

// One paint: a painter and a canvas on the surface's image, the chart drawn
// completely. The image itself is kept between paints (allocating a fresh
// 0.9 MB image per paint costs page faults that are not the chart's work).
template <class Draw> void paint(QImage& image, Draw&& draw) {
    QPainter painter(&image);
    {
        PainterCanvas canvas(painter);
        draw(canvas);
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
}

// The projection and its plan, computed for every drawing as the window does.
void drawProjection(Canvas& c, const calc::Diet& diet) {
    const calc::EnergyModel model = calc::EnergyModel::of(calc::Person{});
    const std::vector<double> w = calc::trajectory(model, diet);
    const std::vector<calc::DietPlanRow> plan = calc::dietPlan(model, diet, w);
    drawProjectionChart(c, 635, 300, 30, 5, 4, 2, true, {w, plan, diet.fixedIntake, 300});
    benchmark::DoNotOptimize(plan.data());
}

void BM_ProjectionChart30000Days(benchmark::State& state) {
    calc::Diet diet;
    diet.days = 30000;
    QImage image(635, 300, QImage::Format_RGB32);
    for (auto _ : state)
        paint(image, [&](Canvas& c) { drawProjection(c, diet); });
}
BENCHMARK(BM_ProjectionChart30000Days)->Unit(benchmark::kMillisecond)->Repetitions(10);

// The same paint into a fresh image each time, as a surface that does not
// keep its image does it.
void BM_ProjectionChart30000DaysFreshImage(benchmark::State& state) {
    calc::Diet diet;
    diet.days = 30000;
    for (auto _ : state) {
        QImage image(635, 300, QImage::Format_RGB32);
        paint(image, [&](Canvas& c) { drawProjection(c, diet); });
    }
}
BENCHMARK(BM_ProjectionChart30000DaysFreshImage)->Unit(benchmark::kMillisecond)->Repetitions(10);

void BM_BmiChart1000Kg(benchmark::State& state) {
    const BmiChartInput in{1000, 0.5, 4000, 300};
    QImage image(635, 354, QImage::Format_RGB32);
    for (auto _ : state)
        paint(image, [&](Canvas& c) { drawBmiChart(c, 635, 354, 30, 5, 4, 2, true, in); });
}
BENCHMARK(BM_BmiChart1000Kg)->Unit(benchmark::kMillisecond)->Repetitions(10);

// The span's values and the seed, read for every drawing as the window does.
void drawDiary(Canvas& c, const diary::DiaryGrid& grid, const QDate& start, double days) {
    const diary::DiarySpan span = diary::DiarySpan::ofChart(start, days);
    const diary::SpanSeries series = diary::readSpan(grid, span, diary::DayValue::Weight);
    const calc::EnergyModel model = calc::EnergyModel::of(calc::Person{});
    calc::Diet seed;
    seed.intake = 1000;
    double seedEnd = 77;
    for (long long i = span.first; i <= span.last; ++i)
        seedEnd = calc::dailyStep(model, seed, seedEnd);
    drawDiaryChart(c, 635, 314, 40, 5, 4, 2, true, {span, false, &series, 77, seedEnd, 300});
}

void BM_DiaryChart30000Days(benchmark::State& state) {
    diary::DiaryGrid grid;
    const QDate start(2000, 1, 1);
    for (int d = 0; d <= 30000; ++d)
        grid.enter(start.addDays(d), 1800 + 300 * std::sin(d * 0.1), 80 + 5 * std::sin(d * 0.01));
    QImage image(635, 314, QImage::Format_RGB32);
    for (auto _ : state)
        paint(image, [&](Canvas& c) { drawDiary(c, grid, start, 30000); });
}
BENCHMARK(BM_DiaryChart30000Days)->Unit(benchmark::kMillisecond)->Repetitions(10);

// A month of weights read from a file, all near one value, with the pointer
// over an entered day: each mouse move draws the whole chart. The value axis
// then spans from the energy tab's weight up to that value.
void BM_DiaryChartHugeWeights(benchmark::State& state, double weight) {
    diary::DiaryGrid grid;
    const QDate start(2024, 1, 1);
    for (int d = 0; d <= 30; ++d)
        grid.enter(start.addDays(d), 2000, weight * (1 + 0.01 * std::sin(d)));
    QImage image(635, 314, QImage::Format_RGB32);
    for (auto _ : state)
        paint(image, [&](Canvas& c) { drawDiary(c, grid, start, 30); });
}
BENCHMARK_CAPTURE(BM_DiaryChartHugeWeights, 1e6, 1e6)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);
BENCHMARK_CAPTURE(BM_DiaryChartHugeWeights, 3e6, 3e6)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);
BENCHMARK_CAPTURE(BM_DiaryChartHugeWeights, 1e7, 1e7)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);
BENCHMARK_CAPTURE(BM_DiaryChartHugeWeights, 1e8, 1e8)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);
BENCHMARK_CAPTURE(BM_DiaryChartHugeWeights, 1e300, 1e300)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

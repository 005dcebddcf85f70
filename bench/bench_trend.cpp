// The diary's trend and its statistics when every day of the diary holds a
// weight and an intake (73 414 days): what one paint of the diary tab costs
// for the trend line and the statistics under the chart.
#include "diary/DiaryGrid.h"
#include "diary/Trend.h"

#include <QDate>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace welmora::diary;

const DiaryGrid& fullGrid() {
    static const DiaryGrid grid = [] {
        DiaryGrid g;
        for (int i = 0; i < DiaryGrid::kCells; ++i)
            g.at(i) = DiaryDay{1800.0 + i % 700, 70.0 + 8 * std::sin(i / 500.0) + (i % 7) / 10.0};
        return g;
    }();
    return grid;
}

// The statistics for the diary's last 30 days, as the window shows them.
const DiarySpan kSpan = DiarySpan::ofChart(QDate(2150, 12, 1), 30);

void BM_TrendSeries(benchmark::State& state) {
    const DiaryGrid& grid = fullGrid();
    for (auto _ : state) {
        TrendSeries series = TrendSeries::compute(grid);
        benchmark::DoNotOptimize(series);
    }
}
BENCHMARK(BM_TrendSeries)->Unit(benchmark::kMicrosecond);

void BM_TrendStats(benchmark::State& state) {
    const DiaryGrid& grid = fullGrid();
    const TrendSeries series = TrendSeries::compute(grid);
    for (auto _ : state) {
        auto stats = trendStats(grid, series, kSpan, NeedRange{2200, 2600}, 65);
        benchmark::DoNotOptimize(stats);
    }
}
BENCHMARK(BM_TrendStats)->Unit(benchmark::kMicrosecond);

// The goal: the trend over the whole diary and the statistics, at most 2 ms.
void BM_TrendAndStats(benchmark::State& state) {
    const DiaryGrid& grid = fullGrid();
    for (auto _ : state) {
        const TrendSeries series = TrendSeries::compute(grid);
        auto stats = trendStats(grid, series, kSpan, NeedRange{2200, 2600}, 65);
        benchmark::DoNotOptimize(stats);
    }
}
BENCHMARK(BM_TrendAndStats)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();

// The target-weight solver's searches for the program's start values (man,
// 33 years, 77 kg, first activity level, no sport) with a diet of 30000 days
// (the days field's maximum), fast against the full scans.
#include "calc/Solver.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>

using namespace welmora::calc;

namespace {

const EnergyModel kModel = EnergyModel::of(Person{});
constexpr double kStartWeight = 77;
constexpr double kDays = 30000;
constexpr double kTarget = 70;

Diet durationDiet(bool reachable) {
    Diet diet;
    diet.startWeight = kStartWeight;
    diet.days = kDays;
    // 1000 kcal reach 70 kg after 47 days; at 2100 kcal the weight settles
    // above 76 kg and the search runs all 10001 days.
    diet.intake = reachable ? 1000 : 2100;
    return diet;
}

bool sameAnswer(const IntakeAnswer& x, const IntakeAnswer& y) {
    return x.intake == y.intake &&
           std::bit_cast<std::uint64_t>(x.distance) == std::bit_cast<std::uint64_t>(y.distance);
}

void BM_KeepSearch(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(keepSearch(kModel, kStartWeight, kTarget));
}

void BM_KeepSearchReference(benchmark::State& state) {
    int answer = 0;
    for (auto _ : state) {
        answer = keepSearchReference(kModel, kStartWeight, kTarget);
        benchmark::DoNotOptimize(answer);
    }
    if (answer != keepSearch(kModel, kStartWeight, kTarget))
        state.SkipWithError("fast and full keep search disagree");
    state.counters["kcal"] = answer;
}

void BM_PeriodSearch(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(periodSearch(kModel, kStartWeight, kDays, kTarget));
}

void BM_PeriodSearchReference(benchmark::State& state) {
    IntakeAnswer answer;
    for (auto _ : state) {
        answer = periodSearchReference(kModel, kStartWeight, kDays, kTarget);
        benchmark::DoNotOptimize(answer);
    }
    if (!sameAnswer(answer, periodSearch(kModel, kStartWeight, kDays, kTarget)))
        state.SkipWithError("fast and full period search disagree");
    state.counters["kcal"] = answer.intake;
}

void BM_DurationSearch(benchmark::State& state) {
    const Diet diet = durationDiet(state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(durationSearch(kModel, diet, kTarget));
}

void BM_DurationSearchReference(benchmark::State& state) {
    const Diet diet = durationDiet(state.range(0) != 0);
    std::optional<int> answer;
    for (auto _ : state) {
        answer = durationSearchReference(kModel, diet, kTarget);
        benchmark::DoNotOptimize(answer);
    }
    if (answer != durationSearch(kModel, diet, kTarget))
        state.SkipWithError("fast and full duration search disagree");
}

} // namespace

// The fast searches repeat for a median; the full scans of 10^8 and 3 x 10^8
// days run once.
BENCHMARK(BM_KeepSearch)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly();
BENCHMARK(BM_KeepSearchReference)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PeriodSearch)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly();
BENCHMARK(BM_PeriodSearchReference)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DurationSearch)
    ->ArgName("reachable")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly();
BENCHMARK(BM_DurationSearchReference)
    ->ArgName("reachable")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly();

BENCHMARK_MAIN();

// The dynamic body-composition model: its projection over a year and over the
// days field's maximum, and its three target-weight searches at 30000 days,
// for a man of 40, 1.80 m, 90 kg at the first activity level.
#include "calc/HallSolver.h"

#include <benchmark/benchmark.h>

using namespace welmora::calc;

namespace {

Person man() {
    Person p;
    p.female = false;
    p.age = 40;
    p.activityLevel = 0;
    return p;
}

const Person kPerson = man();
const EnergyModel kModel = EnergyModel::of(kPerson);
constexpr double kHeight = 1.8;
constexpr double kStartWeight = 90;
constexpr double kDays = 30000;

Diet diet(double days, double intake) {
    Diet d;
    d.startWeight = kStartWeight;
    d.days = days;
    d.fixedIntake = true;
    d.intake = intake;
    return d;
}

// Arguments: days, intake. 1800 kcal settles at about 71 kg, 3000 kcal at
// about 138 kg, where the weight still moves after 30000 days.
void BM_HallTrajectory(benchmark::State& state) {
    const Diet d = diet(double(state.range(0)), double(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(hallTrajectory(kModel, kPerson, kHeight, d));
}

void BM_HallKeepSearch(benchmark::State& state) {
    const double target = double(state.range(0));
    int answer = 0;
    for (auto _ : state) {
        answer = hallKeepSearch(kModel, kPerson, kHeight, kStartWeight, target);
        benchmark::DoNotOptimize(answer);
    }
    state.counters["kcal"] = answer;
}

void BM_HallPeriodSearch(benchmark::State& state) {
    const double target = double(state.range(0));
    IntakeAnswer answer;
    for (auto _ : state) {
        answer = hallPeriodSearch(kModel, kPerson, kHeight, kStartWeight, kDays, target);
        benchmark::DoNotOptimize(answer);
    }
    state.counters["kcal"] = answer.intake;
}

// Argument: reachable. 1500 kcal reach 75 kg after some hundred days; at
// 2200 kcal the weight settles above 80 kg and the search runs all 10001 days.
void BM_HallDurationSearch(benchmark::State& state) {
    const Diet d = diet(kDays, state.range(0) != 0 ? 1500 : 2200);
    for (auto _ : state)
        benchmark::DoNotOptimize(hallDurationSearch(kModel, kPerson, kHeight, d, 80));
}

} // namespace

BENCHMARK(BM_HallTrajectory)
    ->ArgNames({"days", "kcal"})
    ->Args({365, 1800})
    ->Args({30000, 1800})
    ->Args({30000, 3000})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly();
BENCHMARK(BM_HallKeepSearch)
    ->ArgName("target")
    ->Arg(75)
    ->Arg(140)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly();
BENCHMARK(BM_HallPeriodSearch)
    ->ArgName("target")
    ->Arg(75)
    ->Arg(140)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly();
BENCHMARK(BM_HallDurationSearch)
    ->ArgName("reachable")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly();

BENCHMARK_MAIN();

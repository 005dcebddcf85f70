// The project without a window: a committed change of the weight until every
// result the tabs show is ready (BMI category, healthy range, basal rate and
// need range, the projection with its plan and hints, the diary's trend
// statistics), at the start values and with a 30 000-day diet; and taking back
// an import of a value for every day of the diary (73 414 days); what a
// paint of the diary chart asks for, kept against computed anew; and reading
// a project file's bytes with the check of every value (as each start reads
// welmora.dat), with an empty diary and with every day entered.
#include "diary/SpanSeries.h"
#include "files/ProjectFile.h"
#include "project/FileCheck.h"
#include "project/History.h"
#include "project/Results.h"
#include "project/Rules.h"

#include <benchmark/benchmark.h>

#include <QDate>

namespace {

using namespace welmora;
using project::Values;

QString stepName() {
    return QStringLiteral("Gewicht ändern");
}

// Everything the four tabs read after a change.
void readEveryResult(const project::Results& r) {
    benchmark::DoNotOptimize(r.category());
    benchmark::DoNotOptimize(r.healthyLow());
    benchmark::DoNotOptimize(r.planRows().data());
    benchmark::DoNotOptimize(r.hints());
    benchmark::DoNotOptimize(r.trendStats());
}

void BM_WeightChangeToResults(benchmark::State& state) {
    project::Project p;
    project::Results r(p);
    project::History h(p);
    Values v = p.values();
    v.diet.days = double(state.range(0));
    v.view.spanStart = QDate(2026, 1, 1);
    p.setValues(v);
    // A diary with a few months of weights, so that the statistics have work.
    std::vector<std::pair<int, diary::DiaryDay>> days;
    for (int i = 0; i < 120; ++i)
        days.push_back({diary::DiaryGrid::index(QDate(2025, 10, 1).addDays(i)),
                        {1900, 80 - i * 0.05}});
    p.changeDiary(p.diaryChanges(days));
    readEveryResult(r);
    int i = 0;
    for (auto _ : state) {
        const double weight = 80 + (i++ % 2);
        h.change(stepName, -1, [weight](Values& values) {
            project::rules::energyWeight(values, weight);
        });
        readEveryResult(r);
    }
    state.counters["days"] = double(state.range(0));
}
BENCHMARK(BM_WeightChangeToResults)->Arg(30)->Arg(30000)->Unit(benchmark::kMicrosecond);

// An import of every day of the diary as one step.
std::vector<project::DiaryChange> importEveryDay(const project::Project& p) {
    std::vector<std::pair<int, diary::DiaryDay>> days;
    for (QDate d(1950, 1, 1); d.year() <= 2150; d = d.addDays(1))
        days.push_back({diary::DiaryGrid::index(d), {2000, 60 + d.day() * 0.5}});
    return p.diaryChanges(days);
}

void BM_UndoImportOfEveryDay(benchmark::State& state) {
    project::Project p;
    project::Results r(p);
    project::History h(p);
    h.changeDiary([] { return QStringLiteral("73414 Tage importieren"); }, importEveryDay(p));
    if (h.count() != 1)
        state.SkipWithError("no step");
    for (auto _ : state) {
        h.undo();
        state.PauseTiming();
        h.redo();
        state.ResumeTiming();
    }
    state.counters["days"] = double(p.diary().enteredDays().size());
}
BENCHMARK(BM_UndoImportOfEveryDay)->Unit(benchmark::kMicrosecond);

// A project whose diary chart shows the given number of days of a diet with
// a date and a year of weights.
struct DiaryChartProject {
    project::Project p;
    explicit DiaryChartProject(int shownDays) {
        Values v = p.values();
        v.view.spanStart = QDate(2025, 1, 1);
        v.view.shownDays = shownDays;
        v.view.showPlan = true;
        v.diet.begin = QDate(2025, 3, 1);
        v.diet.days = 120;
        p.setValues(v);
        std::vector<std::pair<int, diary::DiaryDay>> days;
        for (int i = 0; i < 365; ++i)
            days.push_back({diary::DiaryGrid::index(QDate(2025, 1, 1).addDays(i)),
                            {1900, 80 - i * 0.02}});
        p.changeDiary(p.diaryChanges(days));
    }
};

// What each paint of the diary chart (a mouse move over it) asks the results
// for, with nothing changed: the span's values, the plan over the span and the
// intake's line over it, each found by comparing its inputs.
void BM_DiaryChartPartsAgain(benchmark::State& state) {
    DiaryChartProject d(int(state.range(0)));
    project::Results r(d.p);
    for (auto _ : state) {
        benchmark::DoNotOptimize(&r.spanSeries());
        benchmark::DoNotOptimize(&r.planOverSpan());
        benchmark::DoNotOptimize(r.intakeOverSpan());
    }
    state.counters["days"] = double(state.range(0));
}
BENCHMARK(BM_DiaryChartPartsAgain)->Arg(30)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// The same parts computed anew on each paint, as the chart did before they
// were kept with their inputs: the span read from the diary and the intake's
// line run over its days (the plan over the span was kept already).
void BM_DiaryChartPartsAnew(benchmark::State& state) {
    DiaryChartProject d(int(state.range(0)));
    project::Results r(d.p);
    for (auto _ : state) {
        const diary::DiarySpan span = r.shownSpan();
        benchmark::DoNotOptimize(
            diary::readSpan(d.p.diary(), span, diary::DayValue::Weight).values.data());
        const calc::EnergyModel model = r.model();
        calc::Diet seed;
        seed.intake = d.p.diet().intake;
        double end = d.p.derived().energyWeight;
        for (long long i = span.first; i <= span.last; ++i)
            end = calc::dailyStep(model, seed, end);
        benchmark::DoNotOptimize(end);
    }
    state.counters["days"] = double(state.range(0));
}
BENCHMARK(BM_DiaryChartPartsAnew)->Arg(30)->Arg(1000000)->Unit(benchmark::kMicrosecond);

files::ProjectData projectWithDiary(bool everyDay) {
    files::ProjectData data;
    if (everyDay) {
        diary::DiaryGrid grid;
        for (QDate d(1950, 1, 1); d <= QDate(2150, 12, 31); d = d.addDays(1))
            grid.enter(d, 1800 + d.day(), 80 + d.month() * 0.25);
        data.setDiary(grid);
    }
    return data;
}

// The bytes of a file to the checked project. Arg 1: every day entered.
void BM_ReadAndCheckProject(benchmark::State& state) {
    const QByteArray bytes = files::serializeProject(projectWithDiary(state.range(0) != 0));
    for (auto _ : state) {
        const project::ProjectReading read = project::readProjectBytes(bytes);
        if (!read.ok())
            state.SkipWithError("refused");
        benchmark::DoNotOptimize(read.project.diary.data());
    }
}
BENCHMARK(BM_ReadAndCheckProject)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The bytes to the project without the check, for comparison.
void BM_ParseProject(benchmark::State& state) {
    const QByteArray bytes = files::serializeProject(projectWithDiary(state.range(0) != 0));
    for (auto _ : state)
        benchmark::DoNotOptimize(files::parseProject(bytes));
}
BENCHMARK(BM_ParseProject)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The check alone.
void BM_FindDamage(benchmark::State& state) {
    const files::ProjectData data = projectWithDiary(state.range(0) != 0);
    const files::ProjectExtras extras;
    for (auto _ : state)
        benchmark::DoNotOptimize(project::findDamage(data, extras));
}
BENCHMARK(BM_FindDamage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

// Reading a diary import of every day from 1950 to 2150, 73 414 rows, and
// working out its preview against a diary that already holds every third
// day: what a user waits for between choosing the file and seeing the
// preview (the file itself is already in memory). Two shapes: Welmora's own
// export, and an openScale export with times, quoted fields and a comment.
#include "text/Format.h"
#include "diary/DiaryGrid.h"
#include "files/CsvExport.h"
#include "files/CsvImport.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using welmora::diary::DiaryDay;
using welmora::diary::DiaryGrid;
using namespace welmora::files;

const DiaryGrid& everyThirdDay() {
    static const DiaryGrid grid = [] {
        DiaryGrid g;
        for (int i = 0; i < DiaryGrid::kCells; i += 3)
            g.at(i) = DiaryDay{2000, 85};
        return g;
    }();
    return grid;
}

QByteArray ownExport() {
    DiaryGrid g;
    for (int i = 0; i < DiaryGrid::kCells; ++i)
        g.at(i) = DiaryDay{1800.0 + i % 700, 60.0 + (i % 4000) / 100.0};
    return diaryCsv(g);
}

QByteArray openScaleExport() {
    QByteArray out = "\"dateTime\",\"weight\",\"fat\",\"water\",\"muscle\",\"lbm\",\"bone\","
                     "\"visceralFat\",\"calories\",\"comment\"\n";
    char line[200];
    int i = 0;
    for (QDate d(2150, 12, 31); d.year() >= 1950; d = d.addDays(-1), ++i) {
        const int n = std::snprintf(
            line, sizeof line,
            "\"%04d-%02d-%02d %02d:%02d\",\"%.1f\",\"24.9\",\"55.2\",\"40.3\",\"0.0\",\"3.1\","
            "\"9.0\",\"%d.0\",\"%s\"\n",
            d.year(), d.month(), d.day(), 6 + i % 3, i % 60, 60.0 + (i % 400) / 10.0,
            1500 + i % 900, i % 7 == 0 ? "nach dem Sport, \"\"leicht\"\"" : "");
        out.append(line, n);
    }
    return out;
}

void run(benchmark::State& state, const QByteArray& bytes) {
    const DiaryGrid& grid = everyThirdDay();
    std::size_t rows = 0;
    std::size_t skipped = 0;
    for (auto _ : state) {
        const ImportParseResult r = parseImportCsv(bytes);
        const ImportPreview p = previewImport(r.table, grid, false);
        benchmark::DoNotOptimize(p.newDays);
        rows = r.table.rows.size();
        skipped = r.table.skipped.size();
    }
    state.counters["rows"] = double(rows);
    state.counters["skipped"] = double(skipped);
    state.counters["MB"] = double(bytes.size()) / 1e6;
}

void BM_ParsePreviewOwnExport(benchmark::State& state) {
    static const QByteArray bytes = ownExport();
    run(state, bytes);
}
BENCHMARK(BM_ParsePreviewOwnExport)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ParsePreviewOpenScale(benchmark::State& state) {
    static const QByteArray bytes = openScaleExport();
    run(state, bytes);
}
BENCHMARK(BM_ParsePreviewOpenScale)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A fitness site's two-line records: a date line, then the time and the
// weight in pounds with units after the numbers.
QByteArray twoLineExport() {
    QByteArray out = "Time,Weight,Change,BMI,Body Fat,Lean Body Mass,Water,\n";
    char line[200];
    const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    int i = 0;
    for (QDate d(2150, 12, 31); d.year() >= 1950; d = d.addDays(-1), ++i) {
        int n = std::snprintf(line, sizeof line, "\" %s %d, %04d\",\n", months[d.month() - 1],
                              d.day(), d.year());
        out.append(line, n);
        n = std::snprintf(line, sizeof line, "%d:%02d AM,%.1f lbs,0.2 lbs,40.7,--,--,--,\n",
                          5 + i % 4, i % 60, 150.0 + (i % 400) / 10.0);
        out.append(line, n);
    }
    return out;
}

void BM_ParsePreviewTwoLineRecords(benchmark::State& state) {
    static const QByteArray bytes = twoLineExport();
    run(state, bytes);
}
BENCHMARK(BM_ParsePreviewTwoLineRecords)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The file read again with another choice and previewed: what one change in
// the preview costs before the dialog shows it.
void BM_ReadAgainWithOtherUnit(benchmark::State& state) {
    static const QByteArray bytes = ownExport();
    const ImportParseResult r = parseImportCsv(bytes);
    const DiaryGrid& grid = everyThirdDay();
    ImportChoices c = r.file->detected;
    bool pounds = false;
    for (auto _ : state) {
        pounds = !pounds;
        c.unit = pounds ? WeightUnit::Pound : WeightUnit::Kg;
        const ImportTable t = readImportTable(*r.file, c);
        const ImportPreview p = previewImport(t, grid, false);
        benchmark::DoNotOptimize(p.newDays);
    }
    state.counters["rows"] = double(r.table.rows.size());
}
BENCHMARK(BM_ReadAgainWithOtherUnit)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    welmora::fmt::setLocale(QLocale(QLocale::German, QLocale::Germany));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// What a user feels: a mouse move over a chart of the real window, from the
// handler to the finished image, including the diet plan's rebuild.
#include "app/Application.h"
#include "app/MainForm.h"
#include "app/NumericField.h"
#include "app/PaintBox.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

welmora::Program* program = nullptr;

void BM_ProjectionMouseMove30000Days(benchmark::State& state) {
    welmora::TMainForm& w = *program->mainForm;
    w.PaintBox2->resize(635, 300);
    w.TageEd->setValue(30000);
    int x = 100;
    for (auto _ : state) {
        w.PaintBox2MouseMove(x, 150);
        x = x == 100 ? 101 : 100;
    }
    benchmark::DoNotOptimize(w.dietPlanRows().size());
}
BENCHMARK(BM_ProjectionMouseMove30000Days)->Unit(benchmark::kMillisecond);

void BM_BmiMouseMove(benchmark::State& state) {
    welmora::TMainForm& w = *program->mainForm;
    w.PaintBox1->resize(635, 354);
    int x = 300;
    for (auto _ : state) {
        w.PaintBox1MouseMove(x, 150);
        x = x == 300 ? 301 : 300;
    }
}
BENCHMARK(BM_BmiMouseMove)->Unit(benchmark::kMillisecond);

void BM_DiaryMouseMove30000DaysAllEntered(benchmark::State& state) {
    welmora::TMainForm& w = *program->mainForm;
    w.PaintBox3->resize(635, 314);
    for (int i = 0; i < welmora::diary::DiaryGrid::kCells; ++i)
        w.data.at(i) = {1500.0 + i % 700, 70.0 + (i % 97) / 10.0};
    w.AnzTag2Ed->setValue(30000);
    int x = 300;
    for (auto _ : state) {
        w.PaintBox3MouseMove(x, 150);
        x = x == 300 ? 301 : 300;
    }
}
BENCHMARK(BM_DiaryMouseMove30000DaysAllEntered)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    welmora::initApplication();
    welmora::Program p = welmora::createProgram({});
    program = &p;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

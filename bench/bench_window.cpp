// What a user feels, in the real window shown on the screen: a mouse move over
// a chart, from the mouse event through the handler to the end of the paint
// that puts the new image on the screen (the diet plan's rebuild included),
// and the processor time an idle window takes.
#include "app/Application.h"
#include "app/MainForm.h"
#include "widgets/NumericField.h"
#include "widgets/PaintBox.h"

#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

welmora::Program* program = nullptr;

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void runEventLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Shows the tab of the chart and lets the window settle.
welmora::PaintBox* showChart(int tab, const char* name) {
    welmora::TMainForm& w = *program->mainForm;
    w.PageControl1->setCurrentIndex(tab);
    runEventLoop(100);
    return w.findChild<welmora::PaintBox*>(QLatin1String(name));
}

// One mouse move as the window system delivers it, then the paint it causes.
void moveAndPaint(welmora::PaintBox* box, int x, int y) {
    const QPointF local(x, y);
    QMouseEvent move(QEvent::MouseMove, local, box->mapToGlobal(local), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box, &move);
    QApplication::processEvents();
}

void hoverLoop(benchmark::State& state, welmora::PaintBox* box) {
    int x = 300;
    for (auto _ : state) {
        moveAndPaint(box, x, 150);
        x = x == 300 ? 301 : 300;
    }
}

void BM_ProjectionMouseMove30000Days(benchmark::State& state) {
    welmora::TMainForm& w = *program->mainForm;
    w.TageEd->setValue(30000);
    hoverLoop(state, showChart(1, "PaintBox2"));
    benchmark::DoNotOptimize(w.dietPlanRows().size());
    w.TageEd->setValue(30);
}
BENCHMARK(BM_ProjectionMouseMove30000Days)->Unit(benchmark::kMillisecond);

// The heaviest BMI chart the fields allow.
void BM_BmiMouseMove1000Kg050M(benchmark::State& state) {
    welmora::TMainForm& w = *program->mainForm;
    w.GrossEd->setValue(0.5);
    w.GewichtEd->setValue(1000);
    hoverLoop(state, showChart(0, "PaintBox1"));
    w.GrossEd->setValue(1.83);
    w.GewichtEd->setValue(77);
}
BENCHMARK(BM_BmiMouseMove1000Kg050M)->Unit(benchmark::kMillisecond);

void fillDiary(double weightBase) {
    welmora::TMainForm& w = *program->mainForm;
    for (int i = 0; i < welmora::diary::DiaryGrid::kCells; ++i)
        w.data.at(i) = {1500.0 + i % 700, weightBase + (i % 97) / 10.0};
}

// Every day of a 30000-day span entered.
void BM_DiaryMouseMove30000DaysAllEntered(benchmark::State& state) {
    welmora::TMainForm& w = *program->mainForm;
    fillDiary(70.0);
    w.AnzTag2Ed->setValue(30000);
    welmora::PaintBox* box = showChart(2, "PaintBox3");
    box->invalidate();
    hoverLoop(state, box);
}
BENCHMARK(BM_DiaryMouseMove30000DaysAllEntered)->Unit(benchmark::kMillisecond);

// Processor time of the shown window over one second without any input.
void BM_IdleWindowCpuPerSecond(benchmark::State& state) {
    showChart(int(state.range(0)), "PaintBox1");
    runEventLoop(300);
    for (auto _ : state) {
        const double before = processCpuSeconds();
        runEventLoop(1000);
        state.SetIterationTime(processCpuSeconds() - before);
    }
}
BENCHMARK(BM_IdleWindowCpuPerSecond)
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    welmora::initApplication();
    welmora::Program p = welmora::createProgram({});
    program = &p;
    p.mainForm->show();
    runEventLoop(300);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

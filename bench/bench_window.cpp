// What a user feels, in the real window shown on the screen: a mouse move over
// a chart, from the mouse event through the handler to the end of the paint
// that puts the new picture on the screen (the diet plan's refill included),
// and the processor time an idle window takes.
//
// Each mouse-move case runs at the window's designed size and at twice its
// width and height (argument 1 or 2). Run the program with --scale=2 for a
// high-density screen (device pixel ratio 2). Besides the mean, every case
// reports the median and the 99th percentile of the processor time of one
// move (counters median_ms and p99_ms), and the ratio it ran at (dpr).
#include "WindowBench.h"
#include "app/Application.h"
#include "app/window/MainForm.h"
#include "files/ProjectExtras.h"
#include "files/ProjectFile.h"
#include "widgets/NumericField.h"
#include "widgets/PaintBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <QEventLoop>
#include <QFile>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <ctime>
#include <vector>

namespace {

using welmora::bench::runEventLoop;
using welmora::bench::window;
QSize designedWindowSize;

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

template <class T> T* child(const char* name) {
    return window().findChild<T*>(QLatin1String(name));
}

welmora::NumericField* field(const char* name) {
    return child<welmora::NumericField>(name);
}

// The window at `factor` times its designed size, the tab of the chart shown,
// the window settled.
welmora::PaintBox* showChart(int tab, const char* name, int factor) {
    window().resize(designedWindowSize * factor);
    child<QTabWidget>("PageControl1")->setCurrentIndex(tab);
    runEventLoop(200);
    return child<welmora::PaintBox>(name);
}

// One mouse move as the window system delivers it, then the paint it causes.
void moveAndPaint(welmora::PaintBox* box, int x, int y) {
    const QPointF local(x, y);
    QMouseEvent move(QEvent::MouseMove, local, box->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(box, &move);
    QApplication::processEvents();
}

double percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    const size_t k = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(k), v.end());
    return v[k];
}

// Moves between two neighbouring pixels in the middle of the chart, each move
// timed in processor time.
void hoverLoop(benchmark::State& state, welmora::PaintBox* box) {
    const int x0 = box->width() / 2;
    const int y = box->height() / 2;
    int x = x0;
    std::vector<double> ms;
    for (auto _ : state) {
        const double before = processCpuSeconds();
        moveAndPaint(box, x, y);
        const double t = processCpuSeconds() - before;
        state.SetIterationTime(t);
        ms.push_back(t * 1e3);
        x = x == x0 ? x0 + 1 : x0;
    }
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p99_ms"] = percentile(ms, 0.99);
    state.counters["dpr"] = box->devicePixelRatioF();
    state.counters["width"] = box->width();
}

void BM_ProjectionMouseMove30000Days(benchmark::State& state) {
    field("TageEd")->setValue(30000);
    hoverLoop(state, showChart(1, "PaintBox2", int(state.range(0))));
    benchmark::DoNotOptimize(window().dietPlanRows().size());
    field("TageEd")->setValue(30);
}

// The heaviest BMI chart the fields allow.
void BM_BmiMouseMove1000Kg050M(benchmark::State& state) {
    field("GrossEd")->setValue(0.5);
    field("GewichtEd")->setValue(1000);
    hoverLoop(state, showChart(0, "PaintBox1", int(state.range(0))));
    field("GrossEd")->setValue(1.83);
    field("GewichtEd")->setValue(77);
}

// A project whose diary holds a weight and an intake on every day, opened as
// a user opens it.
void openFullDiary(double weightBase, double weightStep) {
    const welmora::diary::DiaryGrid grid = welmora::bench::everyDay([=](int i) {
        return welmora::diary::DiaryDay{1500.0 + i % 700, weightBase + (i % 97) * weightStep};
    });
    welmora::files::ProjectData project;
    project.setDiary(grid);
    project.shownDays = 30000;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("diary.wlm"));
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(welmora::files::serializeProject(project)) != welmora::files::kFileSize)
        qFatal("cannot write %s", qPrintable(name));
    file.close();
    welmora::bench::openOrFail(name);
}

// Every day of a 30000-day span entered.
void diaryCase(benchmark::State& state, double weightBase, double weightStep) {
    openFullDiary(weightBase, weightStep);
    welmora::PaintBox* box = showChart(2, "PaintBox3", int(state.range(0)));
    box->invalidate();
    runEventLoop(100);
    hoverLoop(state, box);
}

void BM_DiaryMouseMove30000DaysAllEntered(benchmark::State& state) {
    diaryCase(state, 70.0, 0.1);
}

// The same with the heaviest weights a file may hold (up to the entry
// field's 1000 kg).
void BM_DiaryMouseMove30000DaysHeaviestWeights(benchmark::State& state) {
    diaryCase(state, 900, 1);
}

// --- A keystroke in a field with the heaviest project --------------------------
// Every day of 1950-2150 entered, a 30000-day diet with a first day (its plan
// over the diary), the diary chart over 30000 days with its trend line: one
// key typed into a field of the tab shown, from the key event to the end of
// the paints it causes, timed in processor time. The argument is the model:
// 0 the simple one, 1 the dynamic one (whose 30000 days alone take about a
// millisecond to compute, bench_hall).

void openHeaviestProject(int model) {
    const welmora::diary::DiaryGrid grid = welmora::bench::everyDay([](int i) {
        return welmora::diary::DiaryDay{1500.0 + i % 700, 70.0 + (i % 97) * 0.1};
    });
    welmora::files::ProjectData project;
    project.setDiary(grid);
    project.shownDays = 30000;
    project.days = 30000;
    welmora::files::ProjectExtras extras;
    extras.model = model;
    extras.dietBegin = QDate(2000, 1, 1);
    const QString name = welmora::bench::scratch->filePath(QStringLiteral("heaviest.wlm"));
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(welmora::files::serializeProject(project) +
                   welmora::files::serializeExtras(extras)) <= welmora::files::kFileSize)
        qFatal("cannot write %s", qPrintable(name));
    file.close();
    welmora::bench::openOrFail(name);
    child<QCheckBox>("TrendCheck")->setChecked(true);
    child<QCheckBox>("PlanZeigenCheck")->setChecked(true);
}

// The heaviest project on tab `tab`, the window at its designed size.
void showHeaviestProject(benchmark::State& state, int tab) {
    openHeaviestProject(int(state.range(0)));
    window().resize(designedWindowSize);
    child<QTabWidget>("PageControl1")->setCurrentIndex(tab);
    runEventLoop(300);
}

// Presses the keys `key(i)` gives into `target`, one per iteration, each timed
// with the paints it causes.
void timedKeys(benchmark::State& state, QWidget* target,
               const std::function<void(QWidget*, int)>& key) {
    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) {
        const double before = processCpuSeconds();
        key(target, i++);
        QApplication::processEvents();
        const double t = processCpuSeconds() - before;
        state.SetIterationTime(t);
        ms.push_back(t * 1e3);
    }
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["worst_ms"] = *std::max_element(ms.begin(), ms.end());
}

// Types into `name` on tab `tab`: the keys alternate between Backspace and
// the character the text ends in, so that each key changes the value.
void keystrokeLoop(benchmark::State& state, int tab, const char* name, const QString& text) {
    showHeaviestProject(state, tab);
    welmora::NumericField* f = field(name);
    QLineEdit* edit = f->lineEdit();
    f->setFocus();
    edit->setText(text);
    edit->end(false);
    runEventLoop(300);
    const char last = text.back().toLatin1();
    timedKeys(state, edit, [last](QWidget* w, int i) {
        if (i % 2 == 0)
            QTest::keyClick(w, Qt::Key_Backspace);
        else
            QTest::keyClick(w, last);
    });
    runEventLoop(100);
}

void BM_KeystrokeBmiTab(benchmark::State& state) {
    keystrokeLoop(state, 0, "GewichtEd", QStringLiteral("77,25"));
}

void BM_KeystrokeEnergyTab(benchmark::State& state) {
    keystrokeLoop(state, 1, "Gewicht2Ed", QStringLiteral("77,25"));
}

void BM_KeystrokeDiaryTab(benchmark::State& state) {
    keystrokeLoop(state, 2, "GewEd", QStringLiteral("77,25"));
}

// The plan tab has no field: a key in its list, down and up a row.
void BM_KeystrokePlanTab(benchmark::State& state) {
    showHeaviestProject(state, 3);
    auto* list = child<QTreeView>("ListView1");
    list->setFocus();
    list->setCurrentIndex(list->model()->index(10, 0));
    runEventLoop(100);
    timedKeys(state, list, [](QWidget* w, int i) {
        QTest::keyClick(w, i % 2 == 0 ? Qt::Key_Down : Qt::Key_Up);
    });
}

// Processor time of the shown window over one second without any input.
void BM_IdleWindowCpuPerSecond(benchmark::State& state) {
    showChart(int(state.range(0)), "PaintBox1", 1);
    runEventLoop(300);
    for (auto _ : state) {
        const double before = processCpuSeconds();
        runEventLoop(1000);
        state.SetIterationTime(processCpuSeconds() - before);
    }
}

} // namespace

BENCHMARK(BM_BmiMouseMove1000Kg050M)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(400)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectionMouseMove30000Days)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(400)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiaryMouseMove30000DaysAllEntered)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(400)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiaryMouseMove30000DaysHeaviestWeights)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(400)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeBmiTab)->Arg(0)->Arg(1)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeEnergyTab)->Arg(0)->Arg(1)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeDiaryTab)->Arg(0)->Arg(1)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokePlanTab)->Arg(0)->Arg(1)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleWindowCpuPerSecond)
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // --scale=N: the screen's device pixel ratio, as on a high-density screen.
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--scale=", 8) == 0)
            qputenv("QT_SCALE_FACTOR", argv[i] + 8);
        else
            args.push_back(argv[i]);
    }
    return welmora::bench::runWithWindow(int(args.size()), args.data(), [] {
        designedWindowSize = window().size();
    });
}

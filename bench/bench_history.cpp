// The project's history in the shown window: taking back and doing again an
// import of a row for every day of the diary (73 414 days) through the
// project's history, with everything the window shows redrawn; and the
// memory that 100 diary steps ("Eintragen") keep beyond the document.
#include "WindowBench.h"
#include "app/Application.h"
#include "app/window/MainForm.h"
#include "dialogs/ImportForm.h"
#include "support/ModalHelper.h"
#include "widgets/DatePicker.h"
#include "widgets/NumericField.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

using welmora::bench::program;
using welmora::bench::runEventLoop;
using welmora::bench::scratch;

welmora::project::History& history() {
    return program->mainForm->history();
}

// A file with a weight for every day from 1950 to 2150, imported through the
// menu, its file dialog and its preview.
void importEveryDay() {
    const QString path = scratch->filePath(QStringLiteral("alle.csv"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    f.write("Datum;Gewicht;Kalorien\n");
    for (QDate d(1950, 1, 1); d.year() <= 2150; d = d.addDays(1))
        f.write(d.toString(QStringLiteral("dd.MM.yyyy")).toLatin1() + ';' +
                QByteArray::number(60 + d.day() * 0.5) + ";2000\n");
    f.close();
    using welmora::test::onNextModal;
    onNextModal<QFileDialog>([path](QFileDialog* d) {
        d->setDirectory(QFileInfo(path).absolutePath());
        d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
            ->setText(QFileInfo(path).fileName());
        QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
    });
    onNextModal<welmora::TImportForm>([](welmora::TImportForm* form) { form->accept(); });
    program->mainForm->findChild<QAction*>(QStringLiteral("Import1"))->trigger();
    if (history().count() == 0 || !history().undoText().startsWith(QStringLiteral("73")))
        qFatal("import did not become a step: %s", qPrintable(history().undoText()));
}

// With the tab given as the argument shown (0 BMI, 2 the diary with its chart
// and trend line).
void showTab(int tab) {
    program->mainForm->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(tab);
    runEventLoop(100);
}

void BM_UndoImport(benchmark::State& state) {
    if (history().count() == 0)
        importEveryDay();
    showTab(int(state.range(0)));
    welmora::project::History& stack = history();
    for (auto _ : state) {
        stack.undo();
        state.PauseTiming();
        stack.redo();
        state.ResumeTiming();
    }
    state.counters["days"] = 73414;
}
BENCHMARK(BM_UndoImport)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_RedoImport(benchmark::State& state) {
    showTab(int(state.range(0)));
    welmora::project::History& stack = history();
    for (auto _ : state) {
        state.PauseTiming();
        stack.undo();
        state.ResumeTiming();
        stack.redo();
    }
}
BENCHMARK(BM_RedoImport)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// 100 days entered one by one: the heap the history keeps for them, beyond
// the diary (whose size does not change).
void BM_HistoryOf100DiarySteps(benchmark::State& state) {
    welmora::TMainForm& w = *program->mainForm;
    auto* date = w.findChild<welmora::DatePicker*>(QStringLiteral("DateTimePicker1"));
    welmora::project::History& stack = history();
    double kept = 0;
    int round = 0;
    for (auto _ : state) {
        ++round;
        stack.restart();
        const std::size_t before = mallinfo2().uordblks;
        for (int i = 0; i < 100; ++i) {
            date->setDateSilently(QDate(2030, 1, 1).addDays(i + 200 * round));
            if (!QMetaObject::invokeMethod(w.findChild<QObject*>(QStringLiteral("TabSheet3")),
                                           "BitBtn3Click"))
                qFatal("no BitBtn3Click");
        }
        kept = std::max(kept, double(mallinfo2().uordblks) - double(before));
        if (stack.count() != 100)
            qFatal("%d steps", int(stack.count()));
    }
    state.counters["kept_bytes"] = kept;
    state.counters["steps"] = double(stack.count());
}
BENCHMARK(BM_HistoryOf100DiarySteps)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return welmora::bench::runWithWindow(argc, argv);
}

// The import preview, the chart export and the printed report, in the real
// window: how long a user waits for the preview of a large file, for a chart
// on the clipboard, and for the report of a long diet with a full diary as PDF.
#include "WindowBench.h"
#include "app/Application.h"
#include "app/window/MainForm.h"
#include "dialogs/ImportForm.h"
#include "files/CsvImport.h"
#include "files/ProjectFile.h"

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using welmora::bench::program;
using welmora::bench::runEventLoop;
using welmora::bench::scratch;
using welmora::bench::window;

// A diary with a weight and an intake on every day, a diet of planDays days
// and the diary chart showing shownDays days, opened as a user opens it.
void openProject(int planDays, double shownDays) {
    const welmora::diary::DiaryGrid grid = welmora::bench::everyDay([](int i) {
        return welmora::diary::DiaryDay{1500.0 + i % 700, 70.0 + (i % 97) * 0.1};
    });
    welmora::files::ProjectData project;
    project.setDiary(grid);
    project.days = planDays;
    project.shownDays = shownDays;
    const QString name = scratch->filePath(QStringLiteral("bench.wlm"));
    if (!welmora::files::writeFileAtomically(name, welmora::files::serializeProject(project)))
        qFatal("cannot write %s", qPrintable(name));
    welmora::bench::openOrFail(name);
}

// The whole report to a PDF file: layout, charts, tables, writing.
// Arguments: the diet's days, the days the diary chart shows.
void BM_ReportPdf(benchmark::State& state) {
    openProject(int(state.range(0)), double(state.range(1)));
    const QString pdf = scratch->filePath(QStringLiteral("bench.pdf"));
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        window().printTo(printer);
    }
    state.counters["pdf_kB"] = double(QFileInfo(pdf).size()) / 1024.0;
}

// "Diagramm kopieren" on a chart of the shown window (1 BMI, 2 projection,
// 3 diary): drawn anew at the surface's size and put on the clipboard.
void BM_ChartCopy(benchmark::State& state) {
    openProject(30000, 30000);
    const int chart = int(state.range(0));
    window().findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(chart - 1);
    runEventLoop(100);
    for (auto _ : state)
        if (!QMetaObject::invokeMethod(&window(), "ChartCopyClick", Q_ARG(int, chart)))
            qFatal("no ChartCopyClick");
}

// A file with a row on every day of the diary (73 414 rows), two weight
// columns, and a diary that already holds every day.
struct BigImport {
    welmora::files::ImportParseResult parsed;
    welmora::diary::DiaryGrid grid;
};
const BigImport& bigImport() {
    static const BigImport big = [] {
        BigImport b;
        QByteArray csv("Datum;Gewicht;Gewicht abends;Kalorien\n");
        for (QDate d(1950, 1, 1); d.year() <= 2150; d = d.addDays(1))
            csv += d.toString(QStringLiteral("dd.MM.yyyy")).toLatin1() + ';' +
                   QByteArray::number(60 + d.day() * 0.5) + ';' +
                   QByteArray::number(61 + d.day() * 0.5) + ';' + QByteArray::number(2000) + '\n';
        b.parsed = welmora::files::parseImportCsv(csv);
        if (!b.parsed.ok())
            qFatal("%s", qPrintable(b.parsed.error));
        for (int i = 0; i < welmora::diary::DiaryGrid::kCells; ++i)
            b.grid.at(i) = {1800, 70.0 + i % 40};
        return b;
    }();
    return big;
}

// The preview dialog built, and previewed again when "Vorhandene Tage
// überschreiben" is toggled.
void BM_ImportPreview(benchmark::State& state) {
    const BigImport& big = bigImport();
    for (auto _ : state) {
        welmora::TImportForm form(big.parsed.file, big.parsed.file->detected, big.grid,
                                  QStringLiteral("gross.csv"));
        form.findChild<QCheckBox*>(QStringLiteral("UeberschreibenCheck"))->toggle();
        benchmark::DoNotOptimize(form.preview().changedDays);
    }
    state.counters["rows"] = double(big.parsed.table.rows.size());
}

// One choice changed in the shown preview: the file read again with the
// other weight column (or the other unit) and the rows, counts and skipped
// rows shown anew.
void BM_ImportPreviewChoiceChange(benchmark::State& state) {
    const BigImport& big = bigImport();
    welmora::TImportForm form(big.parsed.file, big.parsed.file->detected, big.grid,
                              QStringLiteral("gross.csv"));
    form.show();
    runEventLoop(50);
    auto* box = form.findChild<QComboBox*>(
        QString::fromLatin1(state.range(0) == 0 ? "GewichtSpalteCombo" : "EinheitCombo"));
    const int first = box->currentIndex();
    const int other = state.range(0) == 0 ? 2 : 1;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        box->setCurrentIndex(flip ? other : first);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(form.preview().changedDays);
    }
    state.SetLabel(state.range(0) == 0 ? "weight column" : "unit");
    state.counters["rows"] = double(form.table().rows.size());
}

} // namespace

BENCHMARK(BM_ReportPdf)
    ->Args({30, 30})
    ->Args({365, 30})
    ->Args({30000, 30})
    ->Args({30000, 30000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartCopy)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportPreview)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportPreviewChoiceChange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return welmora::bench::runWithWindow(argc, argv);
}

// Filling the values dialog's list when every day of the diary is entered:
// 73 414 rows. Measures what a click on "Alle eingetragenen Werte
// auflisten..." costs before the dialog can show: the walk over the grid, the
// model reset and the layout and paint of the shown list.
#include "app/Application.h"
#include "text/Format.h"
#include "dialogs/DiaryListModel.h"
#include "dialogs/WerteListenForm.h"
#include "diary/DiaryGrid.h"

#include <QApplication>
#include <QTreeView>

#include <benchmark/benchmark.h>

namespace {

using welmora::diary::DiaryDay;
using welmora::diary::DiaryGrid;

const DiaryGrid& fullGrid() {
    static const DiaryGrid grid = [] {
        DiaryGrid g;
        for (int i = 0; i < DiaryGrid::kCells; ++i)
            g.at(i) = DiaryDay{1800.0 + i % 700, 60.0 + (i % 4000) / 100.0};
        return g;
    }();
    return grid;
}

// The whole fill of the shown dialog: grid walk, model reset, item layout of
// the list and one paint of its visible rows.
void BM_ListFill(benchmark::State& state) {
    const DiaryGrid& grid = fullGrid();
    welmora::TWerteListenForm dialog;
    dialog.show();
    QApplication::processEvents();
    QTreeView* view = dialog.ListView1;
    for (auto _ : state) {
        dialog.fill(grid);
        view->doItemsLayout();
        view->viewport()->repaint();
    }
    state.counters["rows"] = double(view->model()->rowCount());
    dialog.hide();
}
BENCHMARK(BM_ListFill)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    welmora::initApplication();
    welmora::fmt::setLocale(QLocale(QLocale::German, QLocale::Germany));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

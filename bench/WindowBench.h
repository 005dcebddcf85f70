#pragma once
// The whole program as a start builds it, shown off-screen with a data and
// settings folder of its own, for the benchmarks that drive the main window.
#include "app/Application.h"
#include "app/window/MainForm.h"
#include "diary/DiaryGrid.h"

#include <QApplication>
#include <QEventLoop>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <functional>

namespace welmora::bench {

inline Program* program = nullptr;
// The run's own folder, for the files a benchmark writes.
inline QTemporaryDir* scratch = nullptr;

inline TMainForm& window() {
    return *program->mainForm;
}

// A diary with every real day of 1950-2150 entered: day i (counted from
// the first) gets value(i). Cells that are no calendar day stay empty, as
// in every file the program accepts.
template <class Value> diary::DiaryGrid everyDay(Value value) {
    diary::DiaryGrid grid;
    int i = 0;
    for (QDate d(diary::DiaryGrid::kFirstYear, 1, 1); d.year() <= diary::DiaryGrid::kLastYear;
         d = d.addDays(1), ++i)
        grid.at(diary::DiaryGrid::index(d)) = value(i);
    return grid;
}

// Opens a project file as a user does; a benchmark on a file the program
// refused would measure another project.
inline void openOrFail(const QString& name) {
    window().openfile(name, false);
    if (QFileInfo(window().document().file()) != QFileInfo(name))
        qFatal("the benchmark's project %s was refused", qPrintable(name));
}

inline void runEventLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Shows the window, lets it settle, calls shown() and runs the benchmarks
// named on the command line.
inline int runWithWindow(int argc, char** argv, const std::function<void()>& shown = {}) {
    QTemporaryDir home;
    scratch = &home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    // Recent files and the window's place stay out of the user's own settings.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
    QApplication app(argc, argv);
    initApplication();
    Program p = createProgram({});
    program = &p;
    p.mainForm->show();
    runEventLoop(300);
    if (shown)
        shown();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace welmora::bench

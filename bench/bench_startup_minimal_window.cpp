// The yardstick of the start benchmark (bench_startup): the least a Qt
// program with a window like Welmora's does before it is on the screen, a
// main window with four tabs. It ends right after its first paint, as the
// program does with WELMORA_EXIT_AFTER_FIRST_PAINT set.
#include "FirstPaintExit.h"

#include <QApplication>
#include <QMainWindow>
#include <QTabWidget>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    auto* tabs = new QTabWidget(&window);
    for (const char* caption : {"BMI", "Kalorien", "Gewichtskurve", "Diätplan"})
        tabs->addTab(new QWidget, QString::fromUtf8(caption));
    window.setCentralWidget(tabs);
    window.resize(643, 530);
    FirstPaintExit firstPaint;
    window.installEventFilter(&firstPaint);
    window.show();
    return QApplication::exec();
}

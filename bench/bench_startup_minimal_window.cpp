// The yardstick of the start benchmark (bench_startup): the least a Qt
// program with a window like Welmora's does before it is on the screen, a
// main window with four tabs. It ends right after its first paint, as the
// program does with WELMORA_EXIT_AFTER_FIRST_PAINT set.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTabWidget>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

// Ends the process right after the window's first paint, as the program
// does: the event posted from the first paint event comes after the paint
// of the whole window, ahead of anything else waiting.
class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
        }
        return QObject::eventFilter(watched, event);
    }

    bool event(QEvent* event) override {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        std::fflush(stdout);
        std::_Exit(0);
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    auto* tabs = new QTabWidget(&window);
    for (const char* caption : {"BMI", "Kalorien", "Gewichtskurve", "Diätplan"})
        tabs->addTab(new QWidget, QString::fromUtf8(caption));
    window.setCentralWidget(tabs);
    window.resize(643, 530);
    FirstPaint firstPaint;
    window.installEventFilter(&firstPaint);
    window.show();
    return QApplication::exec();
}

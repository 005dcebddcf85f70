// Saves a picture of each of the main window's four tabs, for the
// documentation. Run it on a real (or virtual) X display so that fonts and
// styles are drawn as on a desktop; tools/screenshots.sh does that.
//
// Usage: capture_tabs OUT-DIR [PROJECT.wlm]
//
// Writes OUT-DIR/tab1.png to OUT-DIR/tab4.png. With a project, the window
// opens it first, and the diary chart is moved to the project's first diary
// day so that the chart shows the whole diary. On the three chart tabs the
// pointer rests over the chart, which then shows its read-out.
#include "app/Application.h"
#include "widgets/DatePicker.h"
#include "app/window/MainForm.h"
#include "widgets/PaintBox.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPixmap>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

namespace {

// Lets the window system deliver exposes and the charts redraw.
void settle(int milliseconds) {
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

// Moves the pointer over a chart as a user would, so that the picture shows
// the chart's read-out at that place.
void hover(QWidget* surface, double fx, double fy) {
    const QPointF local(surface->width() * fx, surface->height() * fy);
    QMouseEvent move(QEvent::MouseMove, local, surface->mapToGlobal(local), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &move);
}

} // namespace

int main(int argc, char* argv[]) {
    // Start from the program's defaults, not from the user's settings file.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.path())); // private, mode 0700

    QApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QApplication::arguments();
    if (args.size() < 2 || args.size() > 3) {
        err << "Aufruf: capture_tabs AUSGABEVERZEICHNIS [PROJEKT.wlm]\n";
        return 2;
    }
    const QString outDir = args.at(1);
    const QString project = args.size() == 3 ? args.at(2) : QString();
    if (!project.isEmpty() && !QFileInfo(project).isFile()) {
        err << "Projekt nicht gefunden: " << project << '\n';
        return 1;
    }
    if (!QDir().mkpath(outDir)) {
        err << "Verzeichnis kann nicht angelegt werden: " << outDir << '\n';
        return 1;
    }

    welmora::initApplication();
    welmora::Program program = welmora::createProgram({});
    welmora::TMainForm& w = *program.mainForm;
    // The window's controls by their object names.
    auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    auto* spanStart = w.findChild<welmora::DatePicker*>(QStringLiteral("DateTimePicker2"));
    w.show();
    settle(300);

    if (!project.isEmpty()) {
        // Opened without the error box: nobody is there to close it.
        w.openfile(project, false);
        const auto days = w.diary().enteredDays();
        if (days.empty()) {
            err << "Warnung: " << project
                << " wurde nicht geladen oder hat keine Tagebucheinträge.\n";
        } else {
            spanStart->setDateSilently(days.front().date);
            QMetaObject::invokeMethod(w.findChild<QObject*>(QStringLiteral("TabSheet3")),
                                      "DateTimePicker2Change");
        }
    }

    int failed = 0;
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        settle(300);
        // The pointer somewhat right of the middle of each chart.
        if (i < 3)
            hover(w.findChild<welmora::PaintBox*>(QStringLiteral("PaintBox%1").arg(i + 1)), 0.6,
                  0.5);
        settle(200);
        const QString file = QDir(outDir).filePath(QStringLiteral("tab%1.png").arg(i + 1));
        if (w.grab().save(file, "PNG")) {
            QTextStream(stdout) << file << '\n';
        } else {
            err << "Konnte " << file << " nicht speichern.\n";
            ++failed;
        }
    }
    w.close();
    return failed == 0 ? 0 : 1;
}

#include "app/Application.h"

#include "app/Language.h"
#include "app/MainForm.h"
#include "dialogs/AboutBox.h"
#include "dialogs/WasBerechnenForm.h"
#include "dialogs/WerteListenForm.h"
#include "dialogs/ZielForm.h"
#include "text/Format.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

#include <cstdio>
#include <cstdlib>
#include <functional>

// The icons live in the library's resources, which a static library does not
// register by itself.
static void initResources() {
    Q_INIT_RESOURCE(resources);
}

namespace welmora {

Program::Program() = default;
Program::~Program() = default;
Program::Program(Program&&) noexcept = default;

void installTranslations() {
    QLocale::setDefault(fmt::locale());
    installQtTranslation(fmt::locale());
}

void initApplication() {
    // No display name: Qt would append it to every window caption. Message
    // boxes still get "Welmora" from the application name.
    QApplication::setApplicationName(QStringLiteral("Welmora"));
    QApplication::setOrganizationName(QStringLiteral("Tarvisk"));
    QApplication::setApplicationVersion(QStringLiteral(WELMORA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("welmora"));
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    QFont f = QApplication::font();
    f.setPointSize(8);
    QApplication::setFont(f);
    initResources();
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/welmora-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    applyLanguage(storedOrEnvironmentLanguage());
}

Program createProgram(const QStringList& arguments) {
    Program p;
    p.mainForm = std::make_unique<TMainForm>();
    p.mainForm->setCommandLine(arguments);
    p.zielForm = new TZielForm(p.mainForm.get());
    p.werteListenForm = new TWerteListenForm(p.mainForm.get());
    p.aboutBox = new TAboutBox(p.mainForm.get());
    p.wasBerechnenForm = new TWasBerechnenForm(p.mainForm.get());
    p.mainForm->setDialogs(p.zielForm, p.werteListenForm, p.aboutBox, p.wasBerechnenForm);
    return p;
}

namespace {

// Runs `then` once, right after the first paint of `window`: the whole
// window is painted in one pass, and the event posted from its first paint
// event comes after that pass, ahead of anything else waiting.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* window, std::function<void()> then)
        : QObject(window), then_(std::move(then)) {
        window->installEventFilter(this);
    }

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
        const std::function<void()> then = std::move(then_);
        deleteLater();
        then();
        return true;
    }

private:
    std::function<void()> then_;
};

} // namespace

int runApplication(int argc, char* argv[]) {
    QApplication app(argc, argv);
    initApplication();
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    Program program = createProgram(arguments);
    // For measuring the start (bench/bench_startup.cpp): the process ends
    // right after the window's first paint, without the end's questions and
    // files.
    if (qEnvironmentVariableIsSet("WELMORA_EXIT_AFTER_FIRST_PAINT"))
        new AfterFirstPaint(program.mainForm.get(), [] {
            std::fflush(stdout);
            std::_Exit(0);
        });
    program.mainForm->show();
    return QApplication::exec();
}

} // namespace welmora

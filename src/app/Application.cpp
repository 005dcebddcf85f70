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

int runApplication(int argc, char* argv[]) {
    QApplication app(argc, argv);
    initApplication();
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    Program program = createProgram(arguments);
    program.mainForm->show();
    return QApplication::exec();
}

} // namespace welmora

#include "app/Application.h"

#include "app/MainForm.h"
#include "dialogs/AboutBox.h"
#include "dialogs/WasBerechnenForm.h"
#include "dialogs/WerteListenForm.h"
#include "dialogs/ZielForm.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

namespace welmora {

Program::Program() = default;
Program::~Program() = default;
Program::Program(Program&&) noexcept = default;

void initApplication() {
    QApplication::setApplicationName(QStringLiteral("Welmora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Welmora"));
    QApplication::setOrganizationName(QStringLiteral("Tarvisk"));
    QApplication::setApplicationVersion(QStringLiteral(WELMORA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("welmora"));
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    QFont f = QApplication::font();
    f.setPointSize(8);
    QApplication::setFont(f);
    if (QIcon::hasThemeIcon(QStringLiteral("welmora")))
        QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("welmora")));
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

#pragma once

#include <QStringList>

#include <memory>

namespace welmora {

namespace project {
class Document;
}
class TAboutBox;
class TMainForm;
class TWasBerechnenForm;
class TWerteListenForm;
class TZielForm;

// The program: the document it works on, made first and gone last, and its
// windows, created in their order: the main window (whose creation runs its
// start-up), then the dialogs, which the main window owns.
struct Program {
    std::unique_ptr<project::Document> document;
    std::unique_ptr<TMainForm> mainForm;
    TZielForm* zielForm = nullptr;
    TWerteListenForm* werteListenForm = nullptr;
    TAboutBox* aboutBox = nullptr;
    TWasBerechnenForm* wasBerechnenForm = nullptr;

    Program();
    ~Program();
    Program(Program&&) noexcept;
};

// Sets up the application object: titles, style, and the program's language
// (applyLanguage(storedOrEnvironmentLanguage()): its texts, Qt's own texts and
// the locale of numbers and dates). Needs an existing QApplication.
void initApplication();

// Makes the program's locale (fmt::locale()) Qt's default locale and loads
// Qt's own translation for it, in place of the one applyLanguage() loaded.
// The program's own texts stay in the language applied. For a locale set
// directly with fmt::setLocale() (tests of Qt's texts in other locales).
void installTranslations();

// Builds the whole state of the program as a start does, without showing
// anything: the main window, then the dialogs. arguments are the
// command-line arguments after the program name; the first one names a
// project opened when the window shows.
Program createProgram(const QStringList& arguments);
// Its two parts: a start shows the main window before it makes the diary
// and plan tabs and the dialogs, which the window's first picture does not
// need (createDialogs() completes the tabs first).
Program createMainWindow(const QStringList& arguments);
void createDialogs(Program& program);
// Shows the main window of createMainWindow(); the rest of the tabs and the
// dialogs are made, in their order, right after its first paint (within a second should it not be
// painted).
void showProgram(Program& program);

// Runs the whole program and returns its exit code.
int runApplication(int argc, char* argv[]);

} // namespace welmora

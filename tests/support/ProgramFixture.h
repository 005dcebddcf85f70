#pragma once

#include "app/Application.h"
#include "app/window/MainForm.h"
#include "diary/DiaryGrid.h"
#include "files/ProjectFile.h"
#include "widgets/NumericField.h"
#include "support/WindowAccess.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace welmora::test {

// The program's whole state built as a start builds it (main window with its
// start-up, then the dialogs), not shown.
struct ProgramFixture {
    Program program = createProgram({});
    TMainForm& w = *program.mainForm;
    WindowAccess ui{w};

    static QString text(const NumericField* f) { return f->lineEdit()->text(); }
    // Replaces the field's text as typing would, with one change notification.
    static void type(NumericField* f, const QString& t) { f->lineEdit()->setText(t); }
};

// Writes a project of the start values with this diary to `path` and opens
// it in the window.
inline void openWithDiary(TMainForm& w, const diary::DiaryGrid& grid, const QString& path) {
    files::ProjectData project;
    project.setDiary(grid);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(files::serializeProject(project)) != files::kFileSize)
        qFatal("cannot write %s", qPrintable(path));
    f.close();
    w.openfile(path, true);
    QCoreApplication::processEvents();
}

// The program with its window shown and active, once the start's questions
// are done.
struct ShownProgram : ProgramFixture {
    ShownProgram() {
        w.show();
        w.activateWindow();
        if (!QTest::qWaitForWindowExposed(&w) || !QTest::qWaitFor([this] { return w.started(); }))
            qFatal("the window did not start");
    }
};

} // namespace welmora::test

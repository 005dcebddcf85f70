#pragma once
// What the four tabs share with the window that holds them: the re-entrancy
// flag and the pointer position of the charts, and the window's services a
// tab's command needs (the field being edited, messages, the status bar, the
// project's history).
#include "project/Project.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <vector>

namespace welmora {

// The state every handler of every tab reads: donotch is set while a handler
// writes other controls whose own handlers must then not run; mousex/mousey
// are where the pointer last was over a chart.
struct WindowState {
    bool donotch = false;
    int mousex = 0;
    int mousey = 0;
};

// A step's name in the language shown at the moment it is asked for: the
// Bearbeiten menu names the steps anew when the language changes.
using StepName = std::function<QString()>;

// The window as its tabs reach it.
class TabHost {
public:
    virtual ~TabHost() = default;
    // Clamps and commits a field being edited, so that a command started by
    // a key or a menu reads what the field shows.
    virtual void commitEditing() = 0;
    virtual void errorBox(const QString& text) = 0;
    virtual void infoBox(const QString& caption, const QString& text) = 0;
    // A message in the status bar for ms milliseconds; an empty text clears it.
    virtual void showStatus(const QString& text, int ms) = 0;
    // The project's history: the writes between beginStep() and the matching
    // endStep() are one step named text.
    virtual void beginStep() = 0;
    virtual void endStep(const StepName& name) = 0;
    // Changes the diary's days as one step named name and shows the result.
    virtual void commitDiary(const StepName& name, std::vector<project::DiaryChange> changes) = 0;
};

// The message when a file could not be written.
inline QString saveErrorText() {
    return QCoreApplication::translate("welmora::TMainForm",
                                       "Die Datei konnte nicht gespeichert werden.");
}

// Groups the writes of one command (a solver result, a row taken from the
// list) into one step with the command's name.
class StepBatch {
public:
    StepBatch(TabHost& host, StepName name) : host_(host), name_(std::move(name)) {
        host_.beginStep();
    }
    ~StepBatch() { host_.endStep(name_); }
    StepBatch(const StepBatch&) = delete;
    StepBatch& operator=(const StepBatch&) = delete;

private:
    TabHost& host_;
    StepName name_;
};

} // namespace welmora

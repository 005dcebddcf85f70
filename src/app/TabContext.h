#pragma once
// What the four tabs share with the window that holds them: the re-entrancy
// flag and the pointer position of the charts, and the window's services a
// tab's command needs (the field being edited, messages, the status bar, the
// project's history).
#include "project/History.h"
#include "project/Project.h"
#include "project/Results.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <vector>

namespace welmora {

class PaintBox;
namespace charts {
class Canvas;
}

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
using StepName = project::StepName;

// "Größe ändern" for a step of the value named `value` (marked with
// QT_TRANSLATE_NOOP("StepName", ...)).
StepName valueStep(const char* value);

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
    // Changes the project's values by `edit` as one step named `name`. The
    // edit comes from `source` (the control the user changed, or null for a
    // command): typing on in one field is one step, and the project's new
    // values are shown everywhere but in the field being typed into.
    virtual void change(const QObject* source, const StepName& name,
                        const std::function<void(project::Values&)>& edit) = 0;
    // Changes the diary's days (and with `edit` the values) as one step.
    virtual void commitDiary(const StepName& name, std::vector<project::DiaryChange> changes,
                             const std::function<void(project::Values&)>& edit = {}) = 0;
    // The control an edit is coming from while the project shows it, else null.
    virtual const QObject* editSource() const = 0;
};

// What a tab with a chart gives the printout and the chart export.
class ChartView {
public:
    virtual ~ChartView() = default;
    virtual PaintBox* chart() const = 0;
    // The whole chart at that size, without the pointer's read-out.
    virtual void drawChart(charts::Canvas& canvas, int width, int height) = 0;
};

// The message when a file could not be written.
inline QString saveErrorText() {
    return QCoreApplication::translate("welmora::TMainForm",
                                       "Die Datei konnte nicht gespeichert werden.");
}

} // namespace welmora

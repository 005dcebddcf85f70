#pragma once
// What the four tabs share with the window that holds them: the re-entrancy
// flag and the pointer position of the charts, and the window's services a
// tab's command needs (the field being edited, messages, the status bar).
#include "project/Document.h"

#include <QCoreApplication>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>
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

// The window's services a tab's command needs. The tabs change the project
// through the document, not through the window.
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
};

// How an edit from `source` joins the history: typing on in one numeric field
// is one step; a choice, a date or a command (null) is a step of its own.
project::Document::Merge mergeFor(const QObject* source);

// Sets the flag for as long as it lives and gives it back its value after,
// on every way out.
class FlagSet {
public:
    explicit FlagSet(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~FlagSet() { flag_ = was_; }
    FlagSet(const FlagSet&) = delete;
    FlagSet& operator=(const FlagSet&) = delete;

private:
    bool& flag_;
    bool was_;
};

// What a tab holds back while it cannot be seen: a hidden tab of a window on
// the screen shows the project's changes when it is shown, and computes
// nothing for them before. (A window never shown, as tools and tests build
// it, shows every change at once.)
class HeldBack {
public:
    // True when `tab` cannot be seen now: the parts are kept for later.
    bool hold(const QWidget* tab, project::Parts parts);
    // The parts kept, and none after.
    project::Parts take() { return std::exchange(parts_, 0u); }

private:
    project::Parts parts_ = 0;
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

#pragma once

#include <QString>

class QTabWidget;
class QWidget;

// The places of the handbook that the window opens it at. Each is an anchor
// of the handbook's text (<a name="...">), the same in every language, so
// that a place found in German is found in English too.
namespace welmora::help {

// The chapter "Erste Schritte", the handbook's first.
inline constexpr char kFirstSteps[] = "erste-schritte";

// The section of the tab at `index` of the main window's tabs; the handbook's
// beginning for an index that is no tab.
QString tabAnchor(int index);

// The paragraph about the control of that object name; empty when the
// handbook has none of its own.
QString controlAnchor(const QString& objectName);

// Where F1 opens the handbook: the paragraph of the control with the focus,
// or of the control it is part of (a field's line edit is part of the
// field), else the section of the tab `tabs` shows.
QString anchorFor(const QWidget* focus, const QTabWidget* tabs);

// Every anchor the program opens the handbook at, each once: the tabs', the
// controls' and the first steps'.
QStringList allPlaces();

} // namespace welmora::help

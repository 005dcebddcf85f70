#pragma once
// Keys and placement that any main window of the program has.
class QMenuBar;
class QTabWidget;
class QWidget;

#include <functional>

namespace welmora {

// F10 opens the menu bar's first menu with its first entry active, as on the
// large Linux desktops (the letters of the menus are Qt's own); Ctrl+Tab and Ctrl+Shift+Tab go through the tabs
// wherever the focus is in the window (the tab widget's own keys never reach
// it from a tool bar or a field). beforeTabChange runs first (a value being
// typed is taken, as when its field is left).
void installWindowKeys(QWidget* window, QMenuBar* bar, QTabWidget* tabs,
                       std::function<void()> beforeTabChange);

// The size and place of the last run (false on the first start), and keeping
// them for the next.
bool restoreWindowPlace(QWidget* window);
void saveWindowPlace(const QWidget* window);
// Centred on the primary screen at the size it has, its top left corner kept
// on the screen.
void centreOnScreen(QWidget* window);

} // namespace welmora

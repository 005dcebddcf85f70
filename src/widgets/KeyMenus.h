#pragma once

#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace welmora {

// --- The menus' underlined letters ---------------------------------------------
// A menu entry is chosen from the keyboard by a letter of its caption, given
// as Qt writes it: "&Datei" is "Datei" with the D underlined. The action's
// text() stays the caption alone ("Datei"): the letter is kept beside it, in
// the property menus::kCaption. The menu bar and the menus made here draw it
// underlined and answer to it as to Qt's own mnemonics: Alt+letter, or the
// letter once Alt alone has been pressed, opens a menu of the bar with its
// first entry active; the letter in an open menu chooses the entry (opens a
// submenu with its first entry active).
namespace menus {
inline constexpr char kCaption[] = "menuCaption";
QMenuBar* newMenuBar(QWidget* parent);
QMenu* newMenu(QWidget* parent);
// The caption with its "&" ("&&" is an ampersand shown); the text is the
// caption without it.
void setText(QAction* action, const QString& caption);
void setTitle(QMenu* menu, const QString& caption);
// The caption with its "&" as last set, while it is still the action's text.
QString caption(const QAction* action);
// A caption without its marks, as it is shown and read out: "&Datei" is
// "Datei", "A && B" is "A & B".
QString withoutMarks(const QString& caption);
// Opens a menu of the bar (a plain entry of the bar is triggered) as its
// letter does: the menu's first entry that can be chosen is active.
void openFromKeyboard(QMenuBar* bar, QAction* entry);
} // namespace menus

} // namespace welmora

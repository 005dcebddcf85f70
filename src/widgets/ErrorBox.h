#pragma once

class QString;
class QWidget;

namespace welmora {

// What a user must see when something failed: a modal message box with the
// error icon, an OK button and the application's name as its caption.
void showErrorBox(QWidget* parent, const QString& text);

} // namespace welmora

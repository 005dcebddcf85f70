#pragma once

#include <QString>

namespace welmora::menus {

// A caption marks its underlined letter as Qt writes it: "&Datei" is "Datei"
// with the D underlined, "A && B" shows "A & B". The menus take the captions
// with their marks; these are the two ways between a caption and a text.

// The caption as it is shown and read out: "&Datei" is "Datei".
QString withoutMarks(const QString& caption);
// A text shown as it is, no letter in it (a file's or a step's name).
QString literal(QString text);

} // namespace welmora::menus

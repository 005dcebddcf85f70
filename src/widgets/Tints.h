#pragma once

#include <QColor>

#include <functional>

class QPalette;
class QWidget;

// The colours that carry meaning in the window (input fields green, result
// fields orange, warnings red) as tints that fit the desktop's palette: the
// light tints with dark text on a light palette, dark tints with light text on
// a dark one, every text at a contrast of at least 4.5 : 1 to its background.
namespace welmora::tints {

enum class Tint { Input, Result };

struct FieldColours {
    QColor base;
    QColor text;
};

// The background and text of a field of that tint on a window of `palette`.
FieldColours field(Tint tint, const QPalette& palette);
// Warning text on the window's background.
QColor warning(const QPalette& palette);

// Calls `apply` now and again whenever `widget`'s palette changes from
// outside (the desktop's theme, a parent's palette); the palette `apply` sets
// itself does not call it again.
void follow(QWidget* widget, std::function<void()> apply);
// Warning text on `label` that follows the palette.
void warningText(QWidget* label);

} // namespace welmora::tints

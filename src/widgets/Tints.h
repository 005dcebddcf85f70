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
// Warning text drawn on `behind` in a window of `palette`.
QColor warning(const QPalette& palette, const QColor& behind);

// The colour `widget` is drawn on: what its window and the widgets it sits
// in paint under it (a tab page's pane, a group box), as the style draws
// them; the window's colour while it is not shown.
QColor behind(const QWidget* widget);

// Calls `apply` now and again whenever `widget`'s palette changes from
// outside (the desktop's theme, a parent's palette); the palette `apply` sets
// itself does not call it again.
void follow(QWidget* widget, std::function<void()> apply);
// Warning text on `label` that follows the palette and the colour behind
// it, chosen again whenever the label is shown.
void warningText(QWidget* label);

} // namespace welmora::tints

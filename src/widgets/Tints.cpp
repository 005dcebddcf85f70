#include "widgets/Tints.h"

#include "charts/Colours.h"

#include <QEvent>
#include <QPalette>
#include <QWidget>

namespace welmora::tints {
namespace {

bool darkWindow(const QPalette& p) {
    return charts::luminance(p.color(QPalette::Active, QPalette::WindowText)) >
           charts::luminance(p.color(QPalette::Active, QPalette::Window));
}

// Keeps a widget's own colours with its palette: each change from outside
// calls `apply` again, which sets the palette once more (and is not itself
// taken for a change).
class PaletteFollower : public QObject {
public:
    PaletteFollower(QWidget* widget, std::function<void()> apply)
        : QObject(widget), apply_(std::move(apply)) {
        widget->installEventFilter(this);
        run();
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (!applying_ && (event->type() == QEvent::PaletteChange ||
                           event->type() == QEvent::ApplicationPaletteChange))
            run();
        return false;
    }

private:
    void run() {
        applying_ = true;
        apply_();
        applying_ = false;
    }
    std::function<void()> apply_;
    bool applying_ = false;
};

} // namespace

FieldColours field(Tint tint, const QPalette& palette) {
    const QColor windowText = palette.color(QPalette::Active, QPalette::WindowText);
    QColor base;
    if (!darkWindow(palette))
        base = tint == Tint::Input ? QColor(192, 220, 192) : QColor(240, 202, 166);
    else
        base = tint == Tint::Input ? QColor::fromHslF(120.0f / 360, 0.30f, 0.22f)
                                   : QColor::fromHslF(29.0f / 360, 0.45f, 0.24f);
    base = base.toRgb();
    return {base, charts::readableText(base, windowText)};
}

QColor warning(const QPalette& palette) {
    // Against the window's colour and the lighter one of the tab pages and
    // group boxes some styles draw on it.
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    const QColor harder = darkWindow(palette) ? window.lighter(140) : QColor(Qt::white);
    // A little above 4.5 : 1, which the rounding to whole colour values
    // would otherwise take away.
    return charts::withContrast(charts::withContrast(QColor(176, 40, 0), harder, 4.7), window, 4.7);
}

void follow(QWidget* widget, std::function<void()> apply) {
    new PaletteFollower(widget, std::move(apply));
}

void warningText(QWidget* label) {
    follow(label, [label] {
        // Its only own role (the other ones follow the window), chosen for
        // the window it is on.
        const QWidget* on = label->parentWidget() ? label->parentWidget() : label;
        QPalette p;
        p.setColor(QPalette::WindowText, warning(on->palette()));
        label->setPalette(p);
    });
}

} // namespace welmora::tints

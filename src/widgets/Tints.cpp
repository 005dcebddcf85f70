#include "widgets/Tints.h"

#include "charts/Colours.h"

#include <QEvent>
#include <QHash>
#include <QImage>
#include <QPalette>
#include <QWidget>

#include <vector>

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
    // With onShow, `apply` also runs whenever the widget is shown: what is
    // behind it may have changed while it was hidden, or it has been put
    // into another widget.
    PaletteFollower(QWidget* widget, std::function<void()> apply, bool onShow = false)
        : QObject(widget), apply_(std::move(apply)), onShow_(onShow) {
        widget->installEventFilter(this);
        run();
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (applying_)
            return false;
        switch (event->type()) {
        case QEvent::PaletteChange:
        case QEvent::ApplicationPaletteChange:
            run();
            break;
        case QEvent::Show:
        case QEvent::StyleChange:
            if (onShow_)
                run();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void run() {
        applying_ = true;
        apply_();
        applying_ = false;
    }
    std::function<void()> apply_;
    bool onShow_;
    bool applying_ = false;
};

QColor mostFrequent(const QImage& image) {
    QHash<QRgb, int> count;
    QRgb most = image.pixel(0, 0);
    int mostCount = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int n = ++count[image.pixel(x, y)];
            if (n > mostCount) {
                mostCount = n;
                most = image.pixel(x, y);
            }
        }
    return QColor::fromRgb(most);
}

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

QColor warning(const QPalette& palette, const QColor& behind) {
    // Against the window's colour, and last against the one it is drawn on,
    // which some styles draw lighter (tab pages in the buttons' colour, group
    // boxes). A little above 4.5 : 1, which the rounding to whole colour
    // values would otherwise take away.
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    return charts::withContrast(charts::withContrast(QColor(176, 40, 0), window, 4.7), behind,
                                4.7);
}

QColor behind(const QWidget* widget) {
    // Its window and the widgets it lies in, each painted alone (without its
    // children) over the one it lies in, at the widget's place: what the
    // screen shows there once the widget itself is taken away.
    // A widget that is not on the screen is drawn on nothing yet; its
    // window's colour stands in until it is shown.
    if (!widget->isVisible())
        return widget->palette().color(QPalette::Active, QPalette::Window);
    std::vector<QWidget*> under;
    for (QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        under.push_back(w);
        if (w->isWindow())
            break;
    }
    if (under.empty())
        return widget->palette().color(QPalette::Active, widget->backgroundRole());
    const QSize size = widget->size().isEmpty() ? QSize(8, 8) : widget->size().boundedTo({64, 64});
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(under.back()->palette().color(QPalette::Active, QPalette::Window));
    for (auto w = under.rbegin(); w != under.rend(); ++w) {
        const QPoint at = widget->mapTo(*w, QPoint(0, 0));
        (*w)->render(&picture, QPoint(), QRegion(QRect(at, size)),
                     w == under.rbegin() ? QWidget::DrawWindowBackground : QWidget::RenderFlags());
    }
    return mostFrequent(picture);
}

void follow(QWidget* widget, std::function<void()> apply) {
    new PaletteFollower(widget, std::move(apply));
}

void warningText(QWidget* label) {
    new PaletteFollower(
        label,
        [label] {
            // Its only own role (the other ones follow the window), chosen
            // for the colour it is drawn on.
            const QWidget* on = label->parentWidget() ? label->parentWidget() : label;
            QPalette p;
            p.setColor(QPalette::WindowText, warning(on->palette(), behind(label)));
            label->setPalette(p);
        },
        true);
}

} // namespace welmora::tints

/*
 * Gives a window its keys for the menu bar and the tabs, and keeps its place on the screen in
 * QSettings. The shortcuts belong to the window, while their connections end with the bar or the
 * tabs they act on. restoreWindowPlace() reports whether a saved place was applied, which tells a
 * caller when centreOnScreen() is needed instead.
 */
#include "widgets/WindowKeys.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QTabWidget>

#include <algorithm>

namespace welmora {
namespace {

const QString kGeometryKey = QStringLiteral("Fenster/Geometrie");

void stepTab(QTabWidget* tabs, int step) {
    const int count = tabs->count();
    for (int i = 1; i < count; ++i) {
        // The remainder keeps the sign of a negative sum, so count is added before the second one:
        // with 4 tabs, from index 0 and step -1, -1 becomes 3. As i stays below count, the current
        // tab is not tried again, and without another usable tab nothing changes.
        const int index = ((tabs->currentIndex() + step * i) % count + count) % count;
        if (tabs->isTabEnabled(index) && tabs->isTabVisible(index)) {
            tabs->setCurrentIndex(index);
            return;
        }
    }
}

bool choosable(const QAction* a) {
    return a->isVisible() && !a->isSeparator() && a->isEnabled() &&
           (!a->menu() || a->menu()->isEnabled());
}

// As Alt and the first menu's letter open it: the bar's first menu, its
// first entry that can be chosen active. Qt has no key of its own for this.
void openFirstMenu(QMenuBar* bar) {
    QAction* entry = bar->actions().value(0);
    if (!entry || !entry->menu() || !choosable(entry))
        return;
    bar->setActiveAction(entry);
    QMenu* menu = entry->menu();
    if (!menu->isVisible())
        return;
    const QList<QAction*> entries = menu->actions();
    const auto first = std::find_if(entries.begin(), entries.end(), choosable);
    if (first != entries.end())
        menu->setActiveAction(*first);
}

} // namespace

void installWindowKeys(QWidget* window, QMenuBar* bar, QTabWidget* tabs,
                       std::function<void()> beforeTabChange) {
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), window);
    QObject::connect(menuKey, &QShortcut::activated, bar,
                     [bar] { openFirstMenu(bar); });
    // Ctrl+Shift+Tab also comes as Ctrl+Shift+Backtab, which Qt matches to it.
    const std::pair<QKeySequence, int> tabKeys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1}};
    for (const auto& [keys, step] : tabKeys) {
        auto* shortcut = new QShortcut(keys, window);
        QObject::connect(shortcut, &QShortcut::activated, tabs,
                         [tabs, step = step, beforeTabChange] {
                             // Called at every press, even when stepTab() then finds no tab to go
                             // to; it must not be an empty function, as calling one throws.
                             beforeTabChange();
                             stepTab(tabs, step);
                         });
    }
}

bool restoreWindowPlace(QWidget* window) {
    const QByteArray geometry = QSettings().value(kGeometryKey).toByteArray();
    // False both when nothing was saved and when Qt rejects the saved bytes.
    return !geometry.isEmpty() && window->restoreGeometry(geometry);
}

void saveWindowPlace(const QWidget* window) {
    QSettings().setValue(kGeometryKey, window->saveGeometry());
}

void centreOnScreen(QWidget* window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        const QPoint centred = area.center() - QPoint(window->width() / 2, window->height() / 2);
        // A window larger than the area keeps its top left corner visible: 1200 wide on an area
        // from 0 to 999, it would start at -101 and is moved to 0.
        window->move(QPoint(std::max(centred.x(), area.left()), std::max(centred.y(), area.top())));
    }
}

} // namespace welmora

#include "widgets/KeyMenus.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace welmora {

// --- The menus' underlined letters ---------------------------------------------

namespace menus {
namespace {

// The entry's letter as a key (upper case), 0 for none.
int letterOf(const QAction* action) {
    const QKeySequence letter = QKeySequence::mnemonic(caption(action));
    return letter.isEmpty() ? 0 : int(letter[0].key());
}

// The letter a key press stands for (upper case), 0 when it is none or comes
// with Ctrl or Meta.
int pressedLetter(const QKeyEvent* event) {
    if (event->modifiers() & ~(Qt::AltModifier | Qt::ShiftModifier | Qt::KeypadModifier))
        return 0;
    if (event->text().size() != 1 || !event->text().at(0).isLetterOrNumber())
        return 0;
    return event->text().at(0).toUpper().unicode();
}

// The shown entries of `entries` with that letter.
QList<QAction*> entriesWith(const QList<QAction*>& entries, int letter) {
    QList<QAction*> found;
    if (letter == 0)
        return found;
    for (QAction* a : entries)
        if (a->isVisible() && !a->isSeparator() && letterOf(a) == letter)
            found << a;
    return found;
}

bool choosable(const QAction* a) {
    return a->isVisible() && !a->isSeparator() && a->isEnabled() &&
           (!a->menu() || a->menu()->isEnabled());
}

// The style draws the letter underlined where the text has its "&".
void showLetter(QStyleOptionMenuItem* option, const QAction* action) {
    const QString marked = caption(action);
    if (!marked.isEmpty() && option->text.startsWith(action->text()))
        option->text = marked + option->text.mid(action->text().size());
}

class KeyMenu : public QMenu {
public:
    using QMenu::QMenu;

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override {
        QMenu::initStyleOption(option, action);
        showLetter(option, action);
    }

    void keyPressEvent(QKeyEvent* event) override {
        const QList<QAction*> found = entriesWith(actions(), pressedLetter(event));
        if (found.isEmpty()) {
            // Other keys, and the letters Qt finds in the texts themselves
            // (the numbers of "Zuletzt geöffnet").
            QMenu::keyPressEvent(event);
            return;
        }
        if (found.size() > 1) {
            // Entries sharing a letter: each press goes on to the next.
            setActiveAction(found.at((found.indexOf(activeAction()) + 1) % found.size()));
            return;
        }
        if (!choosable(found.first()))
            return;
        setActiveAction(found.first());
        // As Return on the active entry: a command runs and the menus close;
        // a submenu opens with its first entry active.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QMenu::keyPressEvent(&enter);
    }
};

class KeyMenuBar : public QMenuBar {
public:
    using QMenuBar::QMenuBar;

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override {
        QMenuBar::initStyleOption(option, action);
        showLetter(option, action);
        // With the keyboard in the bar (Escape from an open menu, Alt and the
        // arrows) the entry it is on is drawn as pressed: Fusion shows an
        // entry only then, and the keyboard would be on an invisible entry.
        if (hasFocus() && (option->state & QStyle::State_Selected))
            option->state |= QStyle::State_Sunken;
    }

    void actionEvent(QActionEvent* event) override {
        QMenuBar::actionEvent(event);
        grabLetters();
    }

    bool event(QEvent* event) override {
        if (event->type() == QEvent::Shortcut) {
            const auto found =
                letters_.constFind(static_cast<QShortcutEvent*>(event)->shortcutId());
            if (found != letters_.constEnd()) {
                openFromKeyboard(this, found.value());
                return true;
            }
        }
        return QMenuBar::event(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        // After Alt alone the bar has the keyboard: a letter opens its menu.
        const QAction* active = activeAction();
        const bool menuOpen = active && active->menu() && active->menu()->isVisible();
        if (hasFocus() && !menuOpen) {
            const QList<QAction*> found = entriesWith(actions(), pressedLetter(event));
            if (found.size() == 1) {
                openFromKeyboard(this, found.first());
                return;
            }
        }
        QMenuBar::keyPressEvent(event);
    }

private:
    // Alt and each entry's letter, anywhere in the window.
    void grabLetters() {
        for (auto it = letters_.cbegin(); it != letters_.cend(); ++it)
            releaseShortcut(it.key());
        letters_.clear();
        for (QAction* a : actions()) {
            const QKeySequence letter = QKeySequence::mnemonic(caption(a));
            if (!letter.isEmpty())
                letters_.insert(grabShortcut(letter), a);
        }
    }

    QHash<int, QAction*> letters_;
};

} // namespace

QMenuBar* newMenuBar(QWidget* parent) {
    return new KeyMenuBar(parent);
}

QMenu* newMenu(QWidget* parent) {
    return new KeyMenu(parent);
}

void setText(QAction* action, const QString& caption) {
    const QString text = withoutMarks(caption);
    const bool newLetterOnly =
        action->text() == text && action->property(kCaption).toString() != caption;
    action->setProperty(kCaption, caption);
    action->setText(text);
    if (newLetterOnly) {
        // The text stays, so the action tells no one: the menus draw the new
        // letter and the bar takes it all the same.
        QActionEvent changed(QEvent::ActionChanged, action);
        for (QObject* o : action->associatedObjects())
            QCoreApplication::sendEvent(o, &changed);
    }
}

void setTitle(QMenu* menu, const QString& caption) {
    setText(menu->menuAction(), caption);
}

QString caption(const QAction* action) {
    const QString marked = action->property(kCaption).toString();
    return !marked.isEmpty() && withoutMarks(marked) == action->text() ? marked : QString();
}

QString withoutMarks(const QString& caption) {
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        text += caption.at(i);
    }
    return text;
}

void openFromKeyboard(QMenuBar* bar, QAction* entry) {
    if (!entry || !bar->actions().contains(entry) || !choosable(entry))
        return;
    QMenu* menu = entry->menu();
    if (!menu) {
        // A plain entry of the bar runs at once; the bar first gives back
        // the keyboard it may have taken.
        if (bar->hasFocus()) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(bar, &escape);
        }
        entry->trigger();
        return;
    }
    bar->setActiveAction(entry);
    if (!menu->isVisible())
        return;
    const QList<QAction*> entries = menu->actions();
    const auto first = std::find_if(entries.begin(), entries.end(), choosable);
    if (first != entries.end())
        menu->setActiveAction(*first);
}

} // namespace menus

} // namespace welmora

#include "app/window/HistoryMenu.h"

#include "widgets/MenuText.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace welmora {
namespace {


bool isHistoryKey(QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
           (key->key() == Qt::Key_Y && key->modifiers() == Qt::ControlModifier);
}

} // namespace

HistoryMenu::HistoryMenu(QMenuBar* bar, QAction* before, project::History& history,
                         std::function<void()> commitEditing)
    : QObject(bar), history_(history), commitEditing_(std::move(commitEditing)) {
    setObjectName(QStringLiteral("HistoryMenu1"));
    Bearbeiten1 = new QMenu(bar);
    Bearbeiten1->setObjectName(QStringLiteral("Bearbeiten1"));
    bar->insertMenu(before, Bearbeiten1);
    Rueckgaengig1 = Bearbeiten1->addAction(QString());
    Rueckgaengig1->setObjectName(QStringLiteral("Rueckgaengig1"));
    Rueckgaengig1->setShortcut(QKeySequence::Undo);
    Wiederherstellen1 = Bearbeiten1->addAction(QString());
    Wiederherstellen1->setObjectName(QStringLiteral("Wiederherstellen1"));
    Wiederherstellen1->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction* a : {Rueckgaengig1, Wiederherstellen1})
        a->setShortcutContext(Qt::WindowShortcut);
    connect(Rueckgaengig1, &QAction::triggered, this, [this] { Rueckgaengig1Click(); });
    connect(Wiederherstellen1, &QAction::triggered, this, [this] { Wiederherstellen1Click(); });
    connect(&history_, &project::History::stepsChanged, this, [this] { updateActions(); });
    // A new focus ends typing into a field: typing there again is a new step.
    connect(qApp, &QApplication::focusChanged, this, [this] { history_.closeStep(); });
    retranslate();
}

void HistoryMenu::watchFields(QWidget* fields) {
    for (QLineEdit* edit : fields->findChildren<QLineEdit*>())
        edit->installEventFilter(this);
    // A spin box hands its shortcut keys straight to its line edit, past
    // the line edit's filters.
    for (QAbstractSpinBox* box : fields->findChildren<QAbstractSpinBox*>())
        box->installEventFilter(this);
}

bool HistoryMenu::eventFilter(QObject* watched, QEvent* event) {
    if (isHistoryKey(event)) {
        // Not the field's: the window's "Rückgängig" and "Wiederherstellen".
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void HistoryMenu::updateActions() {
    Rueckgaengig1->setEnabled(history_.canUndo());
    Wiederherstellen1->setEnabled(history_.canRedo());
    // The step's name is shown as it is: an "&" in it is no letter.
    auto named = [](const char* caption, const QString& step) {
        return QCoreApplication::translate("welmora::TMainForm", caption)
            .arg(menus::literal(step));
    };
    Rueckgaengig1->setText(
        history_.canUndo()
            ? named(QT_TRANSLATE_NOOP("welmora::TMainForm", "&Rückgängig: %1"), history_.undoText())
            : QCoreApplication::translate("welmora::TMainForm", "&Rückgängig"));
    Wiederherstellen1->setText(
        history_.canRedo()
            ? named(QT_TRANSLATE_NOOP("welmora::TMainForm", "&Wiederherstellen: %1"),
                    history_.redoText())
            : QCoreApplication::translate("welmora::TMainForm", "&Wiederherstellen"));
}

void HistoryMenu::retranslate() {
    Bearbeiten1->setTitle(QCoreApplication::translate("welmora::TMainForm", "&Bearbeiten"));
    // The steps name themselves in the language of the moment they are asked.
    updateActions();
}

void HistoryMenu::Rueckgaengig1Click() {
    // A value still being typed is a step of its own, taken back first.
    commitEditing_();
    history_.closeStep();
    history_.undo();
}

void HistoryMenu::Wiederherstellen1Click() {
    commitEditing_();
    history_.closeStep();
    history_.redo();
}

} // namespace welmora

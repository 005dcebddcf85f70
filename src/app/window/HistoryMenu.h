#pragma once
// The Bearbeiten menu: "Rückgängig" (Ctrl+Z) and "Wiederherstellen" (Ctrl+Y,
// Ctrl+Shift+Z) on the project's history, each naming its step, reached from
// every field: the fields' own undo keys are passed on to it.
#include "project/History.h"

#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace welmora {

class HistoryMenu : public QObject {
    Q_OBJECT
public:
    // The menu goes before `before` in the menu bar. commitEditing commits a
    // value still being typed before the history moves.
    HistoryMenu(QMenuBar* bar, QAction* before, project::History& history,
                std::function<void()> commitEditing);

    // The fields' own undo would take back only the text being typed, and as
    // a new change; the history takes back whole steps instead.
    void watchFields(QWidget* fields);
    // The menu and every step named in the language now shown.
    void retranslate();

public slots:
    void Rueckgaengig1Click();
    void Wiederherstellen1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateActions();
    project::History& history_;
    std::function<void()> commitEditing_;
    QMenu* Bearbeiten1 = nullptr;
    QAction* Rueckgaengig1 = nullptr;
    QAction* Wiederherstellen1 = nullptr;
};

} // namespace welmora

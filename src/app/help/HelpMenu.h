#pragma once
// "Hilfe" in the menu bar: "Handbuch" (F1) opens the handbook at the place
// the user is on (the field with the focus, else the tab shown), "Erste
// Schritte" at its first chapter. The first start ever offers the first
// steps once, in the status bar.
#include <QObject>
#include <QPointer>

class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QToolButton;
class QWidget;

namespace welmora {

class HandbookWindow;

class HelpMenu : public QObject {
    Q_OBJECT
public:
    // The menu goes before `before` in the window's menu bar; `tabs` are the
    // window's tabs, whose shown one F1 looks at.
    HelpMenu(QMainWindow* window, QAction* before, QTabWidget* tabs);
    void retranslate();

    // The start found no state of an earlier run: the status bar offers the
    // first steps, until they are opened or the offer is put away. The end
    // leaves that state behind, so that no later start offers them again.
    void offerFirstSteps(QStatusBar* bar);
    // The handbook's window, made on first use; null before.
    HandbookWindow* handbookWindow() const;

public slots:
    void Handbuch1Click();
    void ErsteSchritte1Click();

private:
    HandbookWindow* handbook();
    void putOfferAway();

    QMainWindow* window_;
    QTabWidget* tabs_;
    QMenu* Hilfe1 = nullptr;
    QAction* Handbuch1 = nullptr;
    QAction* ErsteSchritte1 = nullptr;
    QPointer<HandbookWindow> handbook_;
    QPointer<QWidget> offer_;
    QLabel* offerText_ = nullptr;
    QPushButton* offerOpen_ = nullptr;
    QToolButton* offerClose_ = nullptr;
};

} // namespace welmora

/*
 * Adds the help menu to the main window and opens the handbook from it. Both menu entries go
 * through handbook(), which makes the window on first use and then keeps it. The first steps can
 * also be offered by a panel in the status bar, which goes away through putOfferAway when they are
 * opened or the offer is closed. Captions are set in retranslate alone, for the menu and for the
 * panel while there is one.
 */
#include "app/help/HelpMenu.h"

#include "app/help/HandbookPlaces.h"
#include "app/help/HandbookWindow.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

namespace welmora {

HelpMenu::HelpMenu(QMainWindow* window, QAction* before, QTabWidget* tabs)
    : QObject(window), window_(window), tabs_(tabs) {
    setObjectName(QStringLiteral("HelpMenu1"));
    QMenuBar* bar = window->menuBar();
    Hilfe1 = new QMenu(bar);
    Hilfe1->setObjectName(QStringLiteral("Hilfe1"));
    bar->insertMenu(before, Hilfe1);
    Handbuch1 = Hilfe1->addAction(QString());
    Handbuch1->setObjectName(QStringLiteral("Handbuch1"));
    Handbuch1->setShortcut(QKeySequence(Qt::Key_F1));
    Handbuch1->setShortcutContext(Qt::WindowShortcut);
    ErsteSchritte1 = Hilfe1->addAction(QString());
    ErsteSchritte1->setObjectName(QStringLiteral("ErsteSchritte1"));
    connect(Handbuch1, &QAction::triggered, this, [this] { Handbuch1Click(); });
    connect(ErsteSchritte1, &QAction::triggered, this, [this] { ErsteSchritte1Click(); });
    // The menu and its actions were made without text and get it here.
    retranslate();
}

void HelpMenu::retranslate() {
    Hilfe1->setTitle(tr("&Hilfe"));
    Handbuch1->setText(tr("&Handbuch"));
    ErsteSchritte1->setText(tr("&Erste Schritte"));
    // The label and buttons belong to the panel and are deleted with it, so their plain pointers
    // may be used only while offer_ is set.
    if (!offer_)
        return;
    offerText_->setText(tr("Zum ersten Mal hier? Die ersten Schritte zeigen in wenigen "
                           "Minuten, wie Welmora rechnet."));
    offerOpen_->setText(tr("Erste Schritte &lesen"));
    offerClose_->setToolTip(tr("Hinweis ausblenden"));
    offerClose_->setAccessibleName(tr("Hinweis ausblenden"));
    offer_->setAccessibleName(offerText_->text());
}

HandbookWindow* HelpMenu::handbookWindow() const {
    return handbook_;
}

HandbookWindow* HelpMenu::handbook() {
    // The QPointer becomes null if the window is destroyed, so the next call makes a new one.
    if (!handbook_)
        handbook_ = new HandbookWindow(window_);
    return handbook_;
}

void HelpMenu::Handbuch1Click() {
    // The window's own focus: the field it had before a menu or another
    // window took the keyboard.
    handbook()->showAt(help::anchorFor(window_->focusWidget(), tabs_));
}

void HelpMenu::ErsteSchritte1Click() {
    // Also reached from the menu, where there may be no offer; putOfferAway then does nothing.
    putOfferAway();
    handbook()->showAt(QString::fromLatin1(help::kFirstSteps));
}

void HelpMenu::offerFirstSteps(QStatusBar* bar) {
    if (offer_)
        return;
    auto* panel = new QWidget(bar);
    panel->setObjectName(QStringLiteral("ErsteSchritteHinweis"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    offerText_ = new QLabel(panel);
    offerOpen_ = new QPushButton(panel);
    offerOpen_->setObjectName(QStringLiteral("ErsteSchritteBtn"));
    offerOpen_->setFlat(true);
    offerClose_ = new QToolButton(panel);
    offerClose_->setObjectName(QStringLiteral("ErsteSchritteSchliessen"));
    offerClose_->setText(QStringLiteral("×"));
    offerClose_->setAutoRaise(true);
    offerClose_->setFocusPolicy(Qt::StrongFocus);
    // No taller than the status bar's line of text: the window keeps its
    // designed size.
    const int line = offerText_->sizeHint().height();
    offerOpen_->setMaximumHeight(line + 4);
    offerClose_->setMaximumHeight(line + 4);
    row->addWidget(offerText_);
    row->addWidget(offerOpen_);
    row->addWidget(offerClose_);
    offer_ = panel;
    // Only after offer_ is set, as retranslate otherwise returns before it reaches the panel's
    // texts.
    retranslate();
    connect(offerOpen_, &QPushButton::clicked, this, [this] { ErsteSchritte1Click(); });
    connect(offerClose_, &QToolButton::clicked, this, [this] { putOfferAway(); });
    // The stretch of 1 gives the panel the bar's free width. A temporary message of the status bar
    // covers it while shown.
    bar->addWidget(panel, 1);
}

void HelpMenu::putOfferAway() {
    if (!offer_)
        return;
    offer_->hide();
    // The call can come from the clicked signal of one of the panel's own buttons, so the panel
    // must outlive it. It is hidden and offer_ cleared at once, so that nothing uses it in the
    // meantime.
    offer_->deleteLater();
    offer_ = nullptr;
}

} // namespace welmora

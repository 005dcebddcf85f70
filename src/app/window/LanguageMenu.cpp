/*
 * Builds a submenu of two checkable languages; a pick commits the edit in progress, stores the
 * choice and then switches if the other language is shown. The constructor leaves the menu titles
 * empty and neither entry checked, so retranslate() has to run after it and again after a language
 * change.
 */
#include "app/window/LanguageMenu.h"

#include "app/Language.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

namespace welmora {

LanguageMenu::LanguageMenu(QMenuBar* bar, QAction* before, std::function<void()> commitEditing)
    : QObject(bar), commitEditing_(std::move(commitEditing)) {
    setObjectName(QStringLiteral("LanguageMenu1"));
    Ansicht1 = new QMenu(bar);
    Ansicht1->setObjectName(QStringLiteral("Ansicht1"));
    bar->insertMenu(before, Ansicht1);
    Sprache1 = new QMenu(Ansicht1);
    Sprache1->setObjectName(QStringLiteral("Sprache1"));
    Ansicht1->addMenu(Sprache1);
    // Exclusive by default: retranslate() checks one entry and the other loses its mark.
    auto* group = new QActionGroup(Sprache1);
    Deutsch1 = Sprache1->addAction(QString());
    Deutsch1->setObjectName(QStringLiteral("Deutsch1"));
    English1 = Sprache1->addAction(QString());
    English1->setObjectName(QStringLiteral("English1"));
    // Named in themselves with their first letter, the same in every language.
    Deutsch1->setText(QStringLiteral("&Deutsch"));
    English1->setText(QStringLiteral("&English"));
    for (QAction* a : {Deutsch1, English1}) {
        a->setCheckable(true);
        group->addAction(a);
    }
    // setChecked() does not emit triggered, so the mark set in retranslate() starts no switch.
    connect(Deutsch1, &QAction::triggered, this, [this] { Deutsch1Click(); });
    connect(English1, &QAction::triggered, this, [this] { English1Click(); });
}

void LanguageMenu::retranslate() {
    Ansicht1->setTitle(QCoreApplication::translate("welmora::TMainForm", "&Ansicht"));
    Sprache1->setTitle(QCoreApplication::translate("welmora::TMainForm", "&Sprache"));
    (currentLanguage() == Language::English ? English1 : Deutsch1)->setChecked(true);
}

void LanguageMenu::Deutsch1Click() {
    commitEditing_();
    // Stored even with German already shown: the pick is recorded, though nothing is applied.
    storeLanguage(Language::German);
    if (currentLanguage() != Language::German)
        applyLanguage(Language::German);
}

void LanguageMenu::English1Click() {
    // Comes first, while the field still has the language it was typed in.
    commitEditing_();
    storeLanguage(Language::English);
    if (currentLanguage() != Language::English)
        applyLanguage(Language::English);
}

} // namespace welmora

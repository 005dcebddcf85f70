#pragma once
// "Ansicht" > "Sprache": the program's language, switched at once and
// remembered. Each language is named in itself, so that it is found in any
// language.
#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;

namespace welmora {

class LanguageMenu : public QObject {
    Q_OBJECT
public:
    // The menu goes before `before` in the menu bar; commitEditing commits a
    // value being typed in the language it was typed in.
    LanguageMenu(QMenuBar* bar, QAction* before, std::function<void()> commitEditing);
    void retranslate();

public slots:
    void Deutsch1Click();
    void English1Click();

private:
    std::function<void()> commitEditing_;
    QMenu* Ansicht1 = nullptr;
    QMenu* Sprache1 = nullptr;
    QAction* Deutsch1 = nullptr;
    QAction* English1 = nullptr;
};

} // namespace welmora

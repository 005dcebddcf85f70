// The window from the keyboard alone: every menu entry and every menu of the
// bar has a letter of its own (Qt's mnemonics), in German and in English,
// drawn underlined; Alt+letter, F10 and Alt followed by the arrow keys open
// the menus with an entry active, the letters in them choose; Ctrl+Tab and Ctrl+Shift+Tab go through the
// tabs from the tool bar as from a field. Real key events, sent to the widget
// that has the focus.
#include "app/window/MainForm.h"
#include "widgets/MenuText.h"
#include "support/ModalHelper.h"
#include "support/ProgramFixture.h"
#include "support/TestMain.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>

#include <map>
#include <memory>
#include <vector>

using welmora::TMainForm;
using welmora::test::child;
using welmora::test::ShownProgram;

namespace {

// Every key a letter of a caption can be: A to Z, the umlauts, the digits.
QList<QChar> everyLetter() {
    QList<QChar> letters;
    for (char c = 'A'; c <= 'Z'; ++c)
        letters << QLatin1Char(c);
    for (char c = '0'; c <= '9'; ++c)
        letters << QLatin1Char(c);
    letters << QChar(0xC4) << QChar(0xD6) << QChar(0xDC); // Ä Ö Ü
    return letters;
}

// A press and release of the letter's key as the keyboard sends it: the
// key of the upper-case letter, the text in lower case.
void pressLetter(QWidget* target, QChar letter, Qt::KeyboardModifiers modifiers = {}) {
    const auto key = Qt::Key(letter.unicode());
    const QString text(letter.toLower());
    if (modifiers & Qt::AltModifier)
        QTest::sendKeyEvent(QTest::Press, target, Qt::Key_Alt, QString(), Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Press, target, key, text, modifiers);
    QTest::sendKeyEvent(QTest::Release, target, key, text, modifiers);
    if (modifiers & Qt::AltModifier)
        QTest::sendKeyEvent(QTest::Release, target, Qt::Key_Alt, QString(), Qt::NoModifier);
}

// How many letters a caption marks ("&&" is an ampersand shown).
int markedLetters(const QString& caption) {
    int marks = 0;
    for (qsizetype i = 0; i + 1 < caption.size(); ++i)
        if (caption.at(i) == QLatin1Char('&')) {
            if (caption.at(i + 1) != QLatin1Char('&'))
                ++marks;
            ++i;
        }
    return marks;
}

void closeMenus() {
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

QWidget* focused() {
    return QApplication::focusWidget();
}

// The menu of the bar that is open, if any.
QMenu* openMenu(QMenuBar* bar) {
    for (QAction* a : bar->actions())
        if (a->menu() && a->menu()->isVisible())
            return a->menu();
    return nullptr;
}

// The entries a user can choose: shown, no separator, enabled.
QList<QAction*> entries(const QList<QAction*>& actions) {
    QList<QAction*> out;
    for (QAction* a : actions)
        if (a->isVisible() && !a->isSeparator() && a->isEnabled())
            out << a;
    return out;
}

// Takes every command away from the menus' entries, so that choosing one
// runs nothing (no dialog, no end of the program) and only says it was chosen.
void disarm(QMenuBar* bar) {
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (QAction* a : actions) {
            if (a->menu())
                walk(a->menu()->actions());
            else
                QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
        }
    };
    walk(bar->actions());
}

// Which entries each letter reaches: chosen (a command triggered) or
// opened (a submenu shown with an entry active). `open` shows the menu anew
// before each letter, `press` sends the letter, `shown` lists the entries.
std::map<QAction*, QStringList> reachedBy(const std::function<void()>& open,
                                          const std::function<void(QChar)>& press,
                                          const QList<QAction*>& shown) {
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (QAction* a : shown)
        spies.push_back(std::make_unique<QSignalSpy>(a, &QAction::triggered));
    std::map<QAction*, QStringList> reached;
    for (QChar letter : everyLetter()) {
        open();
        for (auto& spy : spies)
            spy->clear();
        press(letter);
        for (int i = 0; i < shown.size(); ++i) {
            QMenu* sub = shown[i]->menu();
            const bool chosen = sub ? sub->isVisible() && sub->activeAction() != nullptr
                                    : spies[size_t(i)]->count() == 1;
            if (chosen)
                reached[shown[i]] << QString(letter);
        }
        closeMenus();
    }
    return reached;
}

// Each entry reached by exactly one letter, and no letter by two entries.
QString lettersProblem(const QString& where, const QList<QAction*>& shown,
                       const std::map<QAction*, QStringList>& reached) {
    QStringList problems;
    QStringList used;
    for (QAction* a : shown) {
        const auto it = reached.find(a);
        const QStringList letters = it == reached.end() ? QStringList() : it->second;
        if (letters.size() != 1)
            problems << QStringLiteral("%1 '%2': letters [%3]")
                            .arg(where, a->text(), letters.join(QLatin1Char(',')));
        for (const QString& l : letters) {
            if (used.contains(l))
                problems << QStringLiteral("%1: letter %2 twice").arg(where, l);
            used << l;
        }
    }
    return problems.join(QLatin1Char('\n'));
}

// The window's every menu below the bar, submenus included.
QList<QMenu*> menusOf(QMenuBar* bar) {
    QList<QMenu*> out;
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (QAction* a : actions)
            if (QMenu* m = a->menu()) {
                out << m;
                walk(m->actions());
            }
    };
    walk(bar->actions());
    return out;
}

// Switches the language through its menu entry, and back to German when it
// goes out of scope (through the handler: the entries may have been disarmed).
// The window takes the new language from posted events: `shown` says whether
// it did (the first menu's title in that language).
struct LanguageScope {
    TMainForm& w;
    bool shown = false;
    LanguageScope(TMainForm& window, const char* entry) : w(window) {
        const bool english = qstrcmp(entry, "English1") == 0;
        child<QAction>(&w, entry)->trigger();
        shown = waitForTitle(english ? "&File" : "&Datei");
    }
    ~LanguageScope() {
        QMetaObject::invokeMethod(child<QObject>(&w, "LanguageMenu1"), "Deutsch1Click");
        if (!waitForTitle("&Datei"))
            qFatal("the window did not go back to German");
    }
    bool waitForTitle(const char* title) {
        auto* first = child<QMenu>(&w, "Datei1");
        return QTest::qWaitFor([&] { return first->title() == QLatin1String(title); });
    }
};

// The active entry by its name, or by its submenu's.
QString activeEntry(const QMenu* menu) {
    const QAction* a = menu->activeAction();
    if (!a)
        return QString();
    return a->menu() ? a->menu()->objectName() : a->objectName();
}

// The widget that takes the focus for a control named in the tests.
QWidget* keyTarget(TMainForm& w, const QByteArray& name) {
    QWidget* widget = child<QWidget>(&w, name.constData());
    if (auto* tabs = qobject_cast<QTabWidget*>(widget))
        return tabs->tabBar();
    return widget;
}

// The program shown with a step on its history (both "Rückgängig" and
// "Wiederherstellen" can be chosen) and a project saved (so "Zuletzt
// geöffnet" has an entry): every entry of every menu can be chosen.
struct EveryEntryShown : ShownProgram {
    QTemporaryDir dir;
    EveryEntryShown() {
        typeInto(ui.AlterEd, QStringLiteral("41"));
        typeInto(ui.AlterEd, QStringLiteral("42"));
        ui.BitBtn1->setFocus();
        w.history().undo();
        if (!w.savefile(dir.filePath(QStringLiteral("tasten.wlm"))))
            qFatal("cannot save the project");
    }
    void typeInto(welmora::NumericField* field, const QString& text) {
        field->lineEdit()->setFocus();
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text);
        ui.GrossEd->lineEdit()->setFocus();
        QTest::qWait(0);
    }
};

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    void language_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::newRow("Deutsch") << QByteArray("Deutsch1");
        QTest::newRow("English") << QByteArray("English1");
    }

    // In an open menu each entry answers to exactly one letter: a command
    // runs, a submenu opens with its first entry active.
    void everyMenuEntryHasALetterOfItsOwn_data() { language_data(); }
    void everyMenuEntryHasALetterOfItsOwn() {
        QFETCH(QByteArray, entry);
        EveryEntryShown s;
        LanguageScope language(s.w, entry.constData());
        QVERIFY(language.shown);
        disarm(s.ui.MainMenu1);
        int checked = 0;
        for (QMenu* menu : menusOf(s.ui.MainMenu1)) {
            // The recent files are numbered by their list, not captions.
            if (menu->objectName() == QLatin1String("Zuletzt1"))
                continue;
            // Filled as its menu opens: opened once for its entries.
            menu->popup(QPoint(0, 0));
            const QList<QAction*> shown = entries(menu->actions());
            closeMenus();
            QVERIFY2(!shown.isEmpty(), qPrintable(menu->objectName()));
            const auto reached = reachedBy([menu] { menu->popup(QPoint(0, 0)); },
                                           [menu](QChar c) { pressLetter(menu, c); }, shown);
            const QString problem = lettersProblem(menu->objectName(), shown, reached);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            ++checked;
        }
        // Datei, Bearbeiten, Ansicht, Sprache, Hilfe.
        QCOMPARE(checked, 5);
    }

    // On the menu bar, Alt and a letter open each menu (the plain entry runs),
    // one letter each.
    void everyMenuOfTheBarHasALetterOfItsOwn_data() { language_data(); }
    void everyMenuOfTheBarHasALetterOfItsOwn() {
        QFETCH(QByteArray, entry);
        EveryEntryShown s;
        LanguageScope language(s.w, entry.constData());
        QVERIFY(language.shown);
        disarm(s.ui.MainMenu1);
        QMenuBar* bar = s.ui.MainMenu1;
        const QList<QAction*> shown = entries(bar->actions());
        QCOMPARE(shown.size(), 5);
        const auto reached =
            reachedBy([&] { s.ui.BitBtn1->setFocus(); },
                      [](QChar c) { pressLetter(focused(), c, Qt::AltModifier); }, shown);
        const QString problem = lettersProblem(QStringLiteral("MainMenu1"), shown, reached);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // Each caption marks one letter, and Qt draws it underlined: the bar and
    // each menu differ from copies of them whose captions lack the marks.
    void lettersAreDrawnUnderlined_data() { language_data(); }
    void lettersAreDrawnUnderlined() {
        QFETCH(QByteArray, entry);
        EveryEntryShown s;
        LanguageScope language(s.w, entry.constData());
        QVERIFY(language.shown);
        QMenuBar* bar = s.ui.MainMenu1;
        QMenuBar plainBar;
        plainBar.setFont(bar->font());
        for (QAction* a : bar->actions()) {
            QVERIFY2(markedLetters(a->text()) == 1, qPrintable(a->text()));
            plainBar.addAction(welmora::menus::withoutMarks(a->text()));
        }
        plainBar.resize(bar->size());
        QVERIFY(bar->grab().toImage() != plainBar.grab().toImage());
        int compared = 0;
        for (QMenu* menu : menusOf(bar)) {
            // Filled as its menu opens.
            menu->popup(QPoint(0, 0));
            closeMenus();
            QMenu plain;
            QActionGroup plainGroup(&plain);
            plain.setFont(menu->font());
            for (QAction* a : menu->actions()) {
                if (a->isSeparator()) {
                    plain.addSeparator();
                    continue;
                }
                QVERIFY2(markedLetters(a->text()) == 1, qPrintable(a->text()));
                const QString text = welmora::menus::withoutMarks(a->text());
                QAction* copy = a->menu() ? plain.addMenu(text)->menuAction() : plain.addAction(text);
                copy->setShortcut(a->shortcut());
                copy->setEnabled(a->isEnabled());
                copy->setCheckable(a->isCheckable());
                if (a->actionGroup())
                    plainGroup.addAction(copy);
                copy->setChecked(a->isChecked());
            }
            const QSize size = menu->sizeHint();
            QCOMPARE(plain.sizeHint(), size);
            menu->resize(size);
            plain.resize(size);
            QVERIFY2(menu->grab().toImage() != plain.grab().toImage(),
                     qPrintable(menu->objectName()));
            ++compared;
        }
        // Datei, Zuletzt geöffnet, Bearbeiten, Ansicht, Sprache, Hilfe.
        QCOMPARE(compared, 6);
    }

    // Alt and a menu's letter pressed in the window, then the letters of the
    // entries in the menus that open: the last one's command runs.
    void altLetterThenLettersChoose_data() {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QByteArray>("chosen");
        QTest::newRow("Alt+D, U") << QByteArray("Deutsch1") << "DU" << QByteArray("Speichernunter1");
        QTest::newRow("Alt+D, R")
            << QByteArray("Deutsch1") << "DR" << QByteArray("Druckereinrichten1");
        QTest::newRow("Alt+B, W")
            << QByteArray("Deutsch1") << "BW" << QByteArray("Wiederherstellen1");
        QTest::newRow("Alt+A, S, E") << QByteArray("Deutsch1") << "ASE" << QByteArray("English1");
        QTest::newRow("Alt+P") << QByteArray("Deutsch1") << "P" << QByteArray("berdasProgramm1");
        QTest::newRow("Alt+F, A in English")
            << QByteArray("English1") << "FA" << QByteArray("Speichernunter1");
        QTest::newRow("Alt+F, T in English")
            << QByteArray("English1") << "FT" << QByteArray("Druckereinrichten1");
        QTest::newRow("Alt+E, U in English")
            << QByteArray("English1") << "EU" << QByteArray("Rueckgaengig1");
        QTest::newRow("Alt+V, L, D in English")
            << QByteArray("English1") << "VLD" << QByteArray("Deutsch1");
        QTest::newRow("Alt+A in English")
            << QByteArray("English1") << "A" << QByteArray("berdasProgramm1");
    }
    void altLetterThenLettersChoose() {
        QFETCH(QByteArray, language);
        QFETCH(QString, letters);
        QFETCH(QByteArray, chosen);
        EveryEntryShown s;
        LanguageScope scope(s.w, language.constData());
        QVERIFY(scope.shown);
        disarm(s.ui.MainMenu1);
        auto* command = child<QAction>(&s.w, chosen.constData());
        QSignalSpy triggered(command, &QAction::triggered);
        QList<QSignalSpy*> others;
        for (QAction* a : s.w.findChildren<QAction*>())
            if (a != command && !a->menu() && !a->isSeparator())
                others << new QSignalSpy(a, &QAction::triggered);
        s.ui.GrossEd->lineEdit()->setFocus();
        pressLetter(focused(), letters.at(0), Qt::AltModifier);
        QMenu* previous = nullptr;
        for (QChar letter : letters.mid(1)) {
            // Each letter goes to the menu opened last, once it is shown.
            QMenu* open = nullptr;
            QTRY_VERIFY((open = qobject_cast<QMenu*>(QApplication::activePopupWidget())) &&
                        open != previous && open->isVisible() && open->activeAction());
            pressLetter(open, letter);
            previous = open;
        }
        QTRY_COMPARE(triggered.count(), 1);
        // Nothing else ran, and the command closed the menus.
        for (QSignalSpy* spy : others) {
            QCOMPARE(spy->count(), 0);
            delete spy;
        }
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

    // "Zuletzt geöffnet" numbers its entries: the number is the letter, an
    // "&" in a file's name is shown, no letter.
    void recentFilesAnswerToTheirNumbers() {
        ShownProgram s;
        QTemporaryDir dir;
        const QString older = dir.filePath(QStringLiteral("Bauch & Beine.wlm"));
        QVERIFY(s.w.savefile(older));
        QVERIFY(s.w.savefile(dir.filePath(QStringLiteral("neu.wlm"))));
        s.ui.GrossEd->lineEdit()->setFocus();
        pressLetter(focused(), QLatin1Char('D'), Qt::AltModifier);
        QTRY_VERIFY(s.ui.Datei1->isVisible());
        pressLetter(s.ui.Datei1, QLatin1Char('Z'));
        auto* recent = child<QMenu>(&s.w, "Zuletzt1");
        QTRY_VERIFY(recent->isVisible());
        // Newest first, after the files of the tests before.
        QVERIFY(recent->actions().size() >= 2);
        QAction* second = recent->actions().at(1);
        QCOMPARE(second->data().toString(), QFileInfo(older).absoluteFilePath());
        QCOMPARE(welmora::menus::withoutMarks(second->text()),
                 QStringLiteral("2 Bauch & Beine.wlm  (%1)")
                     .arg(QDir::toNativeSeparators(QFileInfo(older).absolutePath())));
        // Chosen by its number, and nothing opened.
        QObject::disconnect(second, &QAction::triggered, nullptr, nullptr);
        QSignalSpy chosen(second, &QAction::triggered);
        pressLetter(recent, QLatin1Char('2'));
        QTRY_COMPARE(chosen.count(), 1);
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

    // Alt+letter opens that menu of the bar with its first entry active,
    // wherever the focus is.
    void altLetterOpensItsMenu_data() {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QByteArray>("focus");
        QTest::addColumn<QChar>("letter");
        QTest::addColumn<QByteArray>("menu");
        QTest::addColumn<QByteArray>("active");
        QTest::newRow("Alt+D from a field")
            << QByteArray("Deutsch1") << QByteArray("GrossEd") << QChar(u'D')
            << QByteArray("Datei1") << QByteArray("Neu1");
        QTest::newRow("Alt+D from the tool bar")
            << QByteArray("Deutsch1") << QByteArray("BitBtn2") << QChar(u'D')
            << QByteArray("Datei1") << QByteArray("Neu1");
        QTest::newRow("Alt+A from a field")
            << QByteArray("Deutsch1") << QByteArray("GrossEd") << QChar(u'A')
            << QByteArray("Ansicht1") << QByteArray("Sprache1");
        QTest::newRow("Alt+F in English")
            << QByteArray("English1") << QByteArray("GrossEd") << QChar(u'F')
            << QByteArray("Datei1") << QByteArray("Neu1");
        QTest::newRow("Alt+V in English")
            << QByteArray("English1") << QByteArray("BitBtn5") << QChar(u'V')
            << QByteArray("Ansicht1") << QByteArray("Sprache1");
    }
    void altLetterOpensItsMenu() {
        QFETCH(QByteArray, language);
        QFETCH(QByteArray, focus);
        QFETCH(QChar, letter);
        QFETCH(QByteArray, menu);
        QFETCH(QByteArray, active);
        ShownProgram s;
        LanguageScope scope(s.w, language.constData());
        QVERIFY(scope.shown);
        QWidget* start = keyTarget(s.w, focus);
        start->setFocus();
        QCOMPARE(focused(), start);
        pressLetter(start, letter, Qt::AltModifier);
        auto* opened = child<QMenu>(&s.w, menu.constData());
        QTRY_VERIFY(opened->isVisible());
        QCOMPARE(openMenu(s.ui.MainMenu1), opened);
        QCOMPARE(activeEntry(opened), QString::fromLatin1(active));
        // Escape twice: the menu closes, then the bar gives the keyboard back.
        QTest::keyClick(opened, Qt::Key_Escape);
        QTRY_VERIFY(!opened->isVisible());
        QTest::keyClick(focused(), Qt::Key_Escape);
        QTRY_COMPARE(focused(), start);
    }

    // F10 opens the first menu, Datei, with its first entry active.
    void f10OpensTheFirstMenu_data() {
        QTest::addColumn<QByteArray>("focus");
        QTest::addColumn<int>("tab");
        QTest::newRow("field") << QByteArray("GrossEd") << 0;
        QTest::newRow("tool bar") << QByteArray("BitBtn1") << 0;
        QTest::newRow("plan list") << QByteArray("ListView1") << 3;
        QTest::newRow("tab bar") << QByteArray("PageControl1") << 2;
    }
    void f10OpensTheFirstMenu() {
        QFETCH(QByteArray, focus);
        QFETCH(int, tab);
        ShownProgram s;
        s.ui.PageControl1->setCurrentIndex(tab);
        QWidget* start = keyTarget(s.w, focus);
        start->setFocus();
        QCOMPARE(focused(), start);
        QTest::keyClick(start, Qt::Key_F10);
        QTRY_VERIFY(s.ui.Datei1->isVisible());
        QCOMPARE(s.ui.Datei1->activeAction()->objectName(), QStringLiteral("Neu1"));
        // Escape closes it; the tab shown stays. The keyboard stays in the
        // bar, on Datei, which is drawn as chosen (not as the bar at rest); a
        // second Escape gives the keyboard back.
        QTest::keyClick(s.ui.Datei1, Qt::Key_Escape);
        QTRY_VERIFY(!s.ui.Datei1->isVisible());
        QCOMPARE(s.ui.PageControl1->currentIndex(), tab);
        QTRY_COMPARE(focused(), static_cast<QWidget*>(s.ui.MainMenu1));
        const QImage inBar = s.ui.MainMenu1->grab().toImage();
        QTest::keyClick(s.ui.MainMenu1, Qt::Key_Escape);
        QTRY_COMPARE(focused(), start);
        QVERIFY(inBar != s.ui.MainMenu1->grab().toImage());
    }

    // Alt alone gives the bar the keyboard; the arrow keys (or a letter) then
    // open its menus, each with an entry active.
    void altThenArrowKeys_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QByteArray>("menu");
        QTest::addColumn<QByteArray>("active");
        QTest::newRow("Down") << QList<int>{Qt::Key_Down} << QByteArray("Datei1")
                              << QByteArray("Neu1");
        QTest::newRow("Right, Down") << QList<int>{Qt::Key_Right, Qt::Key_Down}
                                     << QByteArray("Bearbeiten1") << QByteArray("Rueckgaengig1");
        QTest::newRow("Down, Right") << QList<int>{Qt::Key_Down, Qt::Key_Right}
                                     << QByteArray("Bearbeiten1") << QByteArray("Rueckgaengig1");
        QTest::newRow("Down, Right, Right")
            << QList<int>{Qt::Key_Down, Qt::Key_Right, Qt::Key_Right} << QByteArray("Ansicht1")
            << QByteArray("Sprache1");
        QTest::newRow("Down, Right, Left") << QList<int>{Qt::Key_Down, Qt::Key_Right, Qt::Key_Left}
                                           << QByteArray("Datei1") << QByteArray("Neu1");
        QTest::newRow("letter B") << QList<int>{Qt::Key_B} << QByteArray("Bearbeiten1")
                                  << QByteArray("Rueckgaengig1");
    }
    void altThenArrowKeys() {
        QFETCH(QList<int>, keys);
        QFETCH(QByteArray, menu);
        QFETCH(QByteArray, active);
        EveryEntryShown s;
        QWidget* start = s.ui.GrossEd->lineEdit();
        start->setFocus();
        QTest::keyPress(start, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(start, Qt::Key_Alt, Qt::NoModifier);
        QTRY_COMPARE(focused(), static_cast<QWidget*>(s.ui.MainMenu1));
        for (int key : keys) {
            QWidget* target =
                QApplication::activePopupWidget() ? QApplication::activePopupWidget() : focused();
            if (key >= Qt::Key_A && key <= Qt::Key_Z)
                pressLetter(target, QChar(key));
            else
                QTest::keyClick(target, Qt::Key(key));
        }
        auto* opened = child<QMenu>(&s.w, menu.constData());
        QTRY_VERIFY(opened->isVisible());
        QCOMPARE(openMenu(s.ui.MainMenu1), opened);
        QCOMPARE(activeEntry(opened), QString::fromLatin1(active));
        closeMenus();
    }

    // Ctrl+Tab and Ctrl+Shift+Tab go to the next and the previous tab, round
    // the end, from the tool bar's buttons and from the tabs' controls.
    void ctrlTabSwitchesTabs_data() {
        QTest::addColumn<QByteArray>("focus");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("to");
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        QTest::newRow("BitBtn1, next")
            << QByteArray("BitBtn1") << 0 << int(Qt::Key_Tab) << ctrl << 1 << 1;
        QTest::newRow("BitBtn2, next twice")
            << QByteArray("BitBtn2") << 1 << int(Qt::Key_Tab) << ctrl << 2 << 3;
        QTest::newRow("BitBtn5, next round the end")
            << QByteArray("BitBtn5") << 3 << int(Qt::Key_Tab) << ctrl << 1 << 0;
        QTest::newRow("BitBtn1, previous round the start")
            << QByteArray("BitBtn1") << 0 << int(Qt::Key_Tab) << ctrlShift << 1 << 3;
        QTest::newRow("BitBtn5, previous as Backtab")
            << QByteArray("BitBtn5") << 2 << int(Qt::Key_Backtab) << ctrlShift << 1 << 1;
        QTest::newRow("field, next")
            << QByteArray("GrossEd") << 0 << int(Qt::Key_Tab) << ctrl << 1 << 1;
        QTest::newRow("field, previous")
            << QByteArray("KalorienEd") << 1 << int(Qt::Key_Tab) << ctrlShift << 1 << 0;
        QTest::newRow("field, previous as Backtab")
            << QByteArray("AnzTag2Ed") << 2 << int(Qt::Key_Backtab) << ctrlShift << 1 << 1;
        QTest::newRow("plan list, next round the end")
            << QByteArray("ListView1") << 3 << int(Qt::Key_Tab) << ctrl << 1 << 0;
    }
    void ctrlTabSwitchesTabs() {
        QFETCH(QByteArray, focus);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, presses);
        QFETCH(int, to);
        ShownProgram s;
        s.ui.PageControl1->setCurrentIndex(from);
        QWidget* start = keyTarget(s.w, focus);
        start->setFocus();
        QCOMPARE(focused(), start);
        for (int i = 0; i < presses; ++i)
            QTest::keyClick(focused(), Qt::Key(key), modifiers);
        QCOMPARE(s.ui.PageControl1->currentIndex(), to);
        // A button keeps the focus; from a tab it went into the tab shown.
        QWidget* page = s.ui.PageControl1->widget(to);
        if (qobject_cast<QPushButton*>(start))
            QCOMPARE(focused(), start);
        else
            QVERIFY(focused() == page || page->isAncestorOf(focused()));
    }
};

WELMORA_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"

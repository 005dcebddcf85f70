// The handbook: "Hilfe" in the menu bar, F1 at the place the user is on, in
// German and in English, the search with its next hit, the contents, and the
// first start's offer of the first steps, which comes once.
#include "app/Language.h"
#include "app/help/HandbookPlaces.h"
#include "app/help/HandbookWindow.h"
#include "files/ProjectFile.h"
#include "support/ProgramFixture.h"
#include "support/TestMain.h"
#include "widgets/MenuText.h"

#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>

#include <tuple>

using welmora::HandbookWindow;
using welmora::Language;
using welmora::TMainForm;
using welmora::test::ShownProgram;

namespace {

template <typename T> T* child(const QObject* root, const char* name) {
    T* found = root->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

HandbookWindow* handbookOf(const TMainForm& w) {
    return w.findChild<HandbookWindow*>(QStringLiteral("HandbuchForm"));
}

QTextBrowser* textOf(const HandbookWindow* h) {
    return child<QTextBrowser>(h, "HandbuchText");
}

// The text of the paragraph or heading an anchor stands in.
QString blockAt(const HandbookWindow* h, const QString& anchor) {
    const int at = h->anchorPosition(anchor);
    return at < 0 ? QString() : textOf(h)->document()->findBlock(at).text();
}

// The anchor of the chapter (a top-level entry of the contents) after the
// one of `anchor`; empty for the last chapter.
QString chapterAfter(const HandbookWindow* h, const QString& anchor) {
    auto* contents = child<QTreeWidget>(h, "HandbuchInhalt");
    for (int i = 0; i + 1 < contents->topLevelItemCount(); ++i)
        if (contents->topLevelItem(i)->data(0, Qt::UserRole).toString() == anchor)
            return contents->topLevelItem(i + 1)->data(0, Qt::UserRole).toString();
    return {};
}

QString settingsFile() {
    return welmora::files::programDataDirectory(false, QString()) +
           QString::fromLatin1(welmora::files::kSettingsFileName);
}

QString accessibleName(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

// F1 where the keyboard focus is, as a user presses it.
void pressF1() {
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClick(target, Qt::Key_F1);
}

} // namespace

class TestHandbook : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        welmora::applyLanguage(Language::German);
    }

    // On each tab, F1 opens the handbook at the section of that tab, whose
    // heading names the tab as its caption does, in either language: from
    // the tab bar, and from the tool bar, where the window starts with the
    // focus.
    void f1OnATabOpensItsSection_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("fromToolbar");
        QTest::addColumn<QString>("anchor");
        const char* anchors[] = {"bmi", "energie", "tagebuch", "diaetplan"};
        for (bool english : {false, true})
            for (int tab = 0; tab < 4; ++tab)
                for (bool toolbar : {false, true})
                    QTest::addRow("%s tab %d%s", english ? "en" : "de", tab,
                                  toolbar ? " tool bar" : "")
                        << english << tab << toolbar << QString::fromLatin1(anchors[tab]);
    }
    void f1OnATabOpensItsSection() {
        QFETCH(bool, english);
        QFETCH(int, tab);
        QFETCH(bool, fromToolbar);
        QFETCH(QString, anchor);
        welmora::applyLanguage(english ? Language::English : Language::German);
        ShownProgram s;
        QTabWidget* tabs = s.ui.PageControl1;
        tabs->setCurrentIndex(tab);
        QWidget* focus = fromToolbar ? static_cast<QWidget*>(s.ui.BitBtn1) : tabs->tabBar();
        focus->setFocus();
        QTRY_VERIFY(focus->hasFocus());
        pressF1();
        HandbookWindow* h = handbookOf(s.w);
        QVERIFY(h);
        QTRY_VERIFY(h->isVisible());
        QCOMPARE(h->shownAnchor(), anchor);
        QCOMPARE(textOf(h)->textCursor().position(), h->anchorPosition(anchor));
        QVERIFY2(blockAt(h, anchor).contains(tabs->tabText(tab)), qPrintable(blockAt(h, anchor)));
        // The contents show the same section.
        auto* contents = child<QTreeWidget>(h, "HandbuchInhalt");
        QVERIFY(contents->currentItem());
        QCOMPARE(contents->currentItem()->data(0, Qt::UserRole).toString(), anchor);
    }

    // F1 in a field opens its paragraph, which lies in the section of the
    // field's tab; a field's inner line edit counts as the field.
    void f1OnAFieldOpensItsParagraph_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("anchor");
        const char* rows[][2] = {{"GrossEd", "bmi-eingabe"},        {"BMIEd", "bmi-wert"},
                                 {"GrundEd", "energie-grundumsatz"}, {"ZufuhrEd", "diaet"},
                                 {"ModellCombo", "modelle"},         {"GewichtZielEd", "zielgewicht"},
                                 {"GewEd", "tagebuch-eintragen"},    {"TrendCheck", "trend"},
                                 {"ShowKaloCheck", "tagebuch-anzeige"}, {"BitBtn7", "csv"}};
        for (bool english : {false, true})
            for (const auto& row : rows)
                QTest::addRow("%s %s", english ? "en" : "de", row[0])
                    << english << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
    }
    void f1OnAFieldOpensItsParagraph() {
        QFETCH(bool, english);
        QFETCH(QString, field);
        QFETCH(QString, anchor);
        welmora::applyLanguage(english ? Language::English : Language::German);
        ShownProgram s;
        QWidget* control = s.w.findChild<QWidget*>(field);
        QVERIFY(control);
        QTabWidget* tabs = s.ui.PageControl1;
        int tab = -1;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(control))
                tab = i;
        QVERIFY(tab >= 0);
        tabs->setCurrentIndex(tab);
        control->setFocus();
        QTRY_VERIFY(control == QApplication::focusWidget() ||
                    control->isAncestorOf(QApplication::focusWidget()));
        pressF1();
        HandbookWindow* h = handbookOf(s.w);
        QVERIFY(h);
        QTRY_VERIFY(h->isVisible());
        QCOMPARE(h->shownAnchor(), anchor);
        QCOMPARE(textOf(h)->textCursor().position(), h->anchorPosition(anchor));
        // Inside the section of its tab.
        const QString section = welmora::help::tabAnchor(tab);
        const QString next = chapterAfter(h, section);
        QVERIFY(!next.isEmpty());
        QVERIFY(h->anchorPosition(section) < h->anchorPosition(anchor));
        QVERIFY(h->anchorPosition(anchor) < h->anchorPosition(next));
    }

    // Both languages have every place the program opens, and the same places
    // in the same order: the English text follows the German one.
    void bothLanguagesHaveTheSamePlaces() {
        ShownProgram s;
        auto read = [&s] {
            HandbookWindow h(&s.w);
            QStringList blocks;
            for (const QString& place : welmora::help::allPlaces())
                blocks << blockAt(&h, place);
            return std::tuple{h.anchors(), blocks, textOf(&h)->toPlainText()};
        };
        const auto [germanPlaces, germanBlocks, germanText] = read();
        welmora::applyLanguage(Language::English);
        const auto [englishPlaces, englishBlocks, englishText] = read();
        QCOMPARE(englishPlaces, germanPlaces);
        QVERIFY(germanText != englishText);
        const QStringList places = welmora::help::allPlaces();
        for (int i = 0; i < places.size(); ++i) {
            QVERIFY2(germanPlaces.contains(places[i]), qPrintable(places[i]));
            QVERIFY2(!germanBlocks[i].isEmpty(), qPrintable(places[i]));
            QVERIFY2(!englishBlocks[i].isEmpty(), qPrintable(places[i]));
            QVERIFY2(germanBlocks[i] != englishBlocks[i] || places[i] == QLatin1String("bmi"),
                     qPrintable(places[i]));
        }
    }

    // An open handbook switches to the other language at the same place.
    void theOpenHandbookFollowsTheLanguage() {
        ShownProgram s;
        s.ui.PageControl1->setCurrentIndex(2);
        s.ui.PageControl1->tabBar()->setFocus();
        pressF1();
        HandbookWindow* h = handbookOf(s.w);
        QVERIFY(h);
        QCOMPARE(h->windowTitle(), QStringLiteral("Welmora – Handbuch"));
        const QString german = blockAt(h, QStringLiteral("tagebuch"));
        QVERIFY(german.contains(QStringLiteral("Ihre Gewichtskurve")));
        welmora::applyLanguage(Language::English);
        QTRY_COMPARE(h->windowTitle(), QStringLiteral("Welmora – Handbook"));
        QCOMPARE(h->shownAnchor(), QStringLiteral("tagebuch"));
        QVERIFY(blockAt(h, QStringLiteral("tagebuch")).contains(QStringLiteral("Your weight curve")));
        QCOMPARE(textOf(h)->textCursor().position(), h->anchorPosition(QStringLiteral("tagebuch")));
    }

    // Typing a word finds every place it stands (case does not matter),
    // marks them, and Return, F3 and Shift+F3 go from hit to hit.
    void searchFindsAWordAndGoesToTheNextHit_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("word");
        QTest::newRow("de") << false << QStringLiteral("tagebuch");
        QTest::newRow("en") << true << QStringLiteral("diary");
    }
    void searchFindsAWordAndGoesToTheNextHit() {
        QFETCH(bool, english);
        QFETCH(QString, word);
        welmora::applyLanguage(english ? Language::English : Language::German);
        ShownProgram s;
        s.ui.PageControl1->tabBar()->setFocus();
        pressF1();
        HandbookWindow* h = handbookOf(s.w);
        QVERIFY(h);
        QTRY_VERIFY(h->isActiveWindow());
        QTextBrowser* text = textOf(h);
        const int expected = int(text->toPlainText().count(word, Qt::CaseInsensitive));
        QVERIFY(expected > 2);

        auto* field = child<QLineEdit>(h, "HandbuchSuche");
        QTest::keyClick(h, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClicks(field, word);
        QCOMPARE(h->hitCount(), expected);
        QCOMPARE(text->extraSelections().size(), expected);
        auto selected = [text] { return text->textCursor().selectedText(); };
        auto at = [text] { return text->textCursor().selectionStart(); };
        QCOMPARE(selected().toLower(), word);
        const int first = h->currentHit();
        const int firstAt = at();
        auto* count = child<QLabel>(h, "HandbuchTreffer");
        QVERIFY(count->text().contains(QString::number(first + 1)));
        QVERIFY(count->text().contains(QString::number(expected)));

        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(h->currentHit(), (first + 1) % expected);
        QCOMPARE(selected().toLower(), word);
        const int secondAt = at();
        QVERIFY(secondAt != firstAt);
        QVERIFY(secondAt > firstAt || h->currentHit() == 0);

        QTest::keyClick(field, Qt::Key_F3);
        QCOMPARE(h->currentHit(), (first + 2) % expected);
        QTest::keyClick(field, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(h->currentHit(), (first + 1) % expected);
        QCOMPARE(at(), secondAt);
        // Round at the end.
        for (int i = 0; i < expected; ++i)
            QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(h->currentHit(), (first + 1) % expected);

        // A word the text lacks: no hit, and the window says so.
        field->clear();
        QTest::keyClicks(field, QStringLiteral("qqxyz"));
        QCOMPARE(h->hitCount(), 0);
        QVERIFY(!count->text().isEmpty());
        QVERIFY(text->extraSelections().isEmpty());
        QVERIFY(!h->findNext());
    }

    // A chapter chosen in the contents comes to the top of the text.
    void theContentsGoToTheirChapter() {
        ShownProgram s;
        s.ui.PageControl1->tabBar()->setFocus();
        pressF1();
        HandbookWindow* h = handbookOf(s.w);
        QVERIFY(h);
        auto* contents = child<QTreeWidget>(h, "HandbuchInhalt");
        QTreeWidgetItem* import = nullptr;
        for (int i = 0; i < contents->topLevelItemCount(); ++i)
            if (contents->topLevelItem(i)->data(0, Qt::UserRole).toString() == QLatin1String("import"))
                import = contents->topLevelItem(i);
        QVERIFY(import);
        contents->setFocus();
        contents->setCurrentItem(import);
        QCOMPARE(h->shownAnchor(), QStringLiteral("import"));
        QCOMPARE(textOf(h)->textCursor().position(), h->anchorPosition(QStringLiteral("import")));
        QCOMPARE(import->text(0), blockAt(h, QStringLiteral("import")).simplified());
    }

    // "Hilfe" stands in the menu bar before "Über das Programm...", which
    // stays an entry of the bar itself, the last one.
    void theHelpMenu_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("de") << false
                            << QStringList{"&Hilfe", "&Handbuch", "&Erste Schritte"};
        QTest::newRow("en") << true
                            << QStringList{"&Help", "&Handbook", "&Getting started"};
    }
    void theHelpMenu() {
        QFETCH(bool, english);
        QFETCH(QStringList, captions);
        welmora::applyLanguage(english ? Language::English : Language::German);
        ShownProgram s;
        auto* menu = child<QMenu>(&s.w, "Hilfe1");
        auto* handbook = child<QAction>(&s.w, "Handbuch1");
        auto* firstSteps = child<QAction>(&s.w, "ErsteSchritte1");
        QCOMPARE(menu->title(), captions[0]);
        QCOMPARE(handbook->text(), captions[1]);
        QCOMPARE(firstSteps->text(), captions[2]);
        QCOMPARE(menu->actions(), (QList<QAction*>{handbook, firstSteps}));
        QCOMPARE(handbook->shortcut(), QKeySequence(Qt::Key_F1));
        const QList<QAction*> bar = s.ui.MainMenu1->actions();
        QCOMPARE(bar.last(), s.ui.berdasProgramm1);
        QVERIFY(!s.ui.berdasProgramm1->menu());
        QCOMPARE(bar.at(bar.size() - 2), menu->menuAction());
        QCOMPARE(bar.at(bar.size() - 3), child<QMenu>(&s.w, "Ansicht1")->menuAction());

        // "Erste Schritte" opens the handbook at its first chapter.
        firstSteps->trigger();
        HandbookWindow* h = handbookOf(s.w);
        QVERIFY(h);
        QTRY_VERIFY(h->isVisible());
        QCOMPARE(h->shownAnchor(), QString::fromLatin1(welmora::help::kFirstSteps));
        QCOMPARE(blockAt(h, h->shownAnchor()), welmora::menus::withoutMarks(captions[2]));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The first start ever offers the first steps in the status bar, not in
    // a box; opening them puts the offer away; a start after the first end
    // offers nothing.
    void theFirstStartOffersTheFirstStepsOnce() {
        QFile::remove(settingsFile());
        {
            ShownProgram first;
            QWidget* offer = first.w.statusBar()->findChild<QWidget*>(QStringLiteral("ErsteSchritteHinweis"));
            QVERIFY(offer);
            QVERIFY(offer->isVisible());
            QVERIFY(!QApplication::activeModalWidget());
            auto* open = child<QPushButton>(offer, "ErsteSchritteBtn");
            QVERIFY(open->focusPolicy() & Qt::TabFocus);
            QTest::mouseClick(open, Qt::LeftButton);
            HandbookWindow* h = handbookOf(first.w);
            QVERIFY(h);
            QTRY_VERIFY(h->isVisible());
            QCOMPARE(h->shownAnchor(), QString::fromLatin1(welmora::help::kFirstSteps));
            QTRY_VERIFY(!first.w.statusBar()->findChild<QWidget*>(QStringLiteral("ErsteSchritteHinweis")));
            first.w.close();
        }
        QVERIFY(QFile::exists(settingsFile()));
        ShownProgram second;
        QVERIFY(!second.w.findChild<QWidget*>(QStringLiteral("ErsteSchritteHinweis")));
    }

    // The offer can be put away without opening anything; a start that
    // ended without leaving its state (a crash) offers again.
    void theOfferCanBePutAway() {
        QFile::remove(settingsFile());
        ShownProgram s;
        QWidget* offer = s.w.findChild<QWidget*>(QStringLiteral("ErsteSchritteHinweis"));
        QVERIFY(offer);
        auto* close = child<QToolButton>(offer, "ErsteSchritteSchliessen");
        QVERIFY(!accessibleName(close).isEmpty());
        QTest::mouseClick(close, Qt::LeftButton);
        QTRY_VERIFY(!s.w.findChild<QWidget*>(QStringLiteral("ErsteSchritteHinweis")));
        QVERIFY(!handbookOf(s.w));
    }

    // The handbook's parts have names a screen reader reads, in the
    // language shown.
    void theHandbookIsNamedForScreenReaders_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("de") << false
                            << QStringList{"Inhalt", "Im Handbuch suchen", "Handbuchtext"};
        QTest::newRow("en") << true
                            << QStringList{"Contents", "Search the handbook", "Handbook text"};
    }
    void theHandbookIsNamedForScreenReaders() {
        QFETCH(bool, english);
        QFETCH(QStringList, names);
        welmora::applyLanguage(english ? Language::English : Language::German);
        ShownProgram s;
        s.ui.PageControl1->tabBar()->setFocus();
        pressF1();
        HandbookWindow* h = handbookOf(s.w);
        QVERIFY(h);
        const char* parts[] = {"HandbuchInhalt", "HandbuchSuche", "HandbuchText"};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(accessibleName(child<QWidget>(h, parts[i])), names[i]);
        // Each part is reached with the keyboard.
        for (const char* part : parts)
            QVERIFY(child<QWidget>(h, part)->focusPolicy() & Qt::TabFocus);
    }
};

WELMORA_TEST_MAIN(TestHandbook)
#include "tst_handbook.moc"

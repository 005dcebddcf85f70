// The window's controls as a screen reader finds them: every control that
// takes the focus has a name, in the main window and in the dialogs; every
// menu entry is read by its caption and tells its keys; the Tab key reaches
// the charts, and a focused chart shows it.
#include "dialogs/AboutBox.h"
#include "dialogs/ImportForm.h"
#include "dialogs/WasBerechnenForm.h"
#include "dialogs/WerteListenForm.h"
#include "dialogs/ZielForm.h"
#include "diary/DiaryGrid.h"
#include "files/CsvImport.h"
#include "support/ModalHelper.h"
#include "support/ProgramFixture.h"
#include "support/ScreenReader.h"
#include "support/TestMain.h"
#include "widgets/MenuText.h"
#include "widgets/PaintBox.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabWidget>

using welmora::PaintBox;
using welmora::diary::DiaryGrid;
using welmora::test::accessible;
using welmora::test::child;
using welmora::test::description;
using welmora::test::nameOf;
using welmora::test::press;
using welmora::test::showTab;
using welmora::test::ShownProgram;

namespace {

// A menu entry (a command, or the entry of a submenu) as the menu or menu bar
// that holds it presents it.
QAccessibleInterface* menuEntry(QAction* action) {
    for (QObject* holder : action->associatedObjects()) {
        if (!qobject_cast<QMenu*>(holder) && !qobject_cast<QMenuBar*>(holder))
            continue;
        QAccessibleInterface* menu = accessible(holder);
        for (int i = 0; i < menu->childCount(); ++i)
            if (QAccessibleInterface* entry = menu->child(i); entry && entry->object() == action)
                return entry;
    }
    return nullptr;
}

// Where a node sits, for the messages: its object names from the root down.
QString pathOf(QAccessibleInterface* iface, const QString& parent) {
    QObject* o = iface->object();
    const QString name =
        o ? (o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                       : o->objectName())
          : QStringLiteral("(item)");
    return parent.isEmpty() ? name : parent + QLatin1Char('/') + name;
}

// What a walk through the tree below a window found: the controls that take
// the focus and have no name (or one with a mnemonic's ampersand), how many
// take the focus, and the charts.
struct Walk {
    QStringList problems;
    int focusable = 0;
    QList<QAccessibleInterface*> charts;
};

void walk(QAccessibleInterface* iface, const QString& path, Walk& found, int depth = 0) {
    if (depth > 60)
        qFatal("the accessibility tree is deeper than any window of the program");
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* c = iface->child(i);
        if (!c)
            continue;
        const QString here = pathOf(c, path);
        // Controls are widgets; the cells of a list are read by their text.
        QObject* o = c->object();
        const QString name = c->text(QAccessible::Name);
        if (o && o->isWidgetType() && c->state().focusable) {
            ++found.focusable;
            if (name.trimmed().isEmpty())
                found.problems
                    << QStringLiteral("%1 (role %2) has no name").arg(here).arg(int(c->role()));
        }
        // A name is read as it is: no ampersand of an underlined letter.
        if (name.contains(QRegularExpression(QStringLiteral("&\\w"))))
            found.problems << QStringLiteral("%1 is named '%2'").arg(here, name);
        if (c->role() == QAccessible::Chart)
            found.charts << c;
        walk(c, here, found, depth + 1);
    }
}

} // namespace

class TestAccessibleControls : public QObject {
    Q_OBJECT
private slots:
    // Every control the focus reaches on each tab has a name; the tab bar and
    // the plan list are named, the charts are charts with names.
    void everyFocusableControlHasAName() {
        ShownProgram s;
        auto* tabs = s.ui.PageControl1;
        QStringList chartNames;
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            Walk found;
            walk(accessible(&s.w), QStringLiteral("MainForm"), found);
            QVERIFY2(found.problems.isEmpty(),
                     qPrintable(QStringLiteral("tab %1: ").arg(tab) +
                                found.problems.join(QStringLiteral("; "))));
            QVERIFY(found.focusable > 40);
            for (QAccessibleInterface* c : found.charts)
                if (!chartNames.contains(c->text(QAccessible::Name)))
                    chartNames << c->text(QAccessible::Name);
        }
        chartNames.sort();
        QCOMPARE(chartNames,
                 (QStringList{"BMI-Diagramm", "Gewichtsverlauf der Diät", "Tagebuch-Diagramm"}));
        // The tabs are named; their bar reads the tab shown.
        QCOMPARE(nameOf(tabs), QStringLiteral("Registerkarten"));
        QCOMPARE(accessible(tabs->tabBar())->role(), QAccessible::PageTabList);
        QCOMPARE(nameOf(tabs->tabBar()), tabs->tabText(tabs->currentIndex()));
        QCOMPARE(nameOf(s.ui.ListView1), QStringLiteral("Diätplan"));
        for (PaintBox* box : {s.ui.PaintBox1, s.ui.PaintBox2, s.ui.PaintBox3}) {
            QCOMPARE(accessible(box)->role(), QAccessible::Chart);
            QVERIFY(accessible(box)->state().focusable);
            QVERIFY2(!description(box).isEmpty(), qPrintable(box->objectName()));
        }
    }

    // A menu entry is read by its caption without the letter's mark and tells
    // its accelerator (what Qt hands on as the entry's key binding): Alt and
    // its letter, or the key of its own an entry has.
    void menuEntriesTellTheirKeys_data() {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("accelerator");
        const QByteArray de("Deutsch1"), en("English1");
        QTest::newRow("Datei") << de << QByteArray("Datei1") << "Datei" << "Alt+D";
        QTest::newRow("Bearbeiten") << de << QByteArray("Bearbeiten1") << "Bearbeiten" << "Alt+B";
        QTest::newRow("Ansicht") << de << QByteArray("Ansicht1") << "Ansicht" << "Alt+A";
        QTest::newRow("Über das Programm")
            << de << QByteArray("berdasProgramm1") << "Über das Programm..." << "Alt+P";
        QTest::newRow("Zuletzt geöffnet")
            << de << QByteArray("Zuletzt1") << "Zuletzt geöffnet" << "Alt+Z";
        QTest::newRow("Export") << de << QByteArray("ExportalsCSVDatei1")
                                << "Export als CSV Datei..." << "Alt+E";
        QTest::newRow("Werte importieren")
            << de << QByteArray("Import1") << "Werte importieren..." << "Alt+I";
        QTest::newRow("Drucker einrichten")
            << de << QByteArray("Druckereinrichten1") << "Drucker einrichten..." << "Alt+R";
        QTest::newRow("Sprache") << de << QByteArray("Sprache1") << "Sprache" << "Alt+S";
        QTest::newRow("English") << de << QByteArray("English1") << "English" << "Alt+E";
        QTest::newRow("Öffnen, its own key")
            << de << QByteArray("ffnen1") << "Öffnen..." << "Ctrl+O";
        QTest::newRow("File") << en << QByteArray("Datei1") << "File" << "Alt+F";
        QTest::newRow("Edit") << en << QByteArray("Bearbeiten1") << "Edit" << "Alt+E";
        QTest::newRow("View") << en << QByteArray("Ansicht1") << "View" << "Alt+V";
        QTest::newRow("Printer setup")
            << en << QByteArray("Druckereinrichten1") << "Printer setup..." << "Alt+T";
        QTest::newRow("Language") << en << QByteArray("Sprache1") << "Language" << "Alt+L";
    }
    void menuEntriesTellTheirKeys() {
        QFETCH(QByteArray, language);
        QFETCH(QByteArray, entry);
        QFETCH(QString, name);
        QFETCH(QString, accelerator);
        ShownProgram s;
        const bool english = language == "English1";
        child<QAction>(&s.w, language.constData())->trigger();
        QTRY_COMPARE(welmora::menus::withoutMarks(s.ui.Datei1->title()),
                     english ? QStringLiteral("File") : QStringLiteral("Datei"));
        QObject* named = child<QObject>(&s.w, entry.constData());
        auto* menu = qobject_cast<QMenu*>(named);
        QAction* action = menu ? menu->menuAction() : qobject_cast<QAction*>(named);
        QVERIFY(action);
        QAccessibleInterface* item = menuEntry(action);
        QVERIFY2(item, entry.constData());
        QCOMPARE(item->role(), QAccessible::MenuItem);
        QCOMPARE(item->text(QAccessible::Name), name);
        // Qt writes the letter as the caption has it ("Alt+i"): the keys are
        // compared, not their writing.
        const QString told = item->text(QAccessible::Accelerator);
        QVERIFY2(!told.isEmpty() && QKeySequence(told) == QKeySequence(accelerator),
                 qPrintable(told));
        if (english) {
            child<QAction>(&s.w, "Deutsch1")->trigger();
            QTRY_COMPARE(welmora::menus::withoutMarks(s.ui.Datei1->title()),
                         QStringLiteral("Datei"));
        }
    }

    // The dialogs' controls too, each dialog shown as it is used.
    void dialogControlsHaveNames() {
        ShownProgram s;
        const auto parsed = welmora::files::parseImportCsv(
            QByteArrayView("Datum;Gewicht;Kalorien\n01.06.2024;80,5;2100\n02.06.2024;80,1;\n"));
        QVERIFY(parsed.ok());
        DiaryGrid grid;
        welmora::TImportForm import(parsed.file, parsed.file->detected, grid,
                                    QStringLiteral("werte.csv"), &s.w);
        const QList<QWidget*> dialogs{s.program.zielForm, s.program.werteListenForm,
                                      s.program.aboutBox, s.program.wasBerechnenForm, &import};
        QStringList problems;
        for (QWidget* dialog : dialogs) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            Walk found;
            walk(accessible(dialog), dialog->objectName(), found);
            dialog->hide();
            // Every dialog has a button at least.
            QVERIFY2(found.focusable > 0, qPrintable(dialog->objectName()));
            problems << found.problems;
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    }

    // The Tab key reaches each chart after its tab's last control, and the
    // focused chart wears a frame in the highlight colour over its picture.
    void tabReachesTheChartsAndShowsTheFocus_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("chart");
        QTest::newRow("BMI") << 0 << "BMIEd"
                             << "PaintBox1";
        QTest::newRow("energy") << 1 << "DiaetBeginnCheck"
                                << "PaintBox2";
        QTest::newRow("diary") << 2 << "TrendCheck"
                               << "PaintBox3";
    }
    void tabReachesTheChartsAndShowsTheFocus() {
        QFETCH(int, tab);
        QFETCH(QString, before);
        QFETCH(QString, chart);
        ShownProgram s;
        showTab(s.w, tab);
        auto* box = child<PaintBox>(&s.w, qPrintable(chart));
        child<QWidget>(&s.w, qPrintable(before))->setFocus();
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), box);
        QVERIFY(accessible(box)->state().focused);

        const QColor highlight = box->palette().color(QPalette::Highlight);
        const QPoint edges[] = {{0, box->height() / 2},
                                {box->width() - 1, box->height() / 2},
                                {box->width() / 2, 0},
                                {box->width() / 2, box->height() - 1}};
        const QImage focused = box->grab().toImage();
        for (QPoint p : edges)
            QCOMPARE(focused.pixelColor(p), highlight);
        // The picture itself has no frame, and without the focus the screen
        // shows the picture alone.
        bool pictureHasFrame = true;
        for (QPoint p : edges)
            pictureHasFrame = pictureHasFrame && box->image().pixelColor(p) == highlight;
        QVERIFY(!pictureHasFrame);
        child<QWidget>(&s.w, qPrintable(before))->setFocus();
        QVERIFY(!box->hasFocus());
        const QImage unfocused = box->grab().toImage();
        for (QPoint p : edges)
            QCOMPARE(unfocused.pixelColor(p), box->image().pixelColor(p));
    }
};

WELMORA_TEST_MAIN(TestAccessibleControls)
#include "tst_accessiblecontrols.moc"

// The window itself, shown, through real key and mouse events: the Datei
// menu's items, captions and keys, the charts' sizes beside the status bar,
// the window's size and place over two starts, the tab order and the
// fields' names.
#include "support/DesktopFixture.h"
#include "support/TestMain.h"
#include "widgets/MenuText.h"
#include "widgets/PaintBox.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>

using welmora::PaintBox;
using namespace welmora::test;

class TestDesktopWindow : public QObject {
    Q_OBJECT

private slots:
    void init() { startAsTheFirstStart(); }

    void menuKeysAndCaptions_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("open") << "ffnen1"
                              << "Öffnen..." << QKeySequence(Qt::CTRL | Qt::Key_O);
        QTest::newRow("save") << "Speichern1"
                              << "Speichern" << QKeySequence(Qt::CTRL | Qt::Key_S);
        QTest::newRow("print") << "Drucken1"
                               << "Drucken" << QKeySequence(Qt::CTRL | Qt::Key_P);
        QTest::newRow("quit") << "Beenden1"
                              << "Beenden" << QKeySequence(Qt::CTRL | Qt::Key_Q);
        QTest::newRow("save as") << "Speichernunter1"
                                 << "Speichern unter..."
                                 << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    }
    void menuKeysAndCaptions() {
        QFETCH(QString, action);
        QFETCH(QString, caption);
        QFETCH(QKeySequence, keys);
        Shown s;
        auto* a = s.w.findChild<QAction*>(action);
        QVERIFY(a);
        QCOMPARE(welmora::menus::withoutMarks(a->text()), caption);
        QCOMPARE(a->shortcut(), keys);
        QVERIFY(find<QMenu>(&s.w, "Datei1")->actions().contains(a));
    }

    // The order of the Datei menu with the new items.
    void dateiMenuOrder() {
        Shown s;
        QStringList texts;
        for (QAction* a : find<QMenu>(&s.w, "Datei1")->actions())
            if (!a->isSeparator() && a->objectName() != QLatin1String("Import1"))
                texts << welmora::menus::withoutMarks(a->text());
        QCOMPARE(texts.mid(0, 5), (QStringList{"Neu", "Öffnen...", "Zuletzt geöffnet", "Speichern",
                                               "Speichern unter..."}));
    }

    // The status bar comes on top: at the designed size every chart still has
    // its designed size.
    void statusBarKeepsTheChartsSizes() {
        Shown s;
        QVERIFY(find<QStatusBar>(&s.w, "StatusBar1")->isVisible());
        for (const char* name : {"PaintBox1", "PaintBox2", "PaintBox3"}) {
            auto* chart = find<PaintBox>(&s.w, name);
            s.showTabOf(chart);
            QTRY_VERIFY(chart->isVisible());
            QVERIFY2(chart->width() >= chart->sizeHint().width() &&
                         chart->height() >= chart->sizeHint().height(),
                     name);
        }
    }

    // The first start has the designed size; the next start the size and
    // place of the last run.
    void windowSizeAndPlaceAreRemembered() {
        QSize designed;
        const QRect wanted(60, 50, 900, 700);
        {
            Shown first;
            designed = first.w.size();
            // Centred on the screen (give or take the frame).
            const QRect screen = first.w.screen()->availableGeometry();
            QVERIFY((first.w.geometry().center() - screen.center()).manhattanLength() <= 6);
            first.w.setGeometry(wanted);
            QTRY_COMPARE(first.w.geometry().size(), wanted.size());
            first.w.close();
        }
        QVERIFY(designed.width() >= 643 && designed.height() >= 488 + 2 * 10);
        Shown second;
        QCOMPARE(second.w.geometry().size(), wanted.size());
        QCOMPARE(second.w.geometry().topLeft(), wanted.topLeft());
        // A larger window gives the charts the room.
        auto* chart = find<PaintBox>(&second.w, "PaintBox1");
        QTRY_VERIFY(chart->width() > 800 && chart->height() > 450);
    }

    // Tab walks each tab in reading order of its groups.
    void tabOrderFollowsTheLayout_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("BMI") << 0 << QStringList{"GrossEd", "GewichtEd", "BMIEd"};
        QTest::newRow("energy") << 1 << QStringList{"MannCheck",  "FrauCheck",    "ZielBtn",
                                                    "Gewicht2Ed", "AlterEd",      "GrundEd",
                                                    "FettCheck",  "FettEd",
                                                    "Tat1Check",  "Tat2Check",    "Tat3Check",
                                                    "Tat4Check",  "Tat5Check",    "SportCheck",
                                                    "KalorienEd", "Kalorien2Ed",  "FixedKaloCheck",
                                                    "ZufuhrEd",   "KaloDefCheck", "KaloDefPro",
                                                    "TageEd",     "GewichtZielEd"};
        QTest::newRow("diary") << 2 << QStringList{"GewEd",           "DateTimePicker1",
                                                   "KaloEd",          "BitBtn3",
                                                   "BitBtn6",         "BitBtn4",
                                                   "DateTimePicker2", "AnzTag2Ed",
                                                   "ShowKaloCheck"};
        QTest::newRow("plan") << 3 << QStringList{"BitBtn7", "ListView1"};
    }
    void tabOrderFollowsTheLayout() {
        QFETCH(int, tab);
        QFETCH(QStringList, order);
        Shown s;
        s.tabs()->setCurrentIndex(tab);
        QWidget* page = s.tabs()->widget(tab);
        // A group of radio buttons is one stop, at its checked button; the
        // arrow keys choose within it.
        order.removeIf([&s](const QString& name) {
            auto* radio = s.w.findChild<QRadioButton*>(name);
            return radio && !radio->isChecked();
        });
        // From the tab bar into the page, then on until the focus leaves it.
        s.tabs()->tabBar()->setFocus();
        QStringList walked;
        for (int i = 0; i < 60; ++i) {
            press(Qt::Key_Tab);
            QWidget* f = QApplication::focusWidget();
            if (!page->isAncestorOf(f)) {
                if (!walked.isEmpty())
                    break;
                continue;
            }
            QWidget* named = f;
            while (named && (named->objectName().isEmpty() ||
                             named->objectName().startsWith(QLatin1String("qt_"))))
                named = named->parentWidget();
            if (named && order.contains(named->objectName()) &&
                !walked.contains(named->objectName()))
                walked << named->objectName();
        }
        QCOMPARE(walked, order);
    }

    void fieldsHaveTheirLabelsAsNames_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("name");
        const char* rows[][2] = {{"GrossEd", "Größe in m (z.B. 1,80 m):"},
                                 {"GewichtEd", "Gewicht in Kg:"},
                                 {"BMIEd", "Aktueller BMI:"},
                                 {"Gewicht2Ed", "Gewicht in Kg:"},
                                 {"AlterEd", "Alter:"},
                                 {"GrundEd", "Ihr Grundumsatz:"},
                                 {"FettEd", "Körperfett gemessen:"},
                                 {"KalorienEd", "Kalorienbedarf von:"},
                                 {"Kalorien2Ed", "Kalorienbedarf bis:"},
                                 {"ZufuhrEd", "Kalorienzufuhr von:"},
                                 {"KaloDefPro", "Kaloriendefizit in %:"},
                                 {"TageEd", "Anzahl der Tage:"},
                                 {"GewichtZielEd", "Gewicht nach der Diät in Kg:"},
                                 {"GewEd", "Gewicht in Kg:"},
                                 {"KaloEd", "Kalorien:"},
                                 {"AnzTag2Ed", "Anzahl der Tage:"},
                                 {"DateTimePicker1", "Datum:"},
                                 {"DateTimePicker2", "Anzeigedatum:"}};
        for (const auto& r : rows)
            QTest::newRow(r[0]) << QString::fromLatin1(r[0]) << QString::fromUtf8(r[1]);
    }
    void fieldsHaveTheirLabelsAsNames() {
        QFETCH(QString, field);
        QFETCH(QString, name);
        Shown s;
        QWidget* w = s.w.findChild<QWidget*>(field);
        QVERIFY(w);
        QCOMPARE(w->accessibleName(), name);
    }

    // No field of the window is left without a name.
    void everyFieldIsNamed() {
        Shown s;
        QStringList unnamed;
        for (QAbstractSpinBox* f : s.w.centralWidget()->findChildren<QAbstractSpinBox*>())
            if (f->accessibleName().isEmpty())
                unnamed << f->objectName();
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char(','))));
    }
};

WELMORA_TEST_MAIN(TestDesktopWindow)
#include "tst_desktopwindow.moc"

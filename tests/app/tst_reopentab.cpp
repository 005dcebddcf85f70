// The program reopens on the tab it was closed on, as a start makes it (the
// diary and plan tabs otherwise come after the first picture): the first
// picture already shows that tab, whole.
#include "app/Application.h"
#include "app/window/MainForm.h"
#include "support/TestMain.h"
#include "widgets/PaintBox.h"

#include <QSettings>
#include <QTabWidget>
#include <QTest>

using namespace welmora;

namespace {

QTabWidget* tabs(TMainForm& w) {
    return w.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
}

} // namespace

class TestReopenTab : public QObject {
    Q_OBJECT
private slots:
    void reopensOnTheTabItWasClosedOn_data() {
        QTest::addColumn<int>("tab");
        QTest::newRow("BMI") << 0;
        QTest::newRow("Kalorien") << 1;
        QTest::newRow("Gewichtskurve") << 2;
        QTest::newRow("Diätplan") << 3;
    }
    void reopensOnTheTabItWasClosedOn() {
        QFETCH(int, tab);
        {
            Program first = createMainWindow({});
            showProgram(first);
            QVERIFY(QTest::qWaitForWindowExposed(first.mainForm.get()));
            QVERIFY(QTest::qWaitFor([&] { return first.mainForm->started(); }));
            tabs(*first.mainForm)->setCurrentIndex(tab);
            QVERIFY(first.mainForm->close());
        }
        Program next = createMainWindow({});
        TMainForm& w = *next.mainForm;
        QCOMPARE(tabs(w)->currentIndex(), tab);
        // The tab shown is the real one before the window is painted.
        const char* names[] = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4"};
        QCOMPARE(tabs(w)->currentWidget()->objectName(), QString::fromLatin1(names[tab]));
        showProgram(next);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(tabs(w)->currentIndex(), tab);
        if (tab < 3) {
            const char* charts[] = {"PaintBox1", "PaintBox2", "PaintBox3"};
            auto* chart = w.findChild<PaintBox*>(QString::fromLatin1(charts[tab]));
            QTRY_VERIFY(chart->drawings() > 0);
        }
        // A start on a tab is no change of the project.
        QVERIFY(!w.history().canUndo());
        QVERIFY(w.close());
    }
};

WELMORA_TEST_MAIN(TestReopenTab)
#include "tst_reopentab.moc"

// The projection (trajectory, plan, weight after the diet, hints) is computed
// once per change of its inputs and only read by everything that shows it:
// a change typed or clicked computes it once; a mouse move over the chart, a
// paint of the shown window and a printout compute nothing, and the weight the
// pointer shows is no change of the project.
#include "support/ProgramFixture.h"
#include "support/TestMain.h"
#include "widgets/PaintBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

using welmora::NumericField;
using welmora::PaintBox;
using welmora::test::ProgramFixture;

namespace {

struct Shown : ProgramFixture {
    Shown() {
        w.show();
        (void)QTest::qWaitForWindowExposed(&w);
        w.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        QTest::qWait(100);
    }
    int computations() const { return w.property("projectionComputations").toInt(); }
    template <typename T> T* child(const QString& name) { return w.findChild<T*>(name); }
};

} // namespace

class TestComputeOnce : public QObject {
    Q_OBJECT
private slots:
    // A change typed into a field (the whole value at once, as a paste) or a
    // click on a choice.
    void oneChangeComputesOnce_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed"); // empty: a click
        QTest::newRow("intake") << "ZufuhrEd" << "1500";
        QTest::newRow("days") << "TageEd" << "60";
        QTest::newRow("age") << "AlterEd" << "45";
        QTest::newRow("weight") << "Gewicht2Ed" << "90";
        QTest::newRow("activity") << "Tat3Check" << "";
        QTest::newRow("sex") << "FrauCheck" << "";
        QTest::newRow("sport") << "SportCheck" << "";
        QTest::newRow("deficit mode") << "KaloDefCheck" << "";
    }
    void oneChangeComputesOnce() {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        Shown s;
        const int before = s.computations();
        if (typed.isEmpty()) {
            auto* b = s.child<QAbstractButton>(control);
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        } else {
            QLineEdit* edit = s.child<NumericField>(control)->lineEdit();
            edit->selectAll();
            edit->insert(typed);
        }
        QCoreApplication::processEvents();
        QCOMPARE(s.computations() - before, 1);
    }

    void readingComputesNothing() {
        Shown s;
        auto* chart = s.child<PaintBox>(QStringLiteral("PaintBox2"));
        const int drawings = chart->drawings();
        const int before = s.computations();
        // A target typed and left waiting; the pointer over the chart draws
        // its read-out and leaves the typed target as it is. Nothing of the
        // project changes: no recovery copy is due, nothing is "geändert".
        QLineEdit* target = s.child<NumericField>(QStringLiteral("GewichtZielEd"))->lineEdit();
        target->selectAll();
        target->insert(QStringLiteral("70"));
        s.child<QTimer>(QStringLiteral("Timer1"))->stop();
        QCoreApplication::processEvents();
        auto* recovery = s.child<QTimer>(QStringLiteral("RecoveryTimer"));
        recovery->stop();
        // The pointer over the chart: its read-out is drawn, nothing computed.
        for (int x = 60; x < 300; x += 40)
            QTest::mouseMove(chart, QPoint(x, chart->height() / 2));
        QCoreApplication::processEvents();
        QVERIFY(chart->drawings() > drawings);
        QCOMPARE(target->text(), QStringLiteral("70"));
        QVERIFY(!recovery->isActive());
        QCOMPARE(s.child<QLabel>(QStringLiteral("ProjektLabel"))->text(),
                 QStringLiteral("Unbenannt"));
        // The window system's paints.
        s.w.repaint();
        chart->update();
        QTest::qWait(50);
        // A printout with both charts.
        QTemporaryDir dir;
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(dir.filePath(QStringLiteral("bericht.pdf")));
        s.w.printTo(pdf);
        QCOMPARE(s.computations(), before);
        // The change after it still computes.
        QLineEdit* intake = s.child<NumericField>(QStringLiteral("ZufuhrEd"))->lineEdit();
        intake->selectAll();
        intake->insert(QStringLiteral("1800"));
        QCOMPARE(s.computations(), before + 1);
    }
};

WELMORA_TEST_MAIN(TestComputeOnce)
#include "tst_computeonce.moc"

// The charts on a high-density screen (device pixel ratio 2): drawn at the
// device's resolution, not drawn at the logical size and scaled up.
#include "support/ProgramFixture.h"
#include "support/TestMain.h"
#include "widgets/PaintBox.h"

#include <QMouseEvent>
#include <QTabWidget>

using welmora::PaintBox;
using welmora::test::ProgramFixture;

class TestHighDensity : public QObject {
    Q_OBJECT
private slots:
    void chartsAtTheDeviceResolution_data() {
        QTest::addColumn<int>("tab");
        QTest::newRow("BMI chart") << 0;
        QTest::newRow("projection chart") << 1;
        QTest::newRow("diary chart") << 2;
    }
    void chartsAtTheDeviceResolution() {
        QFETCH(int, tab);
        ProgramFixture fx;
        fx.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fx.w));
        fx.w.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(tab);
        QTest::qWait(200);
        auto* box = fx.w.findChild<PaintBox*>(QStringLiteral("PaintBox%1").arg(tab + 1));
        QCOMPARE(box->devicePixelRatioF(), 2.0);
        const int before = box->drawings();
        // The move is handed to the surface itself: at ratio 2 the window can
        // be larger than the virtual screen, and a pointer moved there by the
        // window system may not reach it.
        const QPointF at(box->width() / 2, box->height() / 2);
        QMouseEvent move(QEvent::MouseMove, at, box->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(box, &move);
        QTRY_COMPARE(box->drawings(), before + 1);
        const QImage& image = box->image();
        QCOMPARE(image.devicePixelRatio(), 2.0);
        QCOMPARE(image.size(), box->size() * 2);
    }

    // The x axis of the projection chart is one device pixel thick: a chart
    // drawn at the logical size and scaled up would have it two thick.
    void linesAreOneDevicePixel() {
        ProgramFixture fx;
        fx.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fx.w));
        fx.w.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        QTest::qWait(200);
        auto* box = fx.w.findChild<PaintBox*>(QStringLiteral("PaintBox2"));
        const QImage& image = box->image();
        constexpr int kR = 30;
        const int axis = 2 * (box->height() - kR);
        // Half-way between the ticks of day 0 and day 1 of the 30 days.
        const int x = 2 * (kR + (box->width() - 2 * kR) / 31 / 2);
        QCOMPARE(image.pixelColor(x, axis), QColor(Qt::black));
        QCOMPARE(image.pixelColor(x, axis - 1), QColor(Qt::white));
        QCOMPARE(image.pixelColor(x, axis + 1), QColor(Qt::white));
    }
};

int main(int argc, char* argv[]) {
    welmora::test::Environment environment;
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    welmora::test::initApplicationForTests();
    TestHighDensity tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_highdensity.moc"

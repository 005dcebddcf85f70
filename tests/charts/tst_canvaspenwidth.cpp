// The chart canvas's minimum line width, which printing sets so that lines
// stay visible on paper: lines are that many device pixels wide, whatever the
// painter's scale, and one pixel without it.
#include "charts/PainterCanvas.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using welmora::charts::PainterCanvas;

namespace {

// Rows of column x that are not white.
int inkedRows(const QImage& image, int x) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        n += image.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
    return n;
}

} // namespace

class TestCanvasPenWidth : public QObject {
    Q_OBJECT

private slots:
    void lineWidthInDevicePixels_data() {
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("rows");
        QTest::newRow("default") << 0.0 << 1.0 << 1;
        QTest::newRow("default, scaled") << 0.0 << 4.0 << 1;
        QTest::newRow("6 pixels") << 6.0 << 1.0 << 6;
        QTest::newRow("6 pixels, scaled") << 6.0 << 4.0 << 6;
        QTest::newRow("negative is the default") << -3.0 << 1.0 << 1;
    }
    void lineWidthInDevicePixels() {
        QFETCH(double, minimum);
        QFETCH(double, scale);
        QFETCH(int, rows);
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.scale(scale, scale);
            PainterCanvas canvas(painter);
            canvas.setMinimumPenWidth(minimum);
            canvas.setPenColor(Qt::blue);
            canvas.moveTo(2, 10);
            canvas.lineTo(40, 10);
        }
        QCOMPARE(inkedRows(image, 20), rows);
    }

    // Lines collected before the width changes keep their width.
    void changeAppliesToLaterLines() {
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            PainterCanvas canvas(painter);
            canvas.moveTo(10, 20);
            canvas.lineTo(10, 80);
            canvas.setMinimumPenWidth(5);
            canvas.moveTo(50, 20);
            canvas.lineTo(50, 80);
        }
        int thin = 0, thick = 0;
        for (int x = 0; x < 100; ++x) {
            const bool inked = image.pixelColor(x, 50) != QColor(Qt::white);
            (x < 30 ? thin : thick) += inked ? 1 : 0;
        }
        QCOMPARE(thin, 1);
        QCOMPARE(thick, 5);
    }
};

QTEST_MAIN(TestCanvasPenWidth)
#include "tst_canvaspenwidth.moc"

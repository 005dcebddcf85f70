#include "charts/PainterCanvas.h"

#include <QtTest>

#include <QImage>
#include <QPainter>

using namespace welmora::charts;

namespace {

QImage blank(int w = 20, int h = 20) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

QColor at(const QImage& img, int x, int y) {
    return img.pixelColor(x, y);
}

} // namespace

class TestPainterCanvas : public QObject {
    Q_OBJECT

private slots:
    void rectangleExcludesRightAndBottom() {
        QImage img = blank();
        {
            QPainter p(&img);
            PainterCanvas c(p);
            c.setBrushColor(clBlue);
            c.setPenColor(clRed);
            c.rectangle(2, 3, 8, 9);
        }
        QCOMPARE(at(img, 2, 3), clRed); // outline on the first row and column
        QCOMPARE(at(img, 7, 8), clRed); // and on the last ones inside the area
        QCOMPARE(at(img, 4, 5), clBlue);
        QCOMPARE(at(img, 8, 5), clWhite);
        QCOMPARE(at(img, 5, 9), clWhite);
    }

    void linesLeaveOutTheirEndPixel() {
        QImage img = blank();
        {
            QPainter p(&img);
            PainterCanvas c(p);
            c.setPenColor(clBlack);
            c.moveTo(1, 1);
            c.lineTo(6, 1);
            c.lineTo(6, 7); // continues as one polyline
            c.setPenColor(clGreen);
            c.lineTo(10, 7); // a new colour from the same position
        }
        for (int x = 1; x <= 5; ++x)
            QCOMPARE(at(img, x, 1), clBlack);
        QCOMPARE(at(img, 6, 1), clBlack); // the corner, drawn by the second line
        QCOMPARE(at(img, 6, 6), clBlack);
        QCOMPARE(at(img, 6, 7), clGreen); // start of the green line
        QCOMPARE(at(img, 9, 7), clGreen);
        QCOMPARE(at(img, 10, 7), clWhite); // its end pixel
    }

    void textIsBlackWhateverThePen() {
        QImage img = blank(80, 30);
        int w = 0, h = 0;
        {
            QPainter p(&img);
            PainterCanvas c(p);
            c.setPenColor(clRed);
            c.setTransparentText(true);
            c.textOut(2, 2, QStringLiteral("MMM"));
            w = c.textWidth(QStringLiteral("MMM"));
            h = c.textHeight(QStringLiteral("MMM"));
        }
        QVERIFY(w > 10 && w < 60);
        QVERIFY(h >= 8 && h < 25);
        int dark = 0, red = 0;
        for (int y = 2; y < 2 + h; ++y)
            for (int x = 2; x < 2 + w; ++x) {
                const QColor px = at(img, x, y);
                dark += px.red() < 100;
                red += px.red() > 200 && px.green() < 60;
            }
        QVERIFY(dark > 10);
        QCOMPARE(red, 0);
        // Nothing above or left of the top-left corner.
        for (int x = 0; x < 80; ++x)
            QCOMPARE(at(img, x, 0), clWhite);
    }

    void opaqueTextFillsItsBackground() {
        QImage img = blank(80, 30);
        {
            QPainter p(&img);
            PainterCanvas c(p);
            c.setBrushColor(clBlue);
            c.textOut(2, 2, QStringLiteral("i"));
        }
        QCOMPARE(at(img, 2, 2), clBlue);
        QCOMPARE(at(img, 1, 2), clWhite);
    }

    // Numbers are laid out from a table of glyphs; on an image of any pixel
    // ratio they must look exactly as the normal text layout draws them.
    void numbersAsTheTextLayoutDrawsThem_data() {
        QTest::addColumn<qreal>("dpr");
        QTest::addColumn<QString>("text");
        for (const qreal dpr : {1.0, 2.0, 3.0})
            for (const char* text : {"1234567890", "-12,5", "30000", "0,25 7"})
                QTest::addRow("%s at %g", text, dpr) << dpr << QString::fromLatin1(text);
    }
    void numbersAsTheTextLayoutDrawsThem() {
        QFETCH(qreal, dpr);
        QFETCH(QString, text);
        QImage glyphs(QSize(120, 40) * dpr, QImage::Format_RGB32);
        glyphs.setDevicePixelRatio(dpr);
        glyphs.fill(Qt::white);
        QImage layout = glyphs.copy();
        {
            QPainter p(&glyphs);
            PainterCanvas c(p);
            c.setTransparentText(true);
            c.textOut(10, 10, text);
        }
        {
            QPainter p(&layout);
            const QFont font = PainterCanvas::defaultFont();
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(QPoint(10, 10 + QFontMetrics(font, &layout).ascent()), text);
        }
        int ink = 0;
        for (int y = 0; y < glyphs.height(); ++y)
            for (int x = 0; x < glyphs.width(); ++x)
                ink += qRed(glyphs.pixel(x, y)) < 128;
        QVERIFY(ink > 20 * dpr * dpr);
        QCOMPARE(glyphs, layout);
    }

    // A label of a huge value reaches far left of the surface, where its
    // digits are left out; the visible tail must look as on a surface wide
    // enough to hold the whole number.
    void longNumberShowsTheSameTail() {
        const QString number =
            QStringLiteral("-") + QString(300, QLatin1Char('7')) + QStringLiteral("1234567890,50");
        constexpr int kWide = 4000;
        QImage narrow = blank(60, 30);
        QImage wide = blank(kWide + 60, 30);
        int x = 0;
        {
            QPainter p(&narrow);
            PainterCanvas c(p);
            c.setTransparentText(true);
            x = 40 - c.textWidth(number);
            QVERIFY(x < -1000);
            c.textOut(x, 5, number);
        }
        {
            QPainter p(&wide);
            p.translate(kWide, 0);
            PainterCanvas c(p);
            c.setTransparentText(true);
            c.textOut(x, 5, number);
        }
        QCOMPARE(wide.copy(kWide, 0, 60, 30), narrow);
        QVERIFY(narrow != blank(60, 30));
    }
};

QTEST_MAIN(TestPainterCanvas)
#include "tst_paintercanvas.moc"

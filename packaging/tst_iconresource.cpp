// The application icon compiled into the program: every size the window
// system may ask for is there, is a PNG of exactly that size, and is drawn
// (not empty or fully transparent).
#include <QImage>
#include <QtTest>

class TestIconResource : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Q_INIT_RESOURCE(resources); }

    void png_data() {
        QTest::addColumn<int>("size");
        for (int size : {16, 32, 48, 64, 128, 256})
            QTest::addRow("%d px", size) << size;
    }

    void png() {
        QFETCH(int, size);
        const QString path = QStringLiteral(":/icons/welmora-%1.png").arg(size);
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QImage image(path, "PNG");
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY(image.hasAlphaChannel());

        // The rounded corners are transparent (but for a trace of the
        // scaling filter), the middle is opaque.
        QVERIFY(qAlpha(image.pixel(0, 0)) < 8);
        QVERIFY(qAlpha(image.pixel(size - 1, size - 1)) < 8);
        QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
    }
};

QTEST_MAIN(TestIconResource)
#include "tst_iconresource.moc"

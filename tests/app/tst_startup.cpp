// What the start leaves for later must not change what is shown: the
// program's icon, read size by size only when a size is asked for, gives the
// same pictures as an icon of the six files read at once.
#include "support/TestMain.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {

// The icon as Qt builds it from the six files, each read when added.
QIcon iconOfTheFiles() {
    QIcon icon;
    for (int side : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/welmora-%1.png").arg(side), QSize(side, side));
    return icon;
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void iconOffersEverySize() {
        const QIcon icon = QApplication::windowIcon();
        QCOMPARE(icon.availableSizes(), iconOfTheFiles().availableSizes());
        QVERIFY(icon.availableSizes(QIcon::Disabled).isEmpty());
        QVERIFY(!icon.isNull());
    }

    // A file's own size, sizes between two files and beyond the largest, not
    // square, in each mode.
    void iconGivesTheFilesPictures_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QIcon::Mode>("mode");
        const std::pair<const char*, QSize> sizes[] = {
            {"16", {16, 16}},    {"32", {32, 32}},    {"256", {256, 256}}, {"20", {20, 20}},
            {"100", {100, 100}}, {"300", {300, 300}}, {"8", {8, 8}},       {"40x24", {40, 24}}};
        const std::pair<const char*, QIcon::Mode> modes[] = {{"normal", QIcon::Normal},
                                                             {"disabled", QIcon::Disabled},
                                                             {"active", QIcon::Active},
                                                             {"selected", QIcon::Selected}};
        for (const auto& [sizeName, size] : sizes)
            for (const auto& [modeName, mode] : modes)
                QTest::addRow("%s %s", sizeName, modeName) << size << mode;
    }
    void iconGivesTheFilesPictures() {
        QFETCH(QSize, size);
        QFETCH(QIcon::Mode, mode);
        const QIcon icon = QApplication::windowIcon();
        const QIcon files = iconOfTheFiles();
        QCOMPARE(icon.actualSize(size, mode), files.actualSize(size, mode));
        const QImage shown = icon.pixmap(size, 1.0, mode).toImage();
        QVERIFY(!shown.isNull());
        QCOMPARE(shown, files.pixmap(size, 1.0, mode).toImage());
    }

    // Painted into a rectangle, at the screen's scale and at twice it.
    void iconPaintsAsTheFiles_data() {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("48 at 1") << QRect(4, 4, 48, 48) << 1.0;
        QTest::newRow("24 at 2") << QRect(0, 0, 24, 24) << 2.0;
        QTest::newRow("wide 60x30 at 1") << QRect(2, 8, 60, 30) << 1.0;
    }
    void iconPaintsAsTheFiles() {
        QFETCH(QRect, rect);
        QFETCH(qreal, ratio);
        auto painted = [&](const QIcon& icon) {
            QImage image(QSize(64, 64) * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            icon.paint(&painter, rect);
            return image;
        };
        const QImage shown = painted(QApplication::windowIcon());
        QCOMPARE(shown, painted(iconOfTheFiles()));
        QVERIFY(shown != painted(QIcon()));
    }
};

WELMORA_TEST_MAIN(TestStartup)
#include "tst_startup.moc"

// What the start leaves for later must not change what is shown or done:
// the program's icon, read size by size only when a size is asked for, gives
// the same pictures as an icon of the six files read at once; the dialogs,
// made right after the window's first paint, come in their order and are
// the ones the window opens; the diary and plan tabs, made then too, take
// their places as if the window had been built whole; the charts, which the
// window being built does not draw, show the project as it is when their tabs
// are first painted.
#include "app/Application.h"
#include "app/window/MainForm.h"
#include "dialogs/ZielForm.h"
#include "support/ModalHelper.h"
#include "support/TestMain.h"
#include "support/WindowAccess.h"
#include "widgets/PaintBox.h"

#include <QApplication>
#include <QMenuBar>
#include <QStyleFactory>
#include <QToolButton>
#include <QDialog>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

namespace {

// The icon as Qt builds it from the six files, each read when added.
QIcon iconOfTheFiles() {
    QIcon icon;
    for (int side : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/welmora-%1.png").arg(side), QSize(side, side));
    return icon;
}

// The program's dialogs, in the order they were made.
QStringList dialogsOf(const welmora::TMainForm& window) {
    QStringList names;
    for (const QDialog* d : window.findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
        if (d->objectName().startsWith(QLatin1Char('T')))
            names << d->objectName();
    return names;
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

    // Every menu bar makes a button for the menus it has no room for; the
    // program's style reads its arrow only when it is drawn, and it is
    // Fusion's arrow for that menu bar, in either direction.
    void menuBarArrowIsFusions_data() {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("left to right") << Qt::LeftToRight;
        QTest::newRow("right to left") << Qt::RightToLeft;
    }
    void menuBarArrowIsFusions() {
        QFETCH(Qt::LayoutDirection, direction);
        QWidget window;
        window.setLayoutDirection(direction);
        auto* bar = new QMenuBar(&window);
        auto* button = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(button);
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        const QIcon fusions =
            fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, bar);
        const QIcon shown = button->icon();
        QCOMPARE(shown.availableSizes(), fusions.availableSizes());
        QVERIFY(!fusions.availableSizes().isEmpty());
        for (const QSize size : {QSize(8, 8), QSize(16, 16), QSize(14, 20), QSize(32, 32)}) {
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
                QCOMPARE(shown.actualSize(size, mode), fusions.actualSize(size, mode));
                const QImage image = shown.pixmap(size, 1.0, mode).toImage();
                QVERIFY(!image.isNull());
                QCOMPARE(image, fusions.pixmap(size, 1.0, mode).toImage());
                QCOMPARE(shown.pixmap(size, 2.0, mode).toImage(),
                         fusions.pixmap(size, 2.0, mode).toImage());
            }
        }
    }

    // The window is painted first; the dialogs follow in their order and are
    // the window's: its Zielgewicht button opens the one made.
    void dialogsFollowTheFirstPaint() {
        welmora::Program p = welmora::createMainWindow({});
        QVERIFY(!p.zielForm && !p.werteListenForm && !p.aboutBox && !p.wasBerechnenForm);
        welmora::showProgram(p);
        QVERIFY(dialogsOf(*p.mainForm).isEmpty());
        QVERIFY(QTest::qWaitForWindowExposed(p.mainForm.get()));
        QTRY_VERIFY(p.zielForm && p.werteListenForm && p.aboutBox && p.wasBerechnenForm);
        QCOMPARE(dialogsOf(*p.mainForm),
                 (QStringList{"TZielForm", "TWerteListenForm", "TAboutBox", "TWasBerechnenForm"}));
        p.mainForm->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        welmora::TZielForm* opened = nullptr;
        welmora::test::onNextModal<welmora::TZielForm>([&](welmora::TZielForm* f) {
            opened = f;
            f->reject();
        });
        QTest::mouseClick(p.mainForm->findChild<QPushButton*>(QStringLiteral("ZielBtn")),
                          Qt::LeftButton);
        QTRY_COMPARE(opened, p.zielForm);
    }

    // The diary and plan tabs come right after the first paint, in their
    // places: the window then holds the same objects, in the same Tab key
    // order, as one built whole, at the size it was shown with, which is the
    // size of the whole window, with the first tab still shown.
    void tabsFollowTheFirstPaint() {
        welmora::Program whole = welmora::createProgram({});
        welmora::Program p = welmora::createMainWindow({});
        auto* tabs = p.mainForm->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        auto* wholeTabs = whole.mainForm->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        QVERIFY(p.mainForm->findChild<QWidget*>(QStringLiteral("TabSheet2")));
        QVERIFY(!p.mainForm->findChild<QWidget*>(QStringLiteral("TabSheet3")));
        QVERIFY(!p.mainForm->findChild<QWidget*>(QStringLiteral("BitBtn3")));
        QCOMPARE(tabs->count(), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(tabs->tabText(i), wholeTabs->tabText(i));
        QCOMPARE(p.mainForm->size(), whole.mainForm->size());
        const QSize shownAt = p.mainForm->size();
        int tabChanges = 0;
        connect(tabs, &QTabWidget::currentChanged, this, [&] { ++tabChanges; });
        welmora::showProgram(p);
        QVERIFY(QTest::qWaitForWindowExposed(p.mainForm.get()));
        QTRY_VERIFY(p.mainForm->findChild<QWidget*>(QStringLiteral("TabSheet4")));
        QCOMPARE(p.mainForm->size(), shownAt);
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(tabChanges, 0);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(tabs->widget(i)->objectName(), QStringLiteral("TabSheet%1").arg(i + 1));
            QCOMPARE(tabs->tabText(i), wholeTabs->tabText(i));
        }
        auto names = [](const QObject& root) {
            QStringList list;
            for (const QObject* o : root.findChildren<QObject*>())
                if (!o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_")))
                    list << o->objectName();
            list.sort();
            return list;
        };
        QCOMPARE(names(*p.mainForm), names(*whole.mainForm));
        // The Tab key's order from the first field on.
        auto chain = [](QWidget* from) {
            QStringList order;
            QWidget* w = from;
            do {
                if (w->focusPolicy() & Qt::TabFocus)
                    order << w->objectName();
                w = w->nextInFocusChain();
            } while (w != from);
            return order;
        };
        QCOMPARE(chain(p.mainForm->findChild<QWidget*>(QStringLiteral("GrossEd"))),
                 chain(whole.mainForm->findChild<QWidget*>(QStringLiteral("GrossEd"))));
        // The diary tab left for later draws its chart when shown.
        tabs->setCurrentIndex(2);
        QTRY_VERIFY(p.mainForm->findChild<welmora::PaintBox*>(QStringLiteral("PaintBox3"))
                        ->drawings() > 0);
    }

    // No chart is drawn while the window is built. The first paint of each
    // tab draws its chart as a window drawing it on demand does, with the
    // project as it is then: the values the start left and a change made
    // while the tab was hidden.
    void chartsAreDrawnByTheirFirstPaint() {
        welmora::Program p = welmora::createMainWindow({});
        for (const char* name : {"PaintBox1", "PaintBox2"}) {
            auto* box = p.mainForm->findChild<welmora::PaintBox*>(QLatin1String(name));
            QCOMPARE(box->drawings(), 0);
            QVERIFY(box->image().isNull());
        }
        welmora::showProgram(p);
        QVERIFY(QTest::qWaitForWindowExposed(p.mainForm.get()));
        QTRY_VERIFY(p.zielForm);
        welmora::test::WindowAccess ui(*p.mainForm);
        QTRY_VERIFY(!ui.PaintBox1->image().isNull());
        QCOMPARE(ui.PaintBox2->drawings(), 0);
        QCOMPARE(ui.PaintBox3->drawings(), 0);
        // A window of the same project whose charts are drawn by their handlers.
        welmora::Program other = welmora::createProgram({});
        welmora::test::WindowAccess drawn(*other.mainForm);
        auto sameChart = [&](welmora::PaintBox* shown, welmora::PaintBox* box, const char* paint) {
            box->resize(shown->size());
            QMetaObject::invokeMethod(welmora::test::handlerOwner(*other.mainForm, paint), paint);
            return shown->image() == box->image();
        };
        QVERIFY(sameChart(ui.PaintBox1, drawn.PaintBox1, "PaintBox1Paint"));
        ui.PageControl1->setCurrentIndex(1);
        QTRY_VERIFY(ui.PaintBox2->drawings() > 0);
        QVERIFY(sameChart(ui.PaintBox2, drawn.PaintBox2, "PaintBox2Paint"));
        // The diary tab, hidden until after a change of what its chart shows.
        ui.AnzTag2Ed->setValue(90);
        drawn.AnzTag2Ed->setValue(90);
        const int drawnHidden = ui.PaintBox3->drawings();
        ui.PageControl1->setCurrentIndex(2);
        QTRY_VERIFY(ui.PaintBox3->drawings() > drawnHidden);
        QVERIFY(sameChart(ui.PaintBox3, drawn.PaintBox3, "PaintBox3Paint"));
        QVERIFY(ui.PaintBox3->image() != ui.PaintBox2->image());
    }

    // A window that is not painted gets its dialogs all the same.
    void dialogsComeWithoutAPaint() {
        welmora::Program p = welmora::createMainWindow({});
        p.mainForm->setUpdatesEnabled(false);
        welmora::showProgram(p);
        QTest::qWait(200);
        QVERIFY(!p.zielForm);
        QTRY_VERIFY_WITH_TIMEOUT(p.zielForm && p.wasBerechnenForm, 3000);
        QCOMPARE(dialogsOf(*p.mainForm),
                 (QStringList{"TZielForm", "TWerteListenForm", "TAboutBox", "TWasBerechnenForm"}));
    }
};

WELMORA_TEST_MAIN(TestStartup)
#include "tst_startup.moc"

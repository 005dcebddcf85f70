// The chart surfaces' context menu through the shown window: a right click on
// the surface, the menu answered with the mouse, the file dialog by typing.
#include "files/ProjectFile.h"
#include "support/FileDialogInput.h"
#include "support/ModalHelper.h"
#include "support/ProgramFixture.h"
#include "support/TestMain.h"
#include "widgets/MenuText.h"
#include "widgets/PaintBox.h"

#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScopeGuard>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using welmora::PaintBox;
using welmora::TMainForm;
using welmora::test::onNextModal;
using welmora::test::ProgramFixture;

namespace {

using welmora::test::child;

// Runs action on the next popup menu that opens, from inside its loop.
void onNextMenu(std::function<void(QMenu*)> action) {
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, action] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if ((!menu || !menu->isVisible()) && ++*tries < 1000)
            return;
        timer->stop();
        timer->deleteLater();
        if (menu)
            action(menu);
    });
    timer->start();
}

// Picks the item with that text from the next menu with the mouse, and says
// what the menu offered.
std::shared_ptr<QStringList> chooseFromMenu(const QString& item) {
    auto offered = std::make_shared<QStringList>();
    onNextMenu([offered, item](QMenu* menu) {
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions()) {
            *offered << welmora::menus::withoutMarks(a->text());
            if (welmora::menus::withoutMarks(a->text()) == item)
                chosen = a;
        }
        if (chosen)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        else
            menu->close();
    });
    return offered;
}

// Types the name into the next file dialog, with the file type chosen first
// when one is given.
void answerSaveDialog(const QString& dir, const QString& name, const QString& type = {}) {
    onNextModal<QFileDialog>([dir, name, type](QFileDialog* d) {
        // The desktop's dialog where there is one; off the screen Qt's.
        if (d->testOption(QFileDialog::DontUseNativeDialog))
            qFatal("the chart's save dialog refuses the desktop's dialog");
        d->setDirectory(dir);
        if (!type.isEmpty()) {
            auto* types = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            const int index = types->findText(type);
            if (index < 0)
                qFatal("no file type %s", qPrintable(type));
            // Chosen with the keyboard, as a user picks from the list.
            types->setFocus();
            while (types->currentIndex() != index)
                QTest::keyClick(types, types->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        }
        welmora::test::typeFileName(d, name);
    });
}

// Replaces the window's diary by opening its own project with that diary.
void setDiary(TMainForm& w, const welmora::diary::DiaryGrid& grid, const QString& scratch) {
    if (!w.savefile(scratch))
        qFatal("cannot save %s", qPrintable(scratch));
    std::optional<welmora::files::ProjectData> p =
        welmora::files::parseProject(*welmora::files::readWholeFile(scratch));
    p->setDiary(grid);
    if (!welmora::files::writeFileAtomically(scratch, welmora::files::serializeProject(*p)))
        qFatal("cannot write %s", qPrintable(scratch));
    w.openfile(scratch, true);
}

// A right click on the surface, as the window system delivers it.
void rightClick(TMainForm& w, PaintBox* box, QPoint at) {
    QTest::mouseClick(w.windowHandle(), Qt::RightButton, {}, box->mapTo(&w, at));
}

// Share of pixels whose grey differs by more than a quarter.
double differing(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage y = b.convertToFormat(QImage::Format_Grayscale8);
    long long n = 0;
    for (int r = 0; r < x.height(); ++r)
        for (int c = 0; c < x.width(); ++c)
            n += std::abs(int(x.constScanLine(r)[c]) - int(y.constScanLine(r)[c])) > 64 ? 1 : 0;
    return double(n) / (double(x.width()) * x.height());
}

} // namespace

class TestChartExport : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }

    void showTab(ProgramFixture& fx, int tab) {
        fx.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fx.w));
        child<QTabWidget>(fx.w, "PageControl1")->setCurrentIndex(tab);
        QCoreApplication::processEvents();
    }

private slots:
    // The menu on each surface; the saved PNG is the surface's size and
    // picture, without the read-out the pointer shows on the screen.
    void savesPngAsShown_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("surface");
        QTest::newRow("BMI") << 0 << "PaintBox1";
        QTest::newRow("projection") << 1 << "PaintBox2";
        QTest::newRow("diary") << 2 << "PaintBox3";
    }
    void savesPngAsShown() {
        QFETCH(int, tab);
        QFETCH(QString, surface);
        ProgramFixture fx;
        // A diary over the shown span, so that its chart has values to read out.
        {
            welmora::diary::DiaryGrid grid;
            for (int i = 0; i <= 30; ++i)
                grid.enter(QDate::currentDate().addDays(-i), 1800, 80 + i % 5);
            setDiary(fx.w, grid, path("scratch.wlm"));
        }
        showTab(fx, tab);
        auto* box = child<PaintBox>(fx.w, surface.toLatin1().constData());
        QTRY_VERIFY(!box->image().isNull());
        // The pointer far off the surface: its read-out is drawn nowhere.
        fx.w.setProperty("mousex", -1000000);
        const QByteArray paint = QStringLiteral("PaintBox%1Paint").arg(tab + 1).toLatin1();
        QVERIFY(QMetaObject::invokeMethod(welmora::test::handlerOwner(fx.w, paint.constData()),
                                          paint.constData()));
        const QImage plain = box->image();
        // The pointer over the middle of the plot: the surface shows a read-out.
        const QPoint middle(box->width() / 2, box->height() / 2);
        QTest::mouseMove(box, middle);
        QTRY_VERIFY(box->image() != plain);

        const QString name = QStringLiteral("diagramm%1.png").arg(tab);
        QFile::remove(path(name));
        answerSaveDialog(dir_.path(), name);
        auto offered = chooseFromMenu(QStringLiteral("Diagramm speichern..."));
        rightClick(fx.w, box, middle);
        QCOMPARE(*offered, QStringList({QStringLiteral("Diagramm speichern..."),
                                        QStringLiteral("Diagramm kopieren")}));
        QImage saved(path(name));
        QVERIFY(!saved.isNull());
        QCOMPARE(saved.size(), box->size());
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
                 plain.convertToFormat(QImage::Format_RGB32));
    }

    // SVG by the typed extension or by the chosen file type; valid, of the
    // surface's size, and drawn like the PNG.
    void savesSvg_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("written");
        QTest::newRow("typed extension") << "kurve.svg" << QString() << "kurve.svg";
        // Names that share no beginning with another row's file: the file
        // dialog's completion could otherwise take the earlier file.
        QTest::newRow("chosen type") << "grafik"
                                     << "SVG-Grafik (*.svg)"
                                     << "grafik.svg";
        QTest::newRow("extension beats type") << "bild.png"
                                              << "SVG-Grafik (*.svg)"
                                              << "bild.png";
    }
    void savesSvg() {
        QFETCH(QString, typed);
        QFETCH(QString, type);
        QFETCH(QString, written);
        ProgramFixture fx;
        showTab(fx, 2);
        auto* box = child<PaintBox>(fx.w, "PaintBox3");
        QTRY_VERIFY(!box->image().isNull());
        const QImage plain = box->image();
        QFile::remove(path(written));
        answerSaveDialog(dir_.path(), typed, type);
        chooseFromMenu(QStringLiteral("Diagramm speichern..."));
        rightClick(fx.w, box, QPoint(5, 5));
        QFile file(path(written));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (written.endsWith(QLatin1String(".png"))) {
            QVERIFY(bytes.startsWith("\x89PNG"));
            return;
        }
        QXmlStreamReader xml(bytes);
        QString viewBox;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"svg")
                viewBox = xml.attributes().value(QLatin1String("viewBox")).toString();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(viewBox, QStringLiteral("0 0 %1 %2").arg(box->width()).arg(box->height()));
        // The axis titles are text in the file (the numbers are outlines).
        QVERIFY(bytes.contains("Gewicht in Kg"));
        QVERIFY(bytes.contains(">Tage<"));
        // Rendered, it looks like the surface.
        QSvgRenderer svg(bytes);
        QVERIFY(svg.isValid());
        QImage rendered(box->size(), QImage::Format_RGB32);
        rendered.fill(Qt::white);
        QPainter painter(&rendered);
        svg.render(&painter);
        painter.end();
        QVERIFY2(differing(rendered, plain) < 0.01,
                 qPrintable(QString::number(differing(rendered, plain))));
    }

    // The context menu's entries have letters of their own in both languages;
    // the letter of "Diagramm kopieren" in the open menu copies the chart.
    void lettersChooseInTheContextMenu_data() {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<char>("copyLetter");
        QTest::newRow("Deutsch") << QByteArray("Deutsch1") << 'k';
        QTest::newRow("English") << QByteArray("English1") << 'c';
    }
    void lettersChooseInTheContextMenu() {
        QFETCH(QByteArray, language);
        QFETCH(char, copyLetter);
        ProgramFixture fx;
        auto* files = child<QMenu>(fx.w, "Datei1");
        const auto german = qScopeGuard([&] {
            child<QAction>(fx.w, "Deutsch1")->trigger();
            QTest::qWaitFor([files] { return files->title() == QLatin1String("&Datei"); });
        });
        child<QAction>(fx.w, language.constData())->trigger();
        QTRY_COMPARE(welmora::menus::withoutMarks(files->title()),
                     language == "English1" ? QStringLiteral("File") : QStringLiteral("Datei"));
        showTab(fx, 1);
        auto* box = child<PaintBox>(fx.w, "PaintBox2");
        QTRY_VERIFY(!box->image().isNull());
        QGuiApplication::clipboard()->clear();
        auto letters = std::make_shared<QStringList>();
        onNextMenu([letters, copyLetter](QMenu* menu) {
            for (QAction* a : menu->actions())
                *letters << QKeySequence::mnemonic(a->text()).toString();
            QTest::keyClick(menu, copyLetter);
        });
        rightClick(fx.w, box, QPoint(box->width() - 3, 3));
        QCOMPARE(letters->size(), 2);
        QVERIFY2(!letters->at(0).isEmpty() && !letters->at(1).isEmpty() &&
                     letters->at(0) != letters->at(1),
                 qPrintable(letters->join(QLatin1Char(' '))));
        QCOMPARE(QGuiApplication::clipboard()->image().size(), box->size());
    }

    void copyPutsTheImageOnTheClipboard() {
        ProgramFixture fx;
        showTab(fx, 1);
        auto* box = child<PaintBox>(fx.w, "PaintBox2");
        QTRY_VERIFY(!box->image().isNull());
        const QImage plain = box->image();
        QGuiApplication::clipboard()->clear();
        chooseFromMenu(QStringLiteral("Diagramm kopieren"));
        rightClick(fx.w, box, QPoint(box->width() - 3, 3));
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), box->size());
        QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
                 plain.convertToFormat(QImage::Format_RGB32));
    }
};

WELMORA_TEST_MAIN(TestChartExport)
#include "tst_chartexport.moc"

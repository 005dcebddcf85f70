// Qt's own texts (message-box buttons, context menus, file and print dialogs)
// follow the program's locale, and the window captions are the program's own.
#include "app/Application.h"
#include "text/Format.h"
#include "support/ModalHelper.h"
#include "support/ProgramFixture.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

using welmora::test::onNextModal;
using welmora::test::ProgramFixture;
namespace fmt = welmora::fmt;

namespace {

// Opens the program's message box, context menu, file dialogs and printer set-up and compares the
// words they show with those expected for a locale. A modal dialog holds up the code that opens
// it, so its reader is armed first with onNextModal, and the dialog is opened afterwards;
// recordNextMenu does the same for a popup menu. The reader notes the texts and closes what it
// read. The locale and the translations are switched together by useLocale, and init puts German
// back before each test. Shortcut ampersands are taken out where a text may carry them.
QString withoutMnemonic(QString text) {
    return text.remove(QLatin1Char('&'));
}

// The texts of the next popup menu, which is then closed.
std::shared_ptr<QStringList> recordNextMenu() {
    // The list is filled after this function has returned, so the caller and the timer's callback
    // share ownership of it.
    auto texts = std::make_shared<QStringList>();
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, texts] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Looks every 5 ms for at most 1000 ticks, about five seconds. If no menu comes, the list
        // stays empty, and the caller has to treat that as a failure.
        if (!menu && ++*tries < 1000)
            return;
        // The timer has no parent and must delete itself. deleteLater waits for the event loop, so
        // the timer is stopped first and cannot fire again in between.
        timer->stop();
        timer->deleteLater();
        if (!menu)
            return;
        // An action's text may carry its shortcut after a tab: "&Kopieren\tCtrl+C" is cut at the
        // tab and recorded as "Kopieren".
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                *texts << withoutMnemonic(a->text().section(QLatin1Char('\t'), 0, 0));
        menu->close();
    });
    timer->start();
    return texts;
}

// The order matters: installTranslations takes no argument, so the locale it is to follow has to
// be set before the call.
void useLocale(const QLocale& locale) {
    fmt::setLocale(locale);
    welmora::installTranslations();
}

} // namespace

class TestGerman : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void init() { useLocale(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanupTestCase() { useLocale(QLocale(QLocale::German, QLocale::Germany)); }

    void messageBoxButtons_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("yes");
        QTest::addColumn<QString>("no");
        QTest::newRow("German") << QStringLiteral("de_DE") << QStringLiteral("Ja")
                                << QStringLiteral("Nein");
        QTest::newRow("Austrian German")
            << QStringLiteral("de_AT") << QStringLiteral("Ja") << QStringLiteral("Nein");
        // No locale configured: the program works in German.
        QTest::newRow("C falls back to German")
            << QStringLiteral("C") << QStringLiteral("Ja") << QStringLiteral("Nein");
        QTest::newRow("French follows the locale")
            << QStringLiteral("fr_FR") << QStringLiteral("Oui") << QStringLiteral("Non");
    }
    void messageBoxButtons() {
        QFETCH(QString, locale);
        QFETCH(QString, yes);
        QFETCH(QString, no);
        // Switched before the window and the box exist, so that both are built with the new
        // translations in place.
        useLocale(QLocale(locale));
        ProgramFixture fx;
        fx.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fx.w));
        QMessageBox box(QMessageBox::Question, QStringLiteral("Welmora"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No, &fx.w);
        QStringList seen;
        onNextModal<QMessageBox>([&seen](QMessageBox* b) {
            seen << withoutMnemonic(b->button(QMessageBox::Yes)->text())
                 << withoutMnemonic(b->button(QMessageBox::No)->text());
            // The box has no Cancel button, so Qt lets Escape stand for No. That closes the box
            // and lets exec return.
            QTest::keyClick(b, Qt::Key_Escape);
        });
        box.exec();
        QCOMPARE(seen, QStringList({yes, no}));
    }

    void lineEditContextMenu() {
        ProgramFixture fx;
        fx.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fx.w));
        QLineEdit* edit = fx.ui.GewichtEd->lineEdit();
        QVERIFY(edit->isVisible());
        const QPoint at = edit->mapTo(&fx.w, edit->rect().center());
        auto texts = recordNextMenu();
        // The click goes to the native window, not to the edit: Qt then makes the context-menu
        // event on the way to the widget, which a click sent straight to the widget would not do.
        // Hence the point in window coordinates above.
        QTest::mouseClick(fx.w.windowHandle(), Qt::RightButton, {}, at);
        // The menu is read by the timer, so the list may still be empty when the click returns.
        QTRY_VERIFY(!texts->isEmpty());
        QVERIFY2(texts->contains(QStringLiteral("Rückgängig")), qPrintable(texts->join(u'|')));
        QVERIFY2(texts->contains(QStringLiteral("Kopieren")), qPrintable(texts->join(u'|')));
        QVERIFY(!texts->contains(QStringLiteral("Copy")));
    }

    void fileDialogs_data() {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("accept");
        QTest::newRow("open") << false << QStringLiteral("Öffnen") << QStringLiteral("Öffnen");
        QTest::newRow("save") << true << QStringLiteral("Speichern unter")
                              << QStringLiteral("Speichern");
    }
    void fileDialogs() {
        QFETCH(bool, save);
        QFETCH(QString, title);
        QFETCH(QString, accept);
        ProgramFixture fx;
        fx.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fx.w));
        QStringList seen;
        onNextModal<QFileDialog>([&seen](QFileDialog* d) {
            seen << d->windowTitle() << d->labelText(QFileDialog::LookIn)
                 << withoutMnemonic(d->labelText(QFileDialog::FileName))
                 << d->labelText(QFileDialog::FileType)
                 << withoutMnemonic(d->labelText(QFileDialog::Accept))
                 << withoutMnemonic(d->labelText(QFileDialog::Reject));
            // Leaves without a file, so nothing is opened or saved.
            QTest::keyClick(d, Qt::Key_Escape);
        });
        if (save)
            fx.ui.Speichernunter1Click();
        else
            fx.ui.ffnen1Click();
        // The click handlers return only after the dialog has closed, so the list is complete
        // here. Its order is that of the reads in the callback.
        QCOMPARE(seen,
                 QStringList({title, QStringLiteral("Suchen in:"), QStringLiteral("Dateiname:"),
                              QStringLiteral("Dateien des Typs:"), accept,
                              QStringLiteral("Abbrechen")}));
    }

    // The set-up chooses the printer and confirms with "OK"; printing then
    // uses what was chosen, here the PDF writer with its file.
    void printerSetupThenPrint() {
        ProgramFixture fx;
        fx.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fx.w));
        const QString pdf = dir_.filePath(QStringLiteral("bericht.pdf"));
        QStringList seen;
        bool hadPrinterChoice = false;
        onNextModal<QPrintDialog>([&](QPrintDialog* d) {
            auto* buttons = d->findChild<QDialogButtonBox*>();
            QVERIFY(buttons);
            // The title goes in first, as it is checked by its position; the button and printer
            // texts after it are only searched for.
            seen << d->windowTitle();
            for (QAbstractButton* b : buttons->buttons())
                seen << withoutMnemonic(b->text());
            auto* printers = d->findChild<QComboBox*>(QStringLiteral("printers"));
            hadPrinterChoice = printers && printers->isEnabled() && printers->count() > 0;
            if (printers) {
                for (int i = 0; i < printers->count(); ++i)
                    seen << printers->itemText(i);
                // The last entry is taken to be the PDF writer, whose output file is named in the
                // field below.
                printers->setCurrentIndex(printers->count() - 1);
            }
            if (auto* file = d->findChild<QLineEdit*>(QStringLiteral("filename")))
                file->setText(pdf);
            buttons->button(QDialogButtonBox::Ok)->click();
        });
        fx.ui.Druckereinrichten1Click();
        QVERIFY(hadPrinterChoice);
        // value(0) gives an empty string if the callback recorded nothing, so the comparison fails
        // instead of reading past the end.
        QCOMPARE(seen.value(0), QStringLiteral("Drucker einrichten"));
        QVERIFY(seen.contains(QStringLiteral("OK")));
        QVERIFY(!seen.contains(QStringLiteral("Print")) &&
                !seen.contains(QStringLiteral("Drucken")));
        QVERIFY(seen.contains(QStringLiteral("Abbrechen")));
        QVERIFY(seen.contains(QStringLiteral("Einstellungen >>")));
        QVERIFY(!QFileInfo::exists(pdf)); // setting up prints nothing

        // No further dialog: printing goes to the printer that was set up.
        bool dialogShown = false;
        // This watcher is expected not to fire. It refers to a local variable and could answer a
        // dialog of a later test, so it is deleted after printing. QPointer is null if the timer
        // is already gone, and deleting null does nothing.
        QPointer<QTimer> watch = onNextModal<QDialog>([&](QDialog* d) {
            dialogShown = true;
            d->reject();
        });
        fx.ui.Drucken1Click();
        delete watch.data();
        QVERIFY(!dialogShown);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A PDF starts with these bytes, so the file was really written by the PDF writer and is
        // not just an empty file.
        QVERIFY(file.readAll().startsWith("%PDF"));
    }

    void mainWindowCaption() {
        ProgramFixture fx;
        fx.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fx.w));
        QCOMPARE(fx.w.windowTitle(), QStringLiteral("Tarvisk Welmora 1.0"));
        // The title must also have been handed on unchanged to the native window.
        QCOMPARE(fx.w.windowHandle()->title(), QStringLiteral("Tarvisk Welmora 1.0"));
    }

    // What the window system shows as the caption; needs an X server
    // (QT_QPA_PLATFORM=xcb, e.g. under xvfb-run) and xprop.
    void captionOnTheScreen() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs the xcb platform");
        ProgramFixture fx;
        fx.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fx.w));
        QProcess xprop;
        // Qt can add the application's display name to a caption when passing it to the window
        // system, which windowTitle does not show. A second process therefore reads the property
        // from the X server.
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(fx.w.winId()),
                                              QStringLiteral("_NET_WM_NAME")});
        if (!xprop.waitForStarted())
            QSKIP("xprop (x11-utils) is missing");
        QVERIFY(xprop.waitForFinished());
        const QString out = QString::fromUtf8(xprop.readAllStandardOutput());
        // The whole line is compared, with its quotes and line end, so anything added before or
        // after the caption fails.
        QCOMPARE(out, QStringLiteral("_NET_WM_NAME(UTF8_STRING) = \"Tarvisk Welmora 1.0\"\n"));
    }
};

WELMORA_TEST_MAIN(TestGerman)
#include "tst_german.moc"

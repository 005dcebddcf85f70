// The program goes in its order: the windows first, then the document they
// show. A window destroyed in the middle of things (a field being typed into,
// a dialog open, a recovery copy due) reaches nothing already gone; the
// sanitizer build checks that every access is to a living object.
#include "app/Application.h"
#include "app/window/MainForm.h"
#include "dialogs/WerteListenForm.h"
#include "files/ProjectFile.h"
#include "files/RecoveryFile.h"
#include "project/Document.h"
#include "support/TestMain.h"
#include "support/WindowAccess.h"

#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace welmora;

class TestLifetime : public QObject {
    Q_OBJECT
private slots:
    void destroyedWhileBusy_data() {
        QTest::addColumn<bool>("dialogOpen");
        QTest::newRow("field and recovery due") << false;
        QTest::newRow("field, recovery due, dialog open") << true;
    }
    void destroyedWhileBusy() {
        QFETCH(bool, dialogOpen);
        auto program = std::make_unique<Program>(createProgram({}));
        TMainForm& w = *program->mainForm;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(QTest::qWaitFor([&] { return w.started(); }));
        test::WindowAccess ui(w);
        // A weight being typed: the text is in the field, the field keeps
        // the focus.
        ui.GewichtEd->setFocus();
        QLineEdit* edit = ui.GewichtEd->lineEdit();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("81"));
        QCOMPARE(w.project().person().weight, 81.0);
        auto* recovery = w.findChild<QTimer*>(QStringLiteral("RecoveryTimer"));
        QVERIFY(recovery);
        QVERIFY(recovery->isActive());
        QPointer<TWerteListenForm> dialog = program->werteListenForm;
        if (dialogOpen) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
        }
        QPointer<project::Document> document = program->document.get();
        QPointer<TMainForm> window = &w;
        // The window (and its dialogs) go first; the document is still there
        // while they do, and goes after them.
        QObject::connect(&w, &QObject::destroyed, [&] { QVERIFY(document); });
        program.reset();
        QVERIFY(!window);
        QVERIFY(!dialog);
        QVERIFY(!document);
        // A window that goes away without a crash leaves no recovery copy.
        const QString folder = files::programDataDirectory(false, QString());
        QVERIFY(!QFile::exists(folder + QString::fromLatin1(files::kRecoveryFileName)));
        QCoreApplication::processEvents();
    }

    // A document outlives a window made on it: the window goes, the document
    // keeps its project and takes changes as before.
    void documentOutlivesItsWindow() {
        project::Document document;
        {
            TMainForm w(document);
            test::WindowAccess ui(w);
            ui.GewichtEd->setValue(90);
            QCOMPARE(document.project().person().weight, 90.0);
        }
        QCOMPARE(document.project().person().weight, 90.0);
        QVERIFY(document.change(nullptr, project::Document::Merge::Never,
                                [] { return QStringLiteral("Gewicht"); },
                                [](project::Values& v) { v.person.weight = 91; }));
        QVERIFY(document.history().canUndo());
    }
};

WELMORA_TEST_MAIN(TestLifetime)
#include "tst_lifetime.moc"

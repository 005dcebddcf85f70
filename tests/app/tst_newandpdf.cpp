// Datei > Neu and Datei > Als PDF speichern... through the window: a new
// project after each answer about unsaved changes, with a history of its own;
// the printout saved as a PDF named after the project, and the status bar
// saying where it went.
#include "support/ModalHelper.h"
#include "support/ProgramFixture.h"
#include "support/TestMain.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>

using welmora::test::onNextModal;
using welmora::test::ShownProgram;

namespace {

QString status(welmora::TMainForm& w) {
    return w.findChild<QLabel*>(QStringLiteral("ProjektLabel"))->text();
}

double storedAge(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const auto p = welmora::files::parseProject(f.readAll());
    return p ? p->age : -1;
}

void trigger(welmora::TMainForm& w, const char* name) {
    w.findChild<QAction*>(QString::fromLatin1(name))->trigger();
}

} // namespace

class TestNewAndPdf : public QObject {
    Q_OBJECT
private slots:
    void newAfterChanges_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("renewed");
        QTest::addColumn<double>("fileAge"); // the project file's age afterwards
        QTest::newRow("Speichern") << int(QMessageBox::Save) << true << 52.0;
        QTest::newRow("Verwerfen") << int(QMessageBox::Discard) << true << 40.0;
        QTest::newRow("Abbrechen") << int(QMessageBox::Cancel) << false << 40.0;
    }
    void newAfterChanges() {
        QFETCH(int, answer);
        QFETCH(bool, renewed);
        QFETCH(double, fileAge);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("p.wlm"));
        welmora::files::ProjectData data;
        data.age = 40;
        data.setDiary([] {
            welmora::diary::DiaryGrid g;
            g.enter(QDate(2026, 3, 1), 1800, 81);
            return g;
        }());
        QVERIFY(welmora::files::writeFileAtomically(file, welmora::files::serializeProject(data)));
        ShownProgram s;
        s.w.openfile(file, true);
        s.ui.AlterEd->setValue(52);
        QCOMPARE(status(s.w), QStringLiteral("p.wlm – geändert"));
        bool asked = false;
        onNextModal<QMessageBox>([&](QMessageBox* box) {
            asked = box->objectName() == QLatin1String("UnsavedChangesBox");
            box->button(QMessageBox::StandardButton(answer))->click();
        });
        trigger(s.w, "Neu1");
        QVERIFY(asked);
        QCOMPARE(storedAge(file), fileAge);
        if (!renewed) {
            QCOMPARE(s.text(s.ui.AlterEd), QStringLiteral("52"));
            QCOMPARE(status(s.w), QStringLiteral("p.wlm – geändert"));
            QVERIFY(s.w.history().canUndo());
            return;
        }
        // The start values, an empty diary, untitled and unchanged.
        QCOMPARE(s.text(s.ui.AlterEd), QStringLiteral("33"));
        QCOMPARE(s.text(s.ui.GrossEd), QStringLiteral("1,83"));
        QVERIFY(s.w.diary().enteredDays().empty());
        QCOMPARE(status(s.w), QStringLiteral("Unbenannt"));
        QVERIFY(s.w.document().file().isEmpty());
        QCOMPARE(s.w.document().entryDate(), QDate::currentDate());
        QCOMPARE(s.w.project().view().spanStart, QDate::currentDate().addDays(-30));
        // Its history is new: nothing to undo into the old project.
        QVERIFY(!s.w.history().canUndo());
        QTest::keyClick(&s.w, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(s.text(s.ui.AlterEd), QStringLiteral("33"));
        QVERIFY(s.w.diary().enteredDays().empty());
    }

    // Without changes there is nothing to ask; Strg+N is its key.
    void newWithoutChangesAsksNothing() {
        ShownProgram s;
        QCOMPARE(s.w.findChild<QAction*>(QStringLiteral("Neu1"))->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_N));
        s.w.project().writeDiary([](welmora::diary::DiaryGrid& g) { g.enter(QDate(2026, 1, 1), 0, 80); });
        s.w.showProject(); // that diary is the shown project's, unchanged
        trigger(s.w, "Neu1");
        QVERIFY(s.w.diary().enteredDays().empty());
    }

    // The printout into a PDF file: the dialog proposes the project's name,
    // the file is written and the status bar says where.
    void savedAsPdf() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("beispiel.wlm"));
        QVERIFY(welmora::files::writeFileAtomically(
            file, welmora::files::serializeProject(welmora::files::ProjectData{})));
        ShownProgram s;
        s.w.openfile(file, true);
        QString proposed;
        const QString pdf = dir.filePath(QStringLiteral("bericht.pdf"));
        onNextModal<QFileDialog>([&](QFileDialog* d) {
            proposed = d->selectedFiles().value(0);
            d->selectFile(pdf);
            QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
        });
        trigger(s.w, "AlsPdf1");
        QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("beispiel.pdf"));
        QCOMPARE(QFileInfo(proposed).absolutePath(), QFileInfo(file).absolutePath());
        QFile written(pdf);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.read(5) == "%PDF-");
        QVERIFY2(s.w.statusBar()->currentMessage().contains(QDir::toNativeSeparators(pdf)),
                 qPrintable(s.w.statusBar()->currentMessage()));
    }
};

WELMORA_TEST_MAIN(TestNewAndPdf)
#include "tst_newandpdf.moc"

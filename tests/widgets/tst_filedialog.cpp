// The file dialogs: the desktop's own where the platform offers one, Qt's
// dialog where it offers none (the off-screen platform of the tests), with
// the filter, the default extension and the object name they were made with.
#include "support/ModalHelper.h"
#include "support/TestMain.h"
#include "widgets/FileDialog.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTemporaryDir>

using welmora::FileDialog;
using welmora::test::onNextModal;

namespace {

struct Seen {
    bool shown = false;
    bool nativeRefused = true;
    bool qtDialog = false;
    QString objectName;
    QStringList filters;
    QString defaultSuffix;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode fileMode = QFileDialog::ExistingFile;
    bool confirmsOverwrite = true;
};

} // namespace

class TestFileDialog : public QObject {
    Q_OBJECT
private slots:
    // A name typed without an extension, of a file that does not exist, is
    // handed over with the default extension by either dialog.
    void dialogAsMade_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("open") << false;
        QTest::newRow("save") << true;
    }
    void dialogAsMade() {
        QFETCH(bool, save);
        QTemporaryDir dir;
        FileDialog dialog(save ? FileDialog::Mode::Save : FileDialog::Mode::Open,
                          QStringLiteral("Welmora Projekt (*.wlm)"), QStringLiteral("wlm"),
                          nullptr);
        dialog.setObjectName(QStringLiteral("SaveDialog1"));
        Seen seen;
        onNextModal<QFileDialog>([&seen, &dir](QFileDialog* d) {
            seen.shown = true;
            seen.nativeRefused = d->testOption(QFileDialog::DontUseNativeDialog);
            seen.objectName = d->objectName();
            seen.filters = d->nameFilters();
            seen.defaultSuffix = d->defaultSuffix();
            seen.acceptMode = d->acceptMode();
            seen.fileMode = d->fileMode();
            seen.confirmsOverwrite = !d->testOption(QFileDialog::DontConfirmOverwrite);
            d->setDirectory(dir.path());
            // Qt's own dialog, typed into as a user would.
            auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            seen.qtDialog = edit != nullptr;
            if (!edit) {
                d->reject();
                return;
            }
            edit->setFocus();
            QTest::keyClicks(edit, QStringLiteral("plan"));
            QTest::keyClick(edit, Qt::Key_Return);
            QTimer::singleShot(2000, d, [d] { d->reject(); });
        });
        const QString name = dialog.exec(nullptr);
        QVERIFY(seen.shown);
        QVERIFY(!seen.nativeRefused);
        QVERIFY(seen.qtDialog);
        QCOMPARE(seen.objectName, QStringLiteral("SaveDialog1"));
        QCOMPARE(seen.filters, QStringList{QStringLiteral("Welmora Projekt (*.wlm)")});
        QCOMPARE(seen.defaultSuffix, QStringLiteral("wlm"));
        QCOMPARE(seen.acceptMode, save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        QCOMPARE(seen.fileMode, QFileDialog::AnyFile);
        // Saving over a file that exists is asked about.
        QVERIFY(seen.confirmsOverwrite);
        QCOMPARE(QFileInfo(name).fileName(), QStringLiteral("plan.wlm"));
        QCOMPARE(QFileInfo(name).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    }

    // Another file's name chosen to save under: the dialog asks first; "No"
    // keeps the dialog and the file, "Yes" hands the name over.
    void savingOverAFileAsks_data() {
        QTest::addColumn<bool>("replace");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    void savingOverAFileAsks() {
        QFETCH(bool, replace);
        QTemporaryDir dir;
        const QString existing = dir.filePath(QStringLiteral("plan.wlm"));
        QFile f(existing);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("another project");
        f.close();
        FileDialog dialog(FileDialog::Mode::Save, QStringLiteral("Welmora Projekt (*.wlm)"),
                          QStringLiteral("wlm"), nullptr);
        bool asked = false;
        bool dialogStayed = false;
        onNextModal<QFileDialog>([&](QFileDialog* d) {
            d->setDirectory(dir.path());
            onNextModal<QMessageBox>([&, d](QMessageBox* box) {
                asked = box->text().contains(QStringLiteral("plan.wlm"));
                box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
                if (!replace)
                    QTimer::singleShot(0, d, [&, d] {
                        dialogStayed = d->isVisible();
                        d->reject();
                    });
            });
            auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            edit->setText(QStringLiteral("plan.wlm"));
            QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
        });
        const QString name = dialog.exec(nullptr);
        QVERIFY(asked);
        if (replace) {
            QCOMPARE(QFileInfo(name).absoluteFilePath(), QFileInfo(existing).absoluteFilePath());
        } else {
            QVERIFY(name.isEmpty());
            QVERIFY(dialogStayed);
        }
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("another project"));
    }
};

WELMORA_TEST_MAIN(TestFileDialog)
#include "tst_filedialog.moc"

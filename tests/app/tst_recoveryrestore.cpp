// Crash recovery at the next start: a program killed with SIGKILL leaves its
// copy behind, and the next start offers it back over its shown window:
// "Wiederherstellen" brings back every entered day, "Verwerfen" starts clean;
// a copy at the fields' highest values comes back whole; with a project on the
// command line, the question about unsaved changes comes first, the project
// the changes belong to is not opened again, and an error opening it comes
// over the shown window. The killed programs are real processes: this test
// program running the whole program in a child role, and the built welmora
// executable.
#include "files/ProjectFile.h"
#include "files/RecoveryFile.h"
#include "project/Project.h"
#include "support/ModalHelper.h"
#include "support/ProgramFixture.h"
#include "support/RecoveryCopy.h"
#include "support/TestMain.h"
#include "text/Format.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>
#include <cstdio>

using namespace welmora;
using namespace welmora::test;

namespace {

// A control of the window by its object name.
template <class T> T* child(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qFatal("no %s", name);
    return c;
}

// The environment variable that starts this program in the role of a user who
// enters the days below and keeps the program running until it is killed.
constexpr char kChildRole[] = "WELMORA_RECOVERY_TEST_CHILD";
constexpr char kReady[] = "bereit";

// An empty project at `project`, and a recovery copy of a project with the
// days, left behind for `copyOf` (no file when empty).
bool writeEmptyProjectAndCopyOfDays(const QString& project, const QString& copyOf) {
    if (!files::writeFileAtomically(project, files::serializeProject(files::ProjectData())))
        return false;
    files::ProjectData changed;
    diary::DiaryGrid grid;
    for (const Day& d : kDays)
        grid.enter(d.date, d.calories, d.weight);
    changed.setDiary(grid);
    return recoveryFiles().write(files::serializeProject(changed),
                                 {QDateTime::currentDateTime(), copyOf});
}

// The child role: the whole program, shown, with the days entered as a user
// enters them; it says so once its recovery copy holds them all and then
// runs until it is killed.
int runChild(int argc, char* argv[], const QString& project) {
    QApplication app(argc, argv);
    welmora::test::initApplicationForTests();
    Program program = createProgram(project.isEmpty() ? QStringList() : QStringList{project});
    program.mainForm->show();
    if (!QTest::qWaitForWindowExposed(program.mainForm.get()))
        return 2;
    // The command line's project is opened once the window is on the screen;
    // the days go into it after that.
    if (!QTest::qWaitFor([&] { return program.mainForm->property("started").toBool(); }) ||
        (!project.isEmpty() && status(*program.mainForm) != QFileInfo(project).fileName()))
        return 4;
    enterDays(*program.mainForm);
    QElapsedTimer t;
    t.start();
    while (!copyHoldsEveryDay()) {
        if (t.elapsed() > 20000)
            return 3;
        QTest::qWait(20);
    }
    std::printf("%s\n", kReady);
    std::fflush(stdout);
    return app.exec();
}

QProcessEnvironment childEnvironment() {
    // The same data and settings folders as this test's, German, headless.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    return env;
}

void killHard(QProcess& p) {
    QVERIFY(p.state() == QProcess::Running);
    QCOMPARE(::kill(pid_t(p.processId()), SIGKILL), 0);
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitStatus(), QProcess::CrashExit);
}


// Answers the question about unsaved changes at the end with "Verwerfen";
// with `then`, the next box after it too, and records that one.
std::shared_ptr<Asked> discardAtTheEnd(const QString& then = {}) {
    auto asked = std::make_shared<Asked>();
    onNextModal<QMessageBox>([then, asked](QMessageBox* box) {
        if (!then.isEmpty())
            onNextModal<QMessageBox>([asked, then](QMessageBox* next) {
                asked->shown = true;
                asked->text = next->text();
                for (QAbstractButton* b : next->buttons())
                    if (b->text() == then) {
                        b->click();
                        return;
                    }
                next->reject();
            });
        box->button(QMessageBox::Discard)->click();
    });
    return asked;
}

} // namespace

class TestRecoveryRestore : public QObject {
    Q_OBJECT
private slots:
    void init() { removeCopyAndState(); }
    void cleanup() { init(); }

    // A copy of a project at its fields' highest values with every day
    // entered is offered and comes back whole.
    void copyAtTheFieldsLimitsIsOffered() {
        {
            ProgramFixture fx;
            WindowAccess& ui = fx.ui;
            for (NumericField* f : {ui.GrossEd, ui.GewichtEd, ui.AlterEd, ui.ZufuhrEd, ui.TageEd,
                                    ui.GewEd, ui.KaloEd, ui.AnzTag2Ed, ui.KaloDefPro})
                f->setValue(f->maxValue());
            fx.w.project().writeDiary([](diary::DiaryGrid& grid) {
                for (QDate d(1950, 1, 1); d <= QDate(2150, 12, 31); d = d.addDays(1))
                    grid.enter(d, 10000, 1000);
            });
            child<QCheckBox>(fx.w, "TrendCheck")->click();
            QTRY_VERIFY_WITH_TIMEOUT(recoveryFiles().exists(), 5000);
            QTRY_VERIFY_WITH_TIMEOUT(recoveryFiles().read() &&
                                         recoveryFiles().read()->extras.trend,
                                     5000);
            // Left as a killed program leaves it: the copy stays.
            QFile::copy(recoveryFiles().projectPath(), recoveryFiles().projectPath() + ".keep");
            QFile::copy(recoveryFiles().infoPath(), recoveryFiles().infoPath() + ".keep");
        }
        const files::RecoveryFiles r = recoveryFiles();
        r.remove();
        QVERIFY(QFile::rename(r.projectPath() + ".keep", r.projectPath()));
        QVERIFY(QFile::rename(r.infoPath() + ".keep", r.infoPath()));
        QFile::remove(settingsFile());

        ProgramFixture fx;
        auto asked = answerNextBox(&fx.w, QStringLiteral("Wiederherstellen"));
        fx.w.show();
        QTRY_VERIFY_WITH_TIMEOUT(asked->shown, 5000);
        QCOMPARE(asked->objectName, QStringLiteral("RecoveryBox"));
        QCOMPARE(fx.text(fx.ui.GewichtEd), QStringLiteral("1000,00"));
        QCOMPARE(fx.w.diary().find(QDate(2150, 12, 31))->weight, 1000.0);
        QVERIFY(child<QCheckBox>(fx.w, "TrendCheck")->isChecked());
    }

    // A program that entered days is killed; so is the real program started
    // after it while it asks. The next start asks over its shown window and
    // either brings back every day or starts clean.
    void killedProgramsDaysComeBack_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("withFile");
        QTest::newRow("Wiederherstellen, without a file") << "Wiederherstellen" << false;
        QTest::newRow("Wiederherstellen, with a file") << "Wiederherstellen" << true;
        QTest::newRow("Verwerfen, with a file") << "Verwerfen" << true;
        QTest::newRow("Verwerfen, without a file") << "Verwerfen" << false;
    }
    void killedProgramsDaysComeBack() {
        QFETCH(QString, answer);
        QFETCH(bool, withFile);
        QTemporaryDir dir;
        QString project;
        if (withFile) {
            project = dir.filePath(QStringLiteral("diät plan.wlm"));
            QVERIFY(files::writeFileAtomically(project,
                                               files::serializeProject(files::ProjectData())));
        }

        // 1. Days entered in a running program, which is then killed.
        QProcess child;
        QProcessEnvironment env = childEnvironment();
        env.insert(QString::fromLatin1(kChildRole), project.isEmpty() ? QStringLiteral("-") : project);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted(10000));
        QByteArray out;
        QElapsedTimer t;
        t.start();
        while (!out.contains(kReady) && child.state() == QProcess::Running && t.elapsed() < 60000) {
            child.waitForReadyRead(1000);
            out += child.readAllStandardOutput();
        }
        QVERIFY2(out.contains(kReady), out.constData());
        killHard(child);
        QVERIFY(copyHoldsEveryDay());
        QVERIFY(!QFileInfo::exists(settingsFile()));
        const QByteArray copyBytes = readAll(recoveryFiles().projectPath());
        const QByteArray infoBytes = readAll(recoveryFiles().infoPath());

        // 2. The real program finds the copy and asks; killed while it asks,
        // it leaves the copy as it was.
        QProcess real;
        QProcessEnvironment realEnv = childEnvironment();
        realEnv.insert(QStringLiteral("QT_LOGGING_RULES"),
                       QStringLiteral("qt.qpa.*=false\nwelmora.recovery.info=true"));
        real.setProcessEnvironment(realEnv);
        real.start(QStringLiteral(WELMORA_PROGRAM), {});
        QVERIFY(real.waitForStarted(10000));
        QByteArray err;
        t.restart();
        while (!err.contains("asking") && real.state() == QProcess::Running && t.elapsed() < 60000) {
            real.waitForReadyRead(1000);
            err += real.readAllStandardError();
        }
        QVERIFY2(err.contains("asking"), err.constData());
        killHard(real);
        QCOMPARE(readAll(recoveryFiles().projectPath()), copyBytes);
        QCOMPARE(readAll(recoveryFiles().infoPath()), infoBytes);
        const std::optional<files::Recovery> copy = recoveryFiles().read();
        QVERIFY(copy);

        // 3. The next start asks over its shown window.
        Program program = createProgram({});
        TMainForm& w = *program.mainForm;
        QVERIFY(!holdsEveryDay(w.diary()));
        auto asked = answerNextBox(&w, answer);
        w.show();
        QTRY_VERIFY_WITH_TIMEOUT(asked->shown, 5000);
        QVERIFY(asked->overShownWindow);
        QCOMPARE(asked->objectName, QStringLiteral("RecoveryBox"));
        QCOMPARE(asked->title, QStringLiteral("Welmora"));
        QCOMPARE(asked->buttons,
                 (QStringList{QStringLiteral("Verwerfen"), QStringLiteral("Wiederherstellen")}));
        QVERIFY2(asked->text.contains(fmt::dateTime(copy->info.lastChange.toLocalTime())),
                 qPrintable(asked->text));
        QVERIFY2(asked->text.contains(withFile ? QDir::toNativeSeparators(project)
                                               : QStringLiteral("ohne Dateinamen")),
                 qPrintable(asked->text));

        if (answer == QStringLiteral("Wiederherstellen")) {
            QVERIFY(holdsEveryDay(w.diary()));
            // Still the project's state, not saved to it.
            QCOMPARE(status(w), (withFile ? QStringLiteral("diät plan.wlm")
                                          : QStringLiteral("Unbenannt")) +
                                    QStringLiteral(" – geändert"));
            QVERIFY(recoveryFiles().exists());
            if (withFile) {
                QVERIFY(w.savefile(project));
                const std::optional<files::ProjectData> saved =
                    files::parseProject(readAll(project));
                QVERIFY(saved);
                diary::DiaryGrid grid;
                saved->copyDiaryTo(grid);
                QVERIFY(holdsEveryDay(grid));
            }
        } else {
            // Back to the project as it was last saved: its file, reopened.
            QCOMPARE(w.diary().enteredDays().size(), std::size_t(0));
            QCOMPARE(status(w), withFile ? QStringLiteral("diät plan.wlm")
                                         : QStringLiteral("Unbenannt"));
            QVERIFY(!recoveryFiles().exists());
            QVERIFY(!QFileInfo::exists(recoveryFiles().infoPath()));
        }
        // Only changes of a project file are asked about at the end.
        if (status(w).endsWith(QStringLiteral("geändert")) &&
            !status(w).startsWith(QStringLiteral("Unbenannt")))
            discardAtTheEnd();
        QVERIFY(w.close());
        QVERIFY(!recoveryFiles().exists());
    }

    // A project on the command line after restored changes: the usual
    // question about unsaved changes comes first; "Verwerfen" opens the
    // project, "Abbrechen" keeps the restored state.
    void commandLineProjectAfterRestoreAsksFirst_data() {
        QTest::addColumn<int>("choice");
        QTest::newRow("Verwerfen") << int(QMessageBox::Discard);
        QTest::newRow("Abbrechen") << int(QMessageBox::Cancel);
    }
    void commandLineProjectAfterRestoreAsksFirst() {
        QFETCH(int, choice);
        QTemporaryDir dir;
        const QString project = dir.filePath(QStringLiteral("leer.wlm"));
        QVERIFY(writeEmptyProjectAndCopyOfDays(project, QString()));

        Program program = createProgram({project});
        TMainForm& w = *program.mainForm;
        auto second = std::make_shared<QString>();
        onNextModal<QMessageBox>([second, choice](QMessageBox* box) {
            onNextModal<QMessageBox>([second, choice](QMessageBox* next) {
                *second = next->objectName();
                next->button(QMessageBox::StandardButton(choice))->click();
            });
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QStringLiteral("Wiederherstellen"))
                    b->click();
        });
        w.show();
        QTRY_VERIFY_WITH_TIMEOUT(w.property("started").toBool(), 5000);
        QCOMPARE(*second, QStringLiteral("UnsavedChangesBox"));
        if (choice == QMessageBox::Discard) {
            QCOMPARE(w.diary().enteredDays().size(), std::size_t(0));
            QCOMPARE(status(w), QStringLiteral("leer.wlm"));
            QVERIFY(!recoveryFiles().exists());
        } else {
            QVERIFY(holdsEveryDay(w.diary()));
            QCOMPARE(status(w), QStringLiteral("Unbenannt – geändert"));
            QVERIFY(recoveryFiles().exists());
        }
    }

    // Changes brought back to the very project the command line names are
    // that project with its changes: it is not opened again, and nothing
    // asks to drop them. Named another way (a relative path), it is the same
    // file.
    void commandLineProjectOfTheRestoredChangesIsNotOpenedAgain_data() {
        QTest::addColumn<bool>("relative");
        QTest::newRow("the same path") << false;
        QTest::newRow("a relative path") << true;
    }
    void commandLineProjectOfTheRestoredChangesIsNotOpenedAgain() {
        QFETCH(bool, relative);
        QTemporaryDir dir;
        const QString project = dir.filePath(QStringLiteral("leer.wlm"));
        QVERIFY(writeEmptyProjectAndCopyOfDays(project, project));

        const QString named = relative ? QDir::current().relativeFilePath(project) : project;
        Program program = createProgram({named});
        TMainForm& w = *program.mainForm;
        auto questions = std::make_shared<QStringList>();
        auto waiting = std::make_shared<QPointer<QTimer>>();
        onNextModal<QMessageBox>([questions, waiting](QMessageBox* box) {
            *questions << box->objectName();
            *waiting = onNextModal<QMessageBox>([questions](QMessageBox* next) {
                *questions << next->objectName();
                next->button(QMessageBox::Discard)->click();
            });
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QStringLiteral("Wiederherstellen"))
                    b->click();
        });
        w.show();
        QTRY_VERIFY_WITH_TIMEOUT(w.property("started").toBool(), 5000);
        QTest::qWait(100);
        delete waiting->data();
        QCOMPARE(questions->size(), 1);
        QVERIFY(holdsEveryDay(w.diary()));
        QCOMPARE(status(w), QStringLiteral("leer.wlm – geändert"));
        QVERIFY(recoveryFiles().exists());
        // The diary chart shows entered days, as after opening a project, not
        // the empty month before today.
        const project::View& view = w.project().view();
        const QDate last = kDays[std::size(kDays) - 1].date;
        QVERIFY(view.spanStart <= last && last <= view.spanStart.addDays(qint64(view.shownDays)));
        // The project's file itself is as it was.
        QCOMPARE(readAll(project), files::serializeProject(files::ProjectData()));
    }

    // A project on the command line that cannot be opened (a FIFO) is
    // reported over the shown window, not before it.
    void commandLineErrorComesOverTheShownWindow() {
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("rohr.wlm"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        Program program = createProgram({fifo});
        auto asked = answerNextBox(program.mainForm.get(), QStringLiteral("OK"));
        program.mainForm->show();
        QTRY_VERIFY_WITH_TIMEOUT(asked->shown, 5000);
        QVERIFY(asked->overShownWindow);
        QCOMPARE(asked->text, QStringLiteral("Die Datei „rohr.wlm“ konnte nicht geöffnet werden: "
                                             "sie ist keine gewöhnliche Datei."));
    }
};

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsSet(kChildRole)) {
        const QString project = qEnvironmentVariable(kChildRole);
        return runChild(argc, argv, project == QStringLiteral("-") ? QString() : project);
    }
    welmora::test::Environment environment;
    QApplication app(argc, argv);
    welmora::test::initApplicationForTests();
    TestRecoveryRestore tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_recoveryrestore.moc"


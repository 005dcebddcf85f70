// Crash recovery, the copy itself: a change is copied to the data folder
// within two seconds, a start that changes nothing creates nothing, a normal
// end removes the copy and keeps it when the state cannot be kept; a copy that
// cannot be read or holds a value no field can hold is reported over the shown
// window and kept under another name.
#include "files/ProjectFile.h"
#include "files/RecoveryFile.h"
#include "project/Project.h"
#include "support/ModalHelper.h"
#include "support/ProgramFixture.h"
#include "support/RecoveryCopy.h"
#include "support/TestMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <limits>

using namespace welmora;
using namespace welmora::test;

class TestRecoveryCopy : public QObject {
    Q_OBJECT
private slots:
    void init() { removeCopyAndState(); }
    void cleanup() { init(); }

    // A single change, and changes that keep coming every 300 ms: either
    // way the copy is there within two seconds of the first change, with the
    // time of the last change and the project's file.
    void changeIsCopiedWithinTwoSeconds_data() {
        QTest::addColumn<bool>("keepChanging");
        QTest::addColumn<bool>("withFile");
        QTest::newRow("one change") << false << false;
        QTest::newRow("one change to a saved project") << false << true;
        QTest::newRow("changes every 300 ms") << true << false;
    }
    void changeIsCopiedWithinTwoSeconds() {
        QFETCH(bool, keepChanging);
        QFETCH(bool, withFile);
        QTemporaryDir dir;
        ProgramFixture fx;
        const QString project = dir.filePath(QStringLiteral("plan.wlm"));
        if (withFile)
            QVERIFY(fx.w.savefile(project));
        QVERIFY(!recoveryFiles().exists());

        const QDateTime before = QDateTime::currentDateTime();
        QElapsedTimer clock;
        clock.start();
        fx.ui.GewichtEd->setValue(91.5);
        QTimer again;
        double weight = 91.5;
        connect(&again, &QTimer::timeout, [&] { fx.ui.GewichtEd->setValue(weight += 0.5); });
        if (keepChanging)
            again.start(300);
        QTRY_VERIFY_WITH_TIMEOUT(recoveryFiles().exists(), 2000);
        QVERIFY2(clock.elapsed() <= 2000, qPrintable(QString::number(clock.elapsed())));
        again.stop();

        const std::optional<files::Recovery> copy = recoveryFiles().read();
        QVERIFY(copy);
        QVERIFY(copy->info.lastChange >= before.addMSecs(-1));
        QVERIFY(copy->info.lastChange <= QDateTime::currentDateTime());
        QCOMPARE(copy->info.projectFile, withFile ? QFileInfo(project).absoluteFilePath() : QString());
        if (!keepChanging)
            QCOMPARE(copy->project.weight, 91.5);
        else
            QVERIFY(copy->project.weight > 91.5 && copy->project.weight <= weight);
    }

    // A start that changes nothing creates nothing: looking for a copy or
    // for welmora.dat leaves a missing data folder missing.
    void startChangingNothingCreatesNothing() {
        const QString folder = files::programDataDirectory(false, QString());
        QVERIFY(QDir(folder).removeRecursively());
        {
            Program program = createProgram({});
            program.mainForm->show();
            QTRY_VERIFY_WITH_TIMEOUT(program.mainForm->property("started").toBool(), 5000);
            QTest::qWait(2000); // past the recovery copy's delay
            QVERIFY(!QFileInfo::exists(folder));
        }
        QVERIFY(!QFileInfo::exists(folder));
    }

    // Closing the window is a normal end: the state goes to welmora.dat and
    // the copy is removed.
    void closingRemovesTheCopy() {
        ProgramFixture fx;
        fx.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fx.w));
        enterDays(fx.w);
        QTRY_VERIFY_WITH_TIMEOUT(copyHoldsEveryDay(), 2000);
        // Untitled: the state goes to welmora.dat, unasked.
        QVERIFY(fx.w.close());
        QVERIFY(!recoveryFiles().exists());
        QVERIFY(!QFileInfo::exists(recoveryFiles().infoPath()));
        const std::optional<files::ProjectData> kept =
            files::parseProject(readAll(settingsFile()));
        QVERIFY(kept);
        diary::DiaryGrid grid;
        kept->copyDiaryTo(grid);
        QVERIFY(holdsEveryDay(grid));
    }

    // When the state cannot be kept in welmora.dat (here a folder stands in
    // its place), closing reports it and leaves the copy with the changes,
    // even those too recent to be copied yet, for the next start.
    void closingKeepsTheCopyWhenTheStateCannotBeKept() {
        QVERIFY(QDir().mkpath(settingsFile()));
        {
            ProgramFixture fx;
            fx.w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&fx.w));
            QTRY_VERIFY(fx.w.property("started").toBool());
            enterDays(fx.w);
            QVERIFY(!recoveryFiles().exists());
            auto asked = answerNextBox(&fx.w, QStringLiteral("OK"));
            QVERIFY(fx.w.close());
            QVERIFY(asked->shown);
            QCOMPARE(asked->text, QStringLiteral("Die Datei konnte nicht gespeichert werden."));
            QVERIFY(copyHoldsEveryDay());
        }
        QVERIFY(copyHoldsEveryDay());
        QVERIFY(QDir().rmdir(settingsFile()));

        Program program = createProgram({});
        auto asked = answerNextBox(program.mainForm.get(), QStringLiteral("Wiederherstellen"));
        program.mainForm->show();
        QTRY_VERIFY_WITH_TIMEOUT(asked->shown, 5000);
        QCOMPARE(asked->objectName, QStringLiteral("RecoveryBox"));
        QVERIFY(holdsEveryDay(program.mainForm->diary()));
    }

    void unreadableCopyIsReportedAndKept_data() {
        QTest::addColumn<QByteArray>("project");
        QTest::addColumn<QByteArray>("info");
        QTest::newRow("short project") << QByteArray("kein Projekt")
                                       << files::serializeRecoveryInfo(
                                              {QDateTime::currentDateTime(), QString()});
        QTest::newRow("info without time")
            << files::serializeProject(files::ProjectData()) << QByteArray("datei=/x.wlm\n");
    }
    void unreadableCopyIsReportedAndKept() {
        QFETCH(QByteArray, project);
        QFETCH(QByteArray, info);
        const files::RecoveryFiles r = recoveryFiles();
        QVERIFY(files::writeFileAtomically(r.infoPath(), info));
        QVERIFY(files::writeFileAtomically(r.projectPath(), project));

        ProgramFixture fx;
        auto asked = answerNextBox(&fx.w, QStringLiteral("OK"));
        fx.w.show();
        QTRY_VERIFY_WITH_TIMEOUT(asked->shown, 5000);
        QVERIFY(asked->overShownWindow);
        QCOMPARE(asked->title, QStringLiteral("Welmora"));
        QVERIFY2(asked->text.contains(QStringLiteral("konnte nicht gelesen werden")),
                 qPrintable(asked->text));
        QCOMPARE(asked->buttons, QStringList{QStringLiteral("OK")});

        // Moved aside under a name with the time, not deleted; the start goes
        // on as usual.
        QVERIFY(!r.exists());
        QVERIFY(!QFileInfo::exists(r.infoPath()));
        QDir folder(files::programDataDirectory(false, QString()));
        const QStringList kept = folder.entryList({QStringLiteral("wiederherstellung-defekt-*.wlm")});
        QCOMPARE(kept.size(), 1);
        QVERIFY2(asked->text.contains(kept.first()), qPrintable(asked->text));
        QCOMPARE(readAll(folder.filePath(kept.first())), project);
        QString infoName = kept.first();
        infoName.replace(QStringLiteral(".wlm"), QStringLiteral(".txt"));
        QCOMPARE(readAll(folder.filePath(infoName)), info);
        QCOMPARE(status(fx.w), QStringLiteral("Unbenannt"));
        for (const QString& f : folder.entryList({QStringLiteral("wiederherstellung-defekt-*")}))
            QVERIFY(folder.remove(f));
    }

    // A copy with a value no field can hold is never shown: it is reported
    // with what is wrong, kept under another name, and the start goes on
    // with the start values.
    void damagedCopyIsReportedAndKept_data() {
        QTest::addColumn<int>("at"); // -1: after the trailer
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("what");
        auto dbl = [](double d) { return QByteArray(reinterpret_cast<const char*>(&d), 8); };
        const qsizetype day = files::offset::grid +
                              16 * qsizetype(diary::DiaryGrid::index(QDate(2024, 2, 29)));
        QTest::newRow("diary weight -inf")
            << int(day + 8) << dbl(-std::numeric_limits<double>::infinity())
            << QStringLiteral("ungültiger Wert am 29.02.2024");
        QTest::newRow("diary calories subnormal")
            << int(day) << dbl(std::numeric_limits<double>::denorm_min())
            << QStringLiteral("ungültiger Wert am 29.02.2024");
        QTest::newRow("age NaN") << int(files::offset::age)
                                 << dbl(std::numeric_limits<double>::quiet_NaN())
                                 << QStringLiteral("ungültiger Wert für Alter");
        QTest::newRow("intake negative") << int(files::offset::intake) << dbl(-1000)
                                         << QStringLiteral("ungültiger Wert für Kalorienzufuhr");
        QTest::newRow("a model of 3")
            << -1 << QByteArray("WLMX\1\0\14\0\0\0MODL\4\0\0\0\3\0\0\0", 22)
            << QStringLiteral("ungültiger Wert für Vorausberechnung");
    }
    void damagedCopyIsReportedAndKept() {
        QFETCH(int, at);
        QFETCH(QByteArray, value);
        QFETCH(QString, what);
        files::ProjectData copy;
        diary::DiaryGrid grid;
        for (const Day& d : kDays)
            grid.enter(d.date, d.calories, d.weight);
        copy.setDiary(grid);
        QByteArray project = files::serializeProject(copy);
        if (at < 0)
            project += value;
        else
            project.replace(at, value.size(), value);
        const files::RecoveryFiles r = recoveryFiles();
        QVERIFY(r.write(project, {QDateTime::currentDateTime(), QString()}));
        QVERIFY(r.read()); // readable: only its values are wrong

        ProgramFixture fx;
        auto asked = answerNextBox(&fx.w, QStringLiteral("OK"));
        fx.w.show();
        QTRY_VERIFY_WITH_TIMEOUT(asked->shown, 5000);
        QVERIFY(asked->overShownWindow);
        QCOMPARE(asked->objectName, QString());
        QVERIFY2(asked->text.startsWith(QStringLiteral("Die Wiederherstellungsdatei ist beschädigt (") +
                                        what + QStringLiteral(") und wurde nicht wiederhergestellt.")),
                 qPrintable(asked->text));
        QCOMPARE(asked->buttons, QStringList{QStringLiteral("OK")});

        QVERIFY(!r.exists());
        QDir folder(files::programDataDirectory(false, QString()));
        const QStringList kept = folder.entryList({QStringLiteral("wiederherstellung-defekt-*.wlm")});
        QCOMPARE(kept.size(), 1);
        QVERIFY2(asked->text.contains(kept.first()), qPrintable(asked->text));
        QCOMPARE(readAll(folder.filePath(kept.first())), project);
        // Nothing of it is shown.
        QCOMPARE(status(fx.w), QStringLiteral("Unbenannt"));
        QVERIFY(fx.w.diary().enteredDays().empty());
        QVERIFY(fx.w.project().person() == project::Project().person());
        QVERIFY(fx.w.project().diet() == project::Project().diet());
        for (const QString& f : folder.entryList({QStringLiteral("wiederherstellung-defekt-*")}))
            QVERIFY(folder.remove(f));
    }
};

WELMORA_TEST_MAIN(TestRecoveryCopy)

#include "tst_recoverycopy.moc"

// The recovery copy in the data folder: its info text, writing, reading,
// removing, and moving an unreadable copy aside.
#include "files/ProjectExtras.h"
#include "files/RecoveryFile.h"

#include "../support/ThreadGate.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace welmora::files;

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so callers compare
// with content that is not empty.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY and QCOMPARE return from this helper only: a failed write is recorded as a failure, but
// the calling test goes on. The file is closed when f goes out of scope, so its bytes are on disk
// before the caller reads them.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray sampleProject() {
    ProjectData p;
    p.weight = 81.5;
    p.days = 42;
    welmora::diary::DiaryGrid grid;
    grid.enter(QDate(2024, 2, 29), 1800, 80.25);
    p.setDiary(grid);
    return serializeProject(p);
}

// A writer whose copies go to the folder as usual, each stopping at a gate
// between its info text and its project copy; it notes which thread wrote
// which copy and how many were written at once.
struct WriterProbe {
    welmora::test::ThreadGate gate;
    std::mutex mutex;
    std::vector<QByteArray> written;
    std::vector<std::thread::id> threads;
    std::atomic<int> atOnce{0};
    std::atomic<int> mostAtOnce{0};

    RecoveryWriter::Write write() {
        return [this](const RecoveryWriter::Copy& copy) {
            const int now = ++atOnce;
            for (int most = mostAtOnce; now > most && !mostAtOnce.compare_exchange_weak(most, now);) {
            }
            const RecoveryFiles files(copy.folder);
            bool ok = writeFileAtomically(files.infoPath(), copy.infoText);
            gate.pass();
            ok = ok && writeFileAtomically(files.projectPath(), copy.project);
            {
                const std::lock_guard lock(mutex);
                written.push_back(copy.project);
                threads.push_back(std::this_thread::get_id());
            }
            --atOnce;
            return ok;
        };
    }
    std::vector<QByteArray> writtenCopies() {
        const std::lock_guard lock(mutex);
        return written;
    }
};

RecoveryWriter::Copy copyOf(const QString& folder, const QByteArray& project) {
    return {folder, project,
            serializeRecoveryInfo({QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)), QString()})};
}

} // namespace

class TestRecoveryFile : public QObject {
    Q_OBJECT
private slots:
    void infoRoundTrip_data() {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("file");
        QTest::newRow("local time with a file")
            << QDateTime(QDate(2025, 3, 5), QTime(14, 7, 9, 123))
            << QStringLiteral("/home/anna/Diät/plan.wlm");
        QTest::newRow("without a file")
            << QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999)) << QString();
        // The value holds an equals sign itself, so a line may be split at its first one only: the
        // path must come back as "/tmp/a=b c/ä ö.wlm", not cut after "/tmp/a".
        QTest::newRow("utc, name with = and spaces")
            << QDateTime(QDate(2150, 1, 1), QTime(0, 0), Qt::UTC)
            << QStringLiteral("/tmp/a=b c/ä ö.wlm");
    }
    void infoRoundTrip() {
        QFETCH(QDateTime, time);
        QFETCH(QString, file);
        const std::optional<RecoveryInfo> back =
            parseRecoveryInfo(serializeRecoveryInfo({time, file}));
        QVERIFY(back);
        // QDateTime compares instants, so a local time may come back in UTC and still be equal.
        // Milliseconds count: 14:07:09.123 read back as 14:07:09 fails.
        QCOMPARE(back->lastChange, time);
        QCOMPARE(back->lastChange.toMSecsSinceEpoch(), time.toMSecsSinceEpoch());
        QCOMPARE(back->projectFile, file);
    }

    void infoWithoutValidTimeIsRefused_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("file only") << QByteArray("datei=/tmp/x.wlm\n");
        QTest::newRow("garbled time") << QByteArray("zeit=gestern\ndatei=\n");
        // The length is given because the first byte is zero; without it the array would end there
        // and repeat the "empty" row.
        QTest::newRow("binary") << QByteArray("\x00\xff\x10zeit", 7);
    }
    void infoWithoutValidTimeIsRefused() {
        QFETCH(QByteArray, text);
        QVERIFY(!parseRecoveryInfo(text));
    }

    // Neither an unknown key nor a line without an equals sign stops the parsing, and the keys
    // after them still count. The Z marks the time as UTC, hence 13:07:09.123 in UTC below.
    void unknownKeysAreIgnored() {
        const std::optional<RecoveryInfo> info = parseRecoveryInfo(
            "version=2\nzeit=2025-03-05T13:07:09.123Z\nohne Gleichheitszeichen\ndatei=/x.wlm\n");
        QVERIFY(info);
        QCOMPARE(info->lastChange, QDateTime(QDate(2025, 3, 5), QTime(13, 7, 9, 123), Qt::UTC));
        QCOMPARE(info->projectFile, QStringLiteral("/x.wlm"));
    }

    void writeReadRemove() {
        QTemporaryDir dir;
        const RecoveryFiles files(dir.path() + QLatin1Char('/'));
        QVERIFY(!files.exists());
        // With no copy in the folder, read() reports that by an empty optional.
        QVERIFY(!files.read());
        const QByteArray project = sampleProject();
        const RecoveryInfo info{QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)),
                                QStringLiteral("/p/q.wlm")};
        QVERIFY(files.write(project, info));
        QVERIFY(files.exists());
        // The project copy is the .wlm layout, byte for byte.
        QCOMPARE(readAll(files.projectPath()), project);
        const std::optional<Recovery> back = files.read();
        QVERIFY(back);
        QCOMPARE(back->info.lastChange, info.lastChange);
        QCOMPARE(back->info.projectFile, info.projectFile);
        // Comparing the serialized form covers whatever the layout stores without naming single
        // fields.
        QCOMPARE(serializeProject(back->project), project);
        files.remove();
        // Both paths are checked on their own because exists() is already true with the project
        // file alone, as the "no info" row below shows, so it cannot vouch for the info file.
        QVERIFY(!QFileInfo::exists(files.projectPath()));
        QVERIFY(!QFileInfo::exists(files.infoPath()));
        QVERIFY(!files.exists());
    }

    // What follows the layout (the model, the diet's first day, the need)
    // comes back with the copy.
    void copyKeepsTheBlockAfterTheLayout() {
        QTemporaryDir dir;
        const RecoveryFiles files(dir.path() + QLatin1Char('/'));
        const ProjectExtras extras{1, QDate(2026, 3, 1), 1.05};
        // The block is simply appended to the layout and handed over as one array; read() has to
        // split it again into project and extras.
        QVERIFY(files.write(sampleProject() + serializeExtras(extras),
                            {QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)), QString()}));
        const std::optional<Recovery> back = files.read();
        QVERIFY(back);
        QCOMPARE(back->extras, extras);
        QCOMPARE(serializeProject(back->project), sampleProject());
    }

    // Each way a copy can be broken makes it unreadable as a whole.
    void brokenCopyIsUnreadable_data() {
        QTest::addColumn<QByteArray>("project");
        QTest::addColumn<QByteArray>("info");
        QTest::addColumn<bool>("withInfo");
        const QByteArray good = sampleProject();
        const QByteArray info = serializeRecoveryInfo({QDateTime::currentDateTime(), {}});
        // One byte less than the fixed part is the longest project that is still too short. The
        // info is valid here, so only the project can cause the refusal.
        QTest::newRow("short project") << good.left(kFixedPartSize - 1) << info << true;
        QTest::newRow("empty project") << QByteArray() << info << true;
        // False leaves the info file out altogether, which differs from writing an empty one.
        QTest::newRow("no info") << good << QByteArray() << false;
        QTest::newRow("info without time") << good << QByteArray("datei=\n") << true;
    }
    void brokenCopyIsUnreadable() {
        QFETCH(QByteArray, project);
        QFETCH(QByteArray, info);
        QFETCH(bool, withInfo);
        QTemporaryDir dir;
        const RecoveryFiles files(dir.path() + QLatin1Char('/'));
        writeAll(files.projectPath(), project);
        if (withInfo)
            writeAll(files.infoPath(), info);
        // exists() goes by presence and not by content, so a copy can exist while read() yields
        // nothing.
        QVERIFY(files.exists());
        QVERIFY(!files.read());
    }

    void moveAsideKeepsBothFilesUnderAFreeName() {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        const RecoveryFiles files(folder);
        const QDateTime when(QDate(2025, 3, 5), QTime(14, 7, 9));
        // The same time is used in each round, so the names collide: round 1 gets the plain name,
        // round 2 ends in "-2" and round 3 in "-3". The round number in the content shows which
        // copy landed where.
        for (int round = 1; round <= 3; ++round) {
            const QByteArray project = "kaputt " + QByteArray::number(round);
            writeAll(files.projectPath(), project);
            writeAll(files.infoPath(), "zeit=nie\n");
            const QString suffix = round == 1 ? QString() : QStringLiteral("-%1").arg(round);
            const QString expected =
                folder + QStringLiteral("wiederherstellung-defekt-20250305-140709") + suffix;
            // The returned path is that of the project; the info file takes the same base name
            // with .txt.
            QCOMPARE(files.moveAside(when), expected + QStringLiteral(".wlm"));
            QVERIFY(!files.exists());
            QVERIFY(!QFileInfo::exists(files.infoPath()));
            QCOMPARE(readAll(expected + QStringLiteral(".wlm")), project);
            QCOMPARE(readAll(expected + QStringLiteral(".txt")), QByteArray("zeit=nie\n"));
        }
        // Three rounds of two files make six: nothing was overwritten and nothing stayed under the
        // old names.
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 6);
    }

    // The copy goes to the folder from the writer's own thread, while the
    // caller goes on; the files are the ones RecoveryFiles reads back.
    void writerWritesOnItsOwnThread() {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        WriterProbe probe;
        RecoveryWriter writer(probe.write());
        writer.post(copyOf(folder, sampleProject()));
        // Handed over, not written: the writer waits at the gate.
        QVERIFY(probe.gate.waitForArrivals(1));
        QVERIFY(!RecoveryFiles(folder).exists());
        probe.gate.open();
        writer.flush();
        QVERIFY(writer.takeWritten());
        QVERIFY(!writer.takeWritten());
        QCOMPARE(probe.threads.size(), std::size_t(1));
        QVERIFY(probe.threads.front() != std::this_thread::get_id());
        const std::optional<Recovery> back = RecoveryFiles(folder).read();
        QVERIFY(back);
        QCOMPARE(serializeProject(back->project), sampleProject());
        QCOMPARE(back->info.lastChange, QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)));
    }

    // Copies handed over while one is written wait for it; of those, only the
    // newest is written. Never two at once.
    void newerCopyReplacesTheOneWaiting() {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        WriterProbe probe;
        RecoveryWriter writer(probe.write());
        writer.post(copyOf(folder, "erste"));
        QVERIFY(probe.gate.waitForArrivals(1));
        writer.post(copyOf(folder, "zweite"));
        writer.post(copyOf(folder, "dritte"));
        probe.gate.open();
        writer.flush();
        QCOMPARE(probe.writtenCopies(), (std::vector<QByteArray>{"erste", "dritte"}));
        QCOMPARE(probe.mostAtOnce.load(), 1);
        QCOMPARE(readAll(RecoveryFiles(folder).projectPath()), QByteArray("dritte"));
    }

    // What the end leaves, with a copy being written and a newer one waiting:
    // the writer going away writes the newer one; drop() lets the one being
    // written finish and forgets the newer one, so that nothing is written
    // after it returns.
    void endWithACopyBeingWritten_data() {
        QTest::addColumn<bool>("destroy");
        QTest::addColumn<std::vector<QByteArray>>("expected");
        QTest::newRow("destroyed") << true << std::vector<QByteArray>{"erste", "zweite"};
        QTest::newRow("dropped") << false << std::vector<QByteArray>{"erste"};
    }
    void endWithACopyBeingWritten() {
        QFETCH(bool, destroy);
        QFETCH(std::vector<QByteArray>, expected);
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        WriterProbe probe;
        auto writer = std::make_unique<RecoveryWriter>(probe.write());
        writer->post(copyOf(folder, "erste"));
        QVERIFY(probe.gate.waitForArrivals(1));
        writer->post(copyOf(folder, "zweite"));
        probe.gate.openFromAnotherThread();
        if (destroy)
            writer.reset();
        else
            writer->drop();
        // Whole files, and nothing written after the call returned.
        QCOMPARE(probe.writtenCopies(), expected);
        QCOMPARE(readAll(RecoveryFiles(folder).projectPath()), expected.back());
        QCOMPARE(probe.atOnce.load(), 0);
        writer.reset();
        QCOMPARE(probe.writtenCopies(), expected);
    }

    // A writer that was never handed a copy starts no thread and ends at once;
    // a copy that fails is not counted as written.
    void failedCopyIsNotWritten() {
        std::atomic<int> calls{0};
        {
            RecoveryWriter idle([&calls](const RecoveryWriter::Copy&) {
                ++calls;
                return true;
            });
            idle.flush();
            idle.drop();
            QVERIFY(!idle.takeWritten());
        }
        QCOMPARE(calls.load(), 0);
        RecoveryWriter writer; // the files themselves, in a folder that is not there
        writer.post(copyOf(QStringLiteral("/nicht/vorhanden/"), sampleProject()));
        writer.flush();
        QVERIFY(!writer.takeWritten());
    }
};

QTEST_APPLESS_MAIN(TestRecoveryFile)
#include "tst_recoveryfile.moc"

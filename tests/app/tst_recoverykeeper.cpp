// The recovery keeper's writer thread: the copy is written beside the
// window, and whatever the end does (a clean end, "Verwerfen", an end that
// keeps the copy, the keeper going away) it does after the copy being
// written is done, with no copy coming back after it.
#include "app/window/RecoveryKeeper.h"
#include "files/ProjectFile.h"
#include "files/RecoveryFile.h"
#include "support/TestMain.h"
#include "support/ThreadGate.h"

#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

using namespace welmora;

namespace {

// A keeper on a folder of its own whose copies are written as usual, except
// that each stops at a gate between its info text and its project copy; it
// notes the threads that wrote them.
struct KeeperProbe {
    QTemporaryDir dir;
    welmora::test::ThreadGate gate;
    std::mutex mutex;
    std::vector<std::thread::id> writers;
    double weight = 70;
    // Goes first, with the keeper: its writer may still use what is above.
    QWidget window;
    RecoveryKeeper* keeper = nullptr;

    KeeperProbe() {
        keeper = new RecoveryKeeper(
            &window, [this](bool) { return folder(); },
            [this]() -> std::optional<RecoveryKeeper::State> {
                files::ProjectData p;
                p.weight = weight;
                return RecoveryKeeper::State{files::serializeProject(p), QString()};
            },
            [this](const files::RecoveryWriter::Copy& copy) {
                {
                    const std::lock_guard lock(mutex);
                    writers.push_back(std::this_thread::get_id());
                }
                const files::RecoveryFiles f(copy.folder);
                const bool info = files::writeFileAtomically(f.infoPath(), copy.infoText);
                gate.pass();
                return info && files::writeFileAtomically(f.projectPath(), copy.project);
            });
    }
    QString folder() const { return dir.path() + QLatin1Char('/'); }
    files::RecoveryFiles files() const { return files::RecoveryFiles(folder()); }
    bool writtenOffTheWindowThread() {
        const std::lock_guard lock(mutex);
        return !writers.empty() && std::none_of(writers.begin(), writers.end(), [](auto id) {
            return id == std::this_thread::get_id();
        });
    }
};

} // namespace

class TestRecoveryKeeper : public QObject {
    Q_OBJECT
private slots:
    // The copy is written on a thread of the keeper's own: the window goes on
    // while the copy stops half-way, and it is there once the writer is on.
    void copyIsWrittenOffTheWindowThread() {
        KeeperProbe probe;
        probe.keeper->changed();
        QTRY_VERIFY_WITH_TIMEOUT(probe.gate.arrivals() == 1, 2000);
        QVERIFY(!probe.files().exists());
        // The window's events go on meanwhile.
        bool handled = false;
        QTimer::singleShot(0, &probe.window, [&handled] { handled = true; });
        QTRY_VERIFY(handled);
        probe.gate.open();
        QTRY_VERIFY(probe.files().exists());
        QTRY_VERIFY(probe.files().read());
        QCOMPARE(probe.files().read()->project.weight, 70.0);
        QVERIFY(probe.writtenOffTheWindowThread());
    }

    // What the end leaves while a copy is being written and a newer state
    // waits: a clean end and "Verwerfen" (discard) leave no copy, not even the
    // one being written; an end that keeps the copy, and the keeper going
    // away, leave the newer state whole.
    void endWhileACopyIsWritten_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("copyLeft");
        QTest::newRow("clean end") << "end" << false;
        QTest::newRow("discard") << "discard" << false;
        QTest::newRow("end keeping the copy") << "keep" << true;
        QTest::newRow("keeper destroyed") << "destroy" << true;
    }
    void endWhileACopyIsWritten() {
        QFETCH(QString, how);
        QFETCH(bool, copyLeft);
        KeeperProbe probe;
        probe.keeper->changed();
        probe.keeper->RecoveryTimerTimer();
        QVERIFY(probe.gate.waitForArrivals(1));
        probe.weight = 80;
        probe.keeper->changed();
        probe.keeper->RecoveryTimerTimer();
        probe.gate.openFromAnotherThread();
        if (how == QLatin1String("end"))
            probe.keeper->end(false);
        else if (how == QLatin1String("discard"))
            probe.keeper->discard();
        else if (how == QLatin1String("keep"))
            probe.keeper->end(true);
        else
            delete probe.keeper;
        const files::RecoveryFiles f = probe.files();
        if (copyLeft) {
            const std::optional<files::Recovery> copy = f.read();
            QVERIFY(copy);
            QCOMPARE(copy->project.weight, 80.0);
        } else {
            QVERIFY(!f.exists());
            QVERIFY(!QFileInfo::exists(f.infoPath()));
        }
        QVERIFY(probe.writtenOffTheWindowThread());
        // Nothing comes after: the keeper (or its window) going away writes
        // no more.
        if (how != QLatin1String("destroy"))
            delete probe.keeper;
        QCOMPARE(f.exists(), copyLeft);
        QCOMPARE(QFileInfo::exists(f.infoPath()), copyLeft);
    }
};

WELMORA_TEST_MAIN(TestRecoveryKeeper)
#include "tst_recoverykeeper.moc"

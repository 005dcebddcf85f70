// The project file on the disk: reading a whole file (and refusing what is
// no regular file), writing it so that a failed save leaves the previous one
// and keeps its permissions, and the program's data folder.
#include "../support/SampleProject.h"
#include "files/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace welmora;
using namespace welmora::files;
using welmora::test::sampleProject;

// Several tests share tmp_ and therefore use file names of their own in it; those that list a
// whole directory, change permissions or need a FIFO make a fresh one. initTestCase() runs before
// the others and turns on the test mode that the data folder test depends on.
class TestProjectStorage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void readWholeFile_data();
    void readWholeFile();
    void readWholeFileStopsAtLimit();
    void readWholeFileRefusesNonRegularFiles_data();
    void readWholeFileRefusesNonRegularFiles();
    void writeCreatesAndReplaces();
    void replacedFileKeepsItsPermissions_data();
    void replacedFileKeepsItsPermissions();
    void failedWriteLeavesTargetAlone_data();
    void failedWriteLeavesTargetAlone();
    void failedWriteKeepsPreviousContents();
    void readOnlyDirectoryRefusesWrite();

    void programDataDirectoryIsCreatedOnlyOnRequest();
    void programDataDirectoryFallback_data();
    void programDataDirectoryFallback();

private:
    QTemporaryDir tmp_;
};

void TestProjectStorage::initTestCase() {
    // Keeps programDataDirectory() away from the real user's folders.
    QStandardPaths::setTestModeEnabled(true);
    // If this check fails, QtTest runs none of the test functions.
    QVERIFY(tmp_.isValid());
}

void TestProjectStorage::readWholeFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("readable");
    QTest::newRow("missing") << QStringLiteral("missing.wlm") << false;
    QTest::newRow("directory") << QStringLiteral("adir") << false;
    QTest::newRow("empty file") << QStringLiteral("empty.wlm") << true;
    QTest::newRow("project") << QStringLiteral("project.wlm") << true;
}

void TestProjectStorage::readWholeFile() {
    QFETCH(QString, name);
    QFETCH(bool, readable);
    QDir dir(tmp_.path());
    // Runs again for each row; mkpath() also succeeds when the folder is already there.
    QVERIFY(dir.mkpath(QStringLiteral("adir")));
    const QByteArray project = serializeProject(sampleProject());
    QVERIFY(writeFileAtomically(dir.filePath(QStringLiteral("empty.wlm")), QByteArray()));
    QVERIFY(writeFileAtomically(dir.filePath(QStringLiteral("project.wlm")), project));

    // The qualifier is needed: inside the class the bare name means the test slot of the same
    // name.
    const std::optional<QByteArray> data = files::readWholeFile(dir.filePath(name));
    QCOMPARE(data.has_value(), readable);
    if (name == QLatin1String("project.wlm"))
        QVERIFY(*data == project);
    if (name == QLatin1String("empty.wlm")) {
        // An optional holding an empty array is a file without contents; an optional holding
        // nothing is a failed read.
        QVERIFY(data->isEmpty());
        QVERIFY(!parseProject(*data)); // readable, but not a project
    }
}

void TestProjectStorage::readWholeFileStopsAtLimit() {
    const QString path = QDir(tmp_.path()).filePath(QStringLiteral("long.wlm"));
    QByteArray bytes = serializeProject(sampleProject());
    // The file becomes 1196428 + 100000 = 1296428 bytes long. A limit cuts the result without
    // making the read fail, and without a limit the whole file comes back.
    bytes.append(QByteArray(100000, 'x'));
    QVERIFY(writeFileAtomically(path, bytes));

    const std::optional<QByteArray> head = files::readWholeFile(path, kFileSize);
    QVERIFY(head);
    QCOMPARE(head->size(), kFileSize);
    QVERIFY(*head == bytes.left(kFileSize));
    const std::optional<QByteArray> all = files::readWholeFile(path);
    QVERIFY(all);
    QCOMPARE(all->size(), bytes.size());
}

void TestProjectStorage::readWholeFileRefusesNonRegularFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("fifo without writer") << QStringLiteral("fifo");
    QTest::newRow("endless device") << QStringLiteral("/dev/zero");
    QTest::newRow("link to a fifo") << QStringLiteral("link");
}

// Reading a FIFO would wait for a writer and /dev/zero never ends; either
// must be refused at once instead of holding up the program's start.
void TestProjectStorage::readWholeFileRefusesNonRegularFiles() {
#ifdef Q_OS_UNIX
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("project.wlm"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QVERIFY(QFile::link(fifo, dir.filePath(QStringLiteral("link.wlm"))));
    const QString path = kind == QLatin1String("fifo")   ? fifo
                         : kind == QLatin1String("link") ? dir.filePath(QStringLiteral("link.wlm"))
                                                         : kind;

    // Read as the program reads a project. A thread of its own, so that a
    // read that blocks fails the test instead of hanging it.
    auto promise = std::make_shared<std::promise<bool>>();
    // The thread may still be blocked when this function has returned, so it takes the path by
    // value and shares ownership of the promise. It is detached because joining a blocked reader
    // would hang the test as well.
    std::future<bool> read = promise->get_future();
    std::thread([path, promise] {
        promise->set_value(files::readWholeFile(path, kFileSize).has_value());
    }).detach();
    if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Lets a reader that waits on the FIFO go.
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        QFAIL("reading did not return");
    }
    QVERIFY(!read.get());
#else
    QSKIP("needs POSIX FIFOs");
#endif
}

void TestProjectStorage::writeCreatesAndReplaces() {
    const QString path = QDir(tmp_.path()).filePath(QStringLiteral("replace.wlm"));
    const QByteArray first = serializeProject(sampleProject());
    QVERIFY(writeFileAtomically(path, first));
    QCOMPARE(files::readWholeFile(path).value(), first);

    const QByteArray shorter("shorter contents");
    // Writing less than the file held shows that no tail of the former contents stays behind.
    QVERIFY(writeFileAtomically(path, shorter));
    QCOMPARE(files::readWholeFile(path).value(), shorter);
    // No temporary file is left behind.
    QCOMPARE(QDir(tmp_.path()).entryList({QStringLiteral("replace.wlm*")}, QDir::Files).size(), 1);
}

void TestProjectStorage::replacedFileKeepsItsPermissions_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("read-only for all") << 0444;
    QTest::newRow("read-only for the owner") << 0400;
    QTest::newRow("owner and group") << 0640;
    QTest::newRow("others but not group") << 0604;
    QTest::newRow("executable") << 0755;
}

void TestProjectStorage::replacedFileKeepsItsPermissions() {
#ifdef Q_OS_UNIX
    QFETCH(int, mode);
    // 0444 and 0400 lack the owner's write bit 0200, so these two rows run for root alone; 0640,
    // 0604 and 0755 have it.
    if (!(mode & 0200) && geteuid() != 0)
        QSKIP("only root can replace a read-only file");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("project.wlm"));
    const QByteArray name = QFile::encodeName(path);
    QVERIFY(writeFileAtomically(path, QByteArray("old")));
    // chmod() sets the mode exactly, whereas a mode given on creation is reduced by the umask. It
    // has to follow the first write, which creates the file.
    QCOMPARE(::chmod(name.constData(), mode_t(mode)), 0);

    const QByteArray project = serializeProject(sampleProject());
    QVERIFY(writeFileAtomically(path, project));
    struct stat st {};
    QCOMPARE(::stat(name.constData(), &st), 0);
    // st_mode also holds the file type; 07777 leaves the permission bits with setuid, setgid and
    // sticky.
    QCOMPARE(int(st.st_mode & 07777), mode);
    QCOMPARE(files::readWholeFile(path).value(), project);
#else
    QSKIP("needs POSIX permission bits");
#endif
}

void TestProjectStorage::failedWriteLeavesTargetAlone_data() {
    QTest::addColumn<QString>("target");
    // Relative to a fresh directory holding the regular file "blocker".
    QTest::newRow("parent is a regular file") << QStringLiteral("blocker/project.wlm");
    QTest::newRow("parent does not exist") << QStringLiteral("nowhere/deeper/project.wlm");
    QTest::newRow("target is a directory") << QStringLiteral("folder");
    QTest::newRow("empty name") << QString();
}

void TestProjectStorage::failedWriteLeavesTargetAlone() {
    QFETCH(QString, target);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray old("old contents");
    // Made with QFile directly, so the setup does not lean on the function under test.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.write(old);
    blocker.close();
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    // Taken after the setup, so that an entry added by the failed write, such as a folder
    // "nowhere", makes the second listing differ.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    // Joined to the directory, an empty name would become the directory's own path and test
    // another case.
    const QString path = target.isEmpty() ? QString() : dir.filePath(target);
    QVERIFY(!writeFileAtomically(path, serializeProject(ProjectData{})));

    QCOMPARE(files::readWholeFile(blocker.fileName()).value(), old);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder"))).isDir());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

// A save that fails half-way (here: the file size limit is hit) must not
// leave a truncated project where the previous one was.
void TestProjectStorage::failedWriteKeepsPreviousContents() {
#ifdef Q_OS_UNIX
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("project.wlm"));
    const QByteArray previous = serializeProject(sampleProject());
    QVERIFY(writeFileAtomically(path, previous));

    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Just the soft limit is lowered, so an ordinary user may raise it again afterwards.
    rlimit small = saved;
    small.rlim_cur = 4096;
    // By default SIGXFSZ ends the process; ignored, it lets the write past 4096 bytes fail with an
    // error that the function can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked after limit and handler are back: a failing QVERIFY returns
    // at once and would leave the limit in force for the tests that follow.
    const bool written = writeFileAtomically(path, serializeProject(ProjectData{}));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!written);
    QCOMPARE(files::readWholeFile(path).value(), previous);
    // Hidden files are listed too, to catch a temporary file with a leading dot.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
#else
    QSKIP("needs a POSIX file size limit");
#endif
}

void TestProjectStorage::readOnlyDirectoryRefusesWrite() {
#ifdef Q_OS_UNIX
    if (geteuid() == 0)
        QSKIP("permission bits do not stop root");
#endif
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("project.wlm"));
    QVERIFY(writeFileAtomically(path, QByteArray("old")));
    // The file itself stays writable; what the directory now forbids is creating or renaming files
    // in it. Overwriting in place would still succeed, and the check for "old" rules that out.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    const bool written = writeFileAtomically(path, QByteArray("new"));
    // Restored before the checks, since QTemporaryDir could not delete the file from a read-only
    // directory.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!written);
    QCOMPARE(files::readWholeFile(path).value(), QByteArray("old"));
}

void TestProjectStorage::programDataDirectoryIsCreatedOnlyOnRequest() {
    // The test deletes a folder under the generic data location; without test mode that would be
    // the user's real one.
    QVERIFY(QStandardPaths::isTestModeEnabled());
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QVERIFY(!base.isEmpty());
    const QString expected = base + QStringLiteral("/Tarvisk/Welmora 1/");
    // Clears what an interrupted run may have left, otherwise the check that looking creates
    // nothing would fail.
    QDir(base + QStringLiteral("/Tarvisk")).removeRecursively();

    const QString looked = programDataDirectory(false, QStringLiteral("/opt/welmora"));
    QCOMPARE(looked, expected);
    QVERIFY(looked.endsWith(QStringLiteral("Tarvisk/Welmora 1/")));
    QVERIFY(!QFileInfo::exists(base + QStringLiteral("/Tarvisk")));

    const QString made = programDataDirectory(true, QStringLiteral("/opt/welmora"));
    QCOMPARE(made, expected);
    QVERIFY(QFileInfo(made).isDir());
    // The settings file can be written there and read back.
    const QByteArray settings = serializeProject(sampleProject());
    QVERIFY(writeFileAtomically(made + QLatin1String(kSettingsFileName), settings));
    QCOMPARE(files::readWholeFile(looked + QLatin1String(kSettingsFileName)).value(), settings);
    QDir(base + QStringLiteral("/Tarvisk")).removeRecursively();
}

void TestProjectStorage::programDataDirectoryFallback_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("expected");
    const QString root = tmp_.path();
    // Without a base, the application folder passed as the last argument is used, with a slash
    // appended.
    QTest::newRow("no system folder") << QString() << QStringLiteral("/opt/welmora/");
    QTest::newRow("base without slash")
        << root + QStringLiteral("/data") << root + QStringLiteral("/data/Tarvisk/Welmora 1/");
    QTest::newRow("base with slash")
        << root + QStringLiteral("/data/") << root + QStringLiteral("/data/Tarvisk/Welmora 1/");
}

void TestProjectStorage::programDataDirectoryFallback() {
    QFETCH(QString, base);
    QFETCH(QString, expected);
    QCOMPARE(programDataDirectoryUnder(base, false, QStringLiteral("/opt/welmora")), expected);
    // Given with or without a closing slash, the application folder must yield exactly one. In the
    // rows that have a base it does not show in the result at all.
    QCOMPARE(programDataDirectoryUnder(base, false, QStringLiteral("/opt/welmora/")), expected);
    // Holds for all rows because false is passed for creating and no other test makes "data" in
    // tmp_.
    QVERIFY(!QFileInfo::exists(tmp_.filePath(QStringLiteral("data"))));
}

QTEST_GUILESS_MAIN(TestProjectStorage)
#include "tst_projectstorage.moc"

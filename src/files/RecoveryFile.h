#pragma once

#include "files/ProjectExtras.h"
#include "files/ProjectFile.h"

#include <QDateTime>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// The recovery copy of a running program's unsaved state, kept in the data
// folder beside welmora.dat: the project bytes in the .wlm layout
// (wiederherstellung.wlm) and a small UTF-8 text beside it
// (wiederherstellung.txt) with the time of the last change and the file of
// the project it belongs to, as "key=value" lines. Both are written
// atomically, the text first, so that a project copy never exists without the
// text that describes it. A normal end of the program removes both; a copy
// found at start is what a program that did not end normally left behind.
namespace welmora::files {

inline constexpr char kRecoveryFileName[] = "wiederherstellung.wlm";
inline constexpr char kRecoveryInfoName[] = "wiederherstellung.txt";

struct RecoveryInfo {
    QDateTime lastChange; // when the state was last changed
    QString projectFile;  // the project's file, empty when it had none
};

struct Recovery {
    ProjectData project;
    RecoveryInfo info;
    ProjectExtras extras; // what follows the layout: the model, the diet's first day
};

// The text of the info file, and back; nullopt for a text without a valid
// time. Unknown keys are ignored, so later versions may add some.
QByteArray serializeRecoveryInfo(const RecoveryInfo& info);
std::optional<RecoveryInfo> parseRecoveryInfo(const QByteArray& text);

// The recovery files inside a data folder (ending in '/').
class RecoveryFiles {
public:
    explicit RecoveryFiles(const QString& folder) : folder_(folder) {}

    QString projectPath() const { return folder_ + QString::fromLatin1(kRecoveryFileName); }
    QString infoPath() const { return folder_ + QString::fromLatin1(kRecoveryInfoName); }

    // Whether a recovery copy is there (its project file exists).
    bool exists() const;
    // Writes both files atomically; false when either could not be written.
    bool write(const QByteArray& projectBytes, const RecoveryInfo& info) const;
    // The same with the info file's text already made.
    bool write(const QByteArray& projectBytes, const QByteArray& infoText) const;
    // The copy, or nullopt when it cannot be read: the project unreadable or
    // too short, its extras block broken, the info file missing or without a
    // valid time. Its values come as stored (project::findDamage checks them).
    std::optional<Recovery> read() const;
    // Removes both files (a missing one is no error).
    void remove() const;
    // Renames the files that exist to
    // "wiederherstellung-defekt-<yyyyMMdd-HHmmss>[-n].wlm" (and .txt) with the
    // given time, never replacing a file; returns the new name of the project
    // file (or of the info file when only that one existed), empty when
    // nothing could be renamed.
    QString moveAside(const QDateTime& when) const;

private:
    QString folder_;
};

// Writes recovery copies on a thread of its own, so that the window does not
// wait for the disk (a copy is over a megabyte, written with fsync) while the
// user types. One copy is written at a time; a copy handed over while another
// is being written waits, and a newer one replaces it before it starts: only
// the latest state matters. The thread is started by the first copy, and the
// destructor writes the copy still waiting before it ends the thread.
class RecoveryWriter {
public:
    // The info's text is made by the one who hands the copy over: the time
    // is turned into UTC there, since the C library's time zone is not to be
    // read from two threads at once.
    struct Copy {
        QString folder; // the data folder, ending in '/'
        QByteArray project;
        QByteArray infoText; // serializeRecoveryInfo()
    };
    // Writes one copy, on the writer's thread; whether it was written.
    using Write = std::function<bool(const Copy&)>;
    static bool writeCopy(const Copy& copy);

    explicit RecoveryWriter(Write write = &RecoveryWriter::writeCopy);
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;

    // Hands a copy to the thread; returns at once.
    void post(Copy copy);
    // Drops the copy still waiting and waits for the one being written, so
    // that nothing writes into the folder after it returns.
    void drop();
    // Waits until every copy handed over has been written (or failed).
    void flush();
    // Whether a copy was written since the last call.
    bool takeWritten();

private:
    void run();
    bool writeOne(const Copy& copy);

    Write write_;
    std::mutex mutex_;
    std::condition_variable wake_; // a copy waits, or the end
    std::condition_variable idle_; // a copy is done
    std::optional<Copy> waiting_;
    bool writing_ = false;
    bool written_ = false;
    bool ending_ = false;
    std::thread thread_;
};

} // namespace welmora::files

#pragma once

#include "files/ProjectExtras.h"
#include "files/ProjectFile.h"

#include <QDateTime>
#include <QString>

#include <optional>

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

} // namespace welmora::files

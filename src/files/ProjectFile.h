#pragma once

#include "calc/StartValues.h"
#include "diary/DiaryGrid.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The project file (.wlm) and the settings file welmora.dat, which share one
// layout: a plain little-endian byte stream without header or padding. Floats
// are 64-bit IEEE 754, integers 32-bit two's complement, a flag is one byte
// (any non-zero value reads as true, true is written as 1). The fixed part is
// always present; the trailer (deficit and intake mode) was added later, so a
// file that stops after the fixed part is a complete project of the older form.
namespace welmora::files {

// Byte offsets of the fields.
namespace offset {
inline constexpr qsizetype height = 0;              // float, m
inline constexpr qsizetype weight = 8;              // float, kg
inline constexpr qsizetype sex = 16;                // flag, true = male
inline constexpr qsizetype sport = 17;              // flag
inline constexpr qsizetype activity = 18;           // int32, 0..4
inline constexpr qsizetype age = 22;                // float, years
inline constexpr qsizetype intake = 30;             // float, kcal per day
inline constexpr qsizetype days = 38;               // int32, diet length
inline constexpr qsizetype grid = 42;               // the diary block
inline constexpr qsizetype entryWeight = 1196394;   // float, kg
inline constexpr qsizetype entryCalories = 1196402; // float, kcal
inline constexpr qsizetype shownDays = 1196410;     // float, days shown by the diary chart
inline constexpr qsizetype showCalories = 1196418;  // flag
inline constexpr qsizetype deficit = 1196419;       // float, percent (trailer)
inline constexpr qsizetype fixedFlag = 1196427;     // flag, true = fixed intake (trailer)
} // namespace offset

inline constexpr qsizetype kFixedPartSize = 1196419;
inline constexpr qsizetype kTrailerSize = 9;
inline constexpr qsizetype kFileSize = 1196428;

static_assert(offset::grid + qsizetype(diary::DiaryGrid::kBytes) == offset::entryWeight);
static_assert(offset::showCalories + 1 == kFixedPartSize && offset::deficit == kFixedPartSize);
static_assert(offset::fixedFlag + 1 == kFileSize && kFixedPartSize + kTrailerSize == kFileSize);

// The float fields, for ProjectData::notFinite.
enum class FloatField {
    Height,
    Weight,
    Age,
    Intake,
    EntryWeight,
    EntryCalories,
    ShownDays,
    Deficit,
};
inline constexpr std::size_t kFloatFieldCount = 8;

// Everything a project file stores. The defaults are the main window's start
// values.
struct ProjectData {
    double height = calc::start::kHeight;
    double weight = calc::start::kWeight;
    bool male = true;
    bool sport = false;
    int32_t activityLevel = calc::start::kActivityLevel; // as stored; only 0..4 name a level
    double age = calc::start::kAge;
    double intake = calc::start::kIntake;
    int32_t days = calc::start::kDays;
    // The diary block, exactly diary::DiaryGrid::kBytes bytes in the grid's layout.
    std::vector<std::byte> diary = std::vector<std::byte>(diary::DiaryGrid::kBytes);
    double entryWeight = calc::start::kEntryWeight;
    double entryCalories = calc::start::kEntryCalories;
    double shownDays = calc::start::kShownDays;
    bool showCalories = false;
    // False when the file stopped after the fixed part (or inside the trailer):
    // deficit and fixedIntake then hold their defaults, and the program keeps
    // its own values for them. The writer always writes the trailer.
    bool hasTrailer = true;
    double deficit = calc::start::kDeficit;
    bool fixedIntake = true;

    // Float fields whose stored value was NaN or infinite. Such a field holds
    // its default value here; the program leaves the matching control as it
    // was. Never set by anything but parseProject.
    std::bitset<kFloatFieldCount> notFinite;

    bool isFinite(FloatField field) const { return !notFinite.test(std::size_t(field)); }
    bool hasActivityLevel() const { return activityLevel >= 0 && activityLevel <= 4; }

    // Copies the diary block into a grid, replacing all of it.
    void copyDiaryTo(diary::DiaryGrid& grid) const;
    // Takes the whole grid as the diary block.
    void setDiary(const diary::DiaryGrid& grid);
};

// The file bytes of a project, trailer included: always kFileSize bytes.
// hasTrailer and notFinite are not stored. A diary block of the wrong size is
// cut or padded with zeros to diary::DiaryGrid::kBytes.
QByteArray serializeProject(const ProjectData& project);

// Reads a project. nullopt when the bytes are fewer than the fixed part. A file
// that ends inside the trailer is read as one without a trailer; bytes after
// the trailer are left to parseExtras. Non-finite float fields are flagged in
// notFinite; the diary block and the integers are returned as stored, without
// any check: whether the values are ones the program could hold is for
// project::findDamage to say, before anything is shown.
std::optional<ProjectData> parseProject(const QByteArray& bytes);

// Why a file could not be read.
enum class ReadFailure {
    None,
    Missing,      // no such file
    Directory,    // a folder
    NotRegular,   // a FIFO, a device or a socket
    NoPermission, // not readable by the user
    Error,        // the reading itself failed
};

// The contents of a file, or nullopt when it cannot be opened or read (a
// missing file, no permission, or anything but a regular file: a directory,
// a FIFO or a device is refused without waiting on it); `failure`, when
// given, then says why. With maxBytes >= 0 at most that many bytes are read
// from the start; a project needs no more than kFileSize, and the limit keeps
// an unrelated huge file from being loaded whole.
std::optional<QByteArray> readWholeFile(const QString& path, qint64 maxBytes = -1,
                                        ReadFailure* failure = nullptr);

// Keeps a file that must not be read again under another name in its folder:
// "<name>-defekt-<yyyyMMdd-HHmmss>[-n].<suffix>" with the given time, never
// replacing a file. The new path, or empty when it could not be renamed.
QString moveAsideAsDamaged(const QString& path, const QDateTime& when);

// Writes data to path through a temporary file in the same directory that
// replaces the target only once everything is written. False when anything
// fails; the previous file, if any, is then left as it was. A replaced file's
// permission bits are kept.
bool writeFileAtomically(const QString& path, const QByteArray& data);

// The per-user data directory, which holds the settings file welmora.dat:
// the system's per-user application data folder followed by
// "Tarvisk/Welmora 1/". It always ends in '/'. When the system names no such
// folder, the fallback (the program's own directory) is returned instead,
// also ending in '/'. Only with create true are missing directories made.
QString programDataDirectory(bool create, const QString& fallback);

// The same below a given base folder; an empty base selects the fallback.
QString programDataDirectoryUnder(const QString& base, bool create, const QString& fallback);

// The settings file's name inside programDataDirectory().
inline constexpr char kSettingsFileName[] = "welmora.dat";

} // namespace welmora::files

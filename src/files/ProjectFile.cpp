/*
 * Converts a project between its in-memory form and a byte array of fixed layout, and moves such
 * bytes to and from disk. One table of offsets and members drives both directions, so writer and
 * reader cannot disagree about where a field lies; the diary block bypasses it and is copied as
 * raw memory. Loading runs from readWholeFile to parseProject, saving from serializeProject to
 * writeFileAtomically, and the two conversions never touch the disk. The other functions rename a
 * damaged file out of the way and build the data directory's path.
 */
#include "files/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <variant>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace welmora::files {
namespace {

// Byte-wise little-endian access, independent of the host's byte order.
void putUInt(char* out, uint64_t value, int size) {
    // Lowest byte first: 0x0102 with size 4 is stored as 02 01 00 00.
    for (int i = 0; i < size; ++i)
        out[i] = char((value >> (8 * i)) & 0xff);
}

uint64_t getUInt(const char* in, int size) {
    uint64_t value = 0;
    // The cast to unsigned char has to come before the widening: where char is signed, a byte F0
    // would otherwise become a negative number and set all the bits above its own eight.
    for (int i = 0; i < size; ++i)
        value |= uint64_t(static_cast<unsigned char>(in[i])) << (8 * i);
    return value;
}

// The array must already reach to at + 8, since the write goes through a raw pointer and grows
// nothing. serializeProject allocates the full kFileSize before it calls any of these.
void putDouble(QByteArray& out, qsizetype at, double value) {
    putUInt(out.data() + at, std::bit_cast<uint64_t>(value), 8);
}
void putInt32(QByteArray& out, qsizetype at, int32_t value) {
    putUInt(out.data() + at, static_cast<uint32_t>(value), 4);
}
void putFlag(QByteArray& out, qsizetype at, bool value) {
    out[at] = value ? 1 : 0;
}

double getDouble(const QByteArray& in, qsizetype at) {
    return std::bit_cast<double>(getUInt(in.constData() + at, 8));
}
int32_t getInt32(const QByteArray& in, qsizetype at) {
    return static_cast<int32_t>(static_cast<uint32_t>(getUInt(in.constData() + at, 4)));
}
bool getFlag(const QByteArray& in, qsizetype at) {
    return in.at(at) != 0;
}

// The fields around the diary block, each written once for both directions:
// where it lies, what it is and which member of ProjectData holds it. The
// diary block itself is copied whole.
struct FloatSlot {
    double ProjectData::*member;
    // The bit to set in ProjectData::notFinite when the stored value is rejected.
    FloatField field;
};
using Slot = std::variant<FloatSlot, bool ProjectData::*, int32_t ProjectData::*>;

struct Field {
    qsizetype at;
    Slot slot;
    // Marks a field beyond kFixedPartSize. parseProject must skip it for a shorter file, or the
    // read would run past the end of the bytes.
    bool trailer = false;
};

// Each row carries its own offset, so the order of rows has no effect on the file. A member
// without a row here is neither saved nor loaded, apart from the diary block.
const Field kFields[] = {
    {offset::height, FloatSlot{&ProjectData::height, FloatField::Height}},
    {offset::weight, FloatSlot{&ProjectData::weight, FloatField::Weight}},
    {offset::sex, &ProjectData::male},
    {offset::sport, &ProjectData::sport},
    {offset::activity, &ProjectData::activityLevel},
    {offset::age, FloatSlot{&ProjectData::age, FloatField::Age}},
    {offset::intake, FloatSlot{&ProjectData::intake, FloatField::Intake}},
    {offset::days, &ProjectData::days},
    {offset::entryWeight, FloatSlot{&ProjectData::entryWeight, FloatField::EntryWeight}},
    {offset::entryCalories, FloatSlot{&ProjectData::entryCalories, FloatField::EntryCalories}},
    {offset::shownDays, FloatSlot{&ProjectData::shownDays, FloatField::ShownDays}},
    {offset::showCalories, &ProjectData::showCalories},
    {offset::deficit, FloatSlot{&ProjectData::deficit, FloatField::Deficit}, true},
    {offset::fixedFlag, &ProjectData::fixedIntake, true},
};

// Joins several lambdas into one callable, from which std::visit picks by the type held in the
// Slot. A new Slot alternative without a matching lambda does not compile.
template <class... F> struct Overloaded : F... {
    using F::operator()...;
};
template <class... F> Overloaded(F...) -> Overloaded<F...>;

void putField(QByteArray& out, const Field& f, const ProjectData& p) {
    std::visit(Overloaded{[&](const FloatSlot& s) { putDouble(out, f.at, p.*s.member); },
                          [&](bool ProjectData::*m) { putFlag(out, f.at, p.*m); },
                          [&](int32_t ProjectData::*m) { putInt32(out, f.at, p.*m); }},
               f.slot);
}

// A float field is taken when it is a finite number; otherwise the member
// keeps its default and the field is flagged.
void getField(const QByteArray& in, const Field& f, ProjectData& p) {
    std::visit(Overloaded{[&](const FloatSlot& s) {
                              const double value = getDouble(in, f.at);
                              if (std::isfinite(value))
                                  p.*s.member = value;
                              else
                                  p.notFinite.set(std::size_t(s.field));
                          },
                          [&](bool ProjectData::*m) { p.*m = getFlag(in, f.at); },
                          [&](int32_t ProjectData::*m) { p.*m = getInt32(in, f.at); }},
               f.slot);
}

QString withTrailingSlash(QString path) {
    // An empty path stays empty; a lone slash would turn it into the root directory.
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

} // namespace

void ProjectData::copyDiaryTo(diary::DiaryGrid& grid) const {
    // A block of the wrong size is tolerated: 100 bytes would fill the first 100 of the grid and
    // the rest is zeroed, so no earlier entry of the grid survives. Excess bytes are ignored.
    const std::size_t n = std::min(diary.size(), diary::DiaryGrid::kBytes);
    std::memcpy(grid.bytes(), diary.data(), n);
    std::memset(grid.bytes() + n, 0, diary::DiaryGrid::kBytes - n);
}

void ProjectData::setDiary(const diary::DiaryGrid& grid) {
    diary.assign(grid.bytes(), grid.bytes() + diary::DiaryGrid::kBytes);
}

QByteArray serializeProject(const ProjectData& p) {
    // Filled with zeros first, so that a diary block that is too short leaves zeros up to the next
    // field.
    QByteArray out(kFileSize, '\0');
    for (const Field& f : kFields)
        putField(out, f, p);
    // The diary block is the grid's memory, which is little-endian already.
    const std::size_t n = std::min(p.diary.size(), diary::DiaryGrid::kBytes);
    if (n > 0)
        std::memcpy(out.data() + offset::grid, p.diary.data(), n);
    return out;
}

std::optional<ProjectData> parseProject(const QByteArray& in) {
    // This one check covers every read below that is not marked as trailer, the whole diary block
    // included, because all of them end at or before kFixedPartSize.
    if (in.size() < kFixedPartSize)
        return std::nullopt;

    ProjectData p;
    // All or nothing: 1196427 bytes hold the deficit completely but lack the last flag, so both
    // trailer fields keep their defaults. From 1196428 bytes on both are read.
    p.hasTrailer = in.size() >= kFileSize;
    for (const Field& f : kFields)
        if (p.hasTrailer || !f.trailer)
            getField(in, f, p);
    const auto* grid = reinterpret_cast<const std::byte*>(in.constData() + offset::grid);
    p.diary.assign(grid, grid + diary::DiaryGrid::kBytes);
    return p;
}

std::optional<QByteArray> readWholeFile(const QString& path, qint64 maxBytes,
                                        ReadFailure* failure) {
    auto fail = [failure](ReadFailure why) -> std::optional<QByteArray> {
        if (failure)
            *failure = why;
        return std::nullopt;
    };
    if (failure)
        *failure = ReadFailure::None;
    QFile file(path);
#ifdef Q_OS_UNIX
    // Opening a FIFO for reading would wait for a writer, and a device could
    // block in the read. The file is opened without waiting and checked to be
    // a regular file before anything is read; checking the name first would
    // leave a gap in which the file could be replaced.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Saved at once, because a later library call may overwrite errno.
        const int error = errno;
        // ENOTDIR means that a part of the path before the last is not a directory, so the file
        // cannot exist either.
        if (error == ENOENT || error == ENOTDIR)
            return fail(ReadFailure::Missing);
        if (error == EACCES || error == EPERM)
            return fail(ReadFailure::NoPermission);
        return fail(ReadFailure::Error);
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return fail(ReadFailure::Error);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(st.st_mode) ? ReadFailure::Directory : ReadFailure::NotRegular);
    }
    // Non-blocking mode was wanted for the open alone and is switched off for the reading. Until
    // file.open succeeds the descriptor belongs to this function and is closed by hand on each
    // failure; afterwards AutoCloseHandle makes QFile close it.
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(ReadFailure::Error);
    }
#else
    const QFileInfo info(path);
    if (!info.exists())
        return fail(ReadFailure::Missing);
    if (info.isDir())
        return fail(ReadFailure::Directory);
    if (!info.isFile())
        return fail(ReadFailure::NotRegular);
    // Readability is asked about only after the open has failed, to choose the reason reported.
    if (!file.open(QIODevice::ReadOnly))
        return fail(info.isReadable() ? ReadFailure::Error : ReadFailure::NoPermission);
#endif
    // A file longer than maxBytes is no failure: the caller gets its beginning and no sign that
    // more follows.
    QByteArray data = maxBytes >= 0 ? file.read(maxBytes) : file.readAll();
    // An empty array may come from an empty file or from a failed read; only error() tells them
    // apart.
    if (file.error() != QFileDevice::NoError)
        return fail(ReadFailure::Error);
    return data;
}

QString moveAsideAsDamaged(const QString& path, const QDateTime& when) {
    const QFileInfo info(path);
    // completeBaseName cuts at the last dot only, so "diet.v2.wlm" keeps "diet.v2" in the stem and
    // gets ".wlm" back as its suffix.
    const QString stem = info.dir().filePath(info.completeBaseName() + QStringLiteral("-defekt-") +
                                             when.toString(QStringLiteral("yyyyMMdd-HHmmss")));
    const QString suffix =
        info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString target = stem + suffix;
    // The first name has no number and the next one gets -2.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = stem + QStringLiteral("-%1").arg(n) + suffix;
    // QFile::rename does not overwrite, so a file that takes the name after the loop makes this
    // fail and return an empty string instead of being lost.
    return QFile::rename(path, target) ? target : QString();
}

bool writeFileAtomically(const QString& path, const QByteArray& data) {
    // QSaveFile copies the old file's permissions through QFileInfo, which
    // adds the current user's rights: for root a read-only 0444 file would
    // come back as 0644. The replacement gets exactly the owner, group and
    // other bits of the file it replaces.
    const QFileInfo existing(path);
    const bool replacing = existing.exists();
    const QFileDevice::Permissions keep =
        existing.permissions() &
        ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // For a new file keep holds no usable rights, so it is applied only when a file is replaced.
    // This happens before commit, so the target never appears with other permissions.
    if (replacing && !file.setPermissions(keep)) {
        file.cancelWriting();
        return false;
    }
    // A short write, as on a full disk, counts as failure. Cancelling discards the temporary file
    // and leaves the target alone.
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    // Only here does the temporary file take the target's place; its result must be passed on,
    // since this step can fail too.
    return file.commit();
}

QString programDataDirectoryUnder(const QString& base, bool create, const QString& fallback) {
    // The fallback is returned as it is, without being created even when create is true.
    if (base.isEmpty())
        return withTrailingSlash(fallback);
    const QString dir = withTrailingSlash(base) + QStringLiteral("Tarvisk/Welmora 1/");
    if (create)
        QDir().mkpath(dir);
    return dir;
}

QString programDataDirectory(bool create, const QString& fallback) {
    return programDataDirectoryUnder(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), create, fallback);
}

} // namespace welmora::files

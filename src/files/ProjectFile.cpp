#include "files/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace welmora::files {
namespace {

// Byte-wise little-endian access, independent of the host's byte order.
void putUInt(char* out, uint64_t value, int size) {
    for (int i = 0; i < size; ++i)
        out[i] = char((value >> (8 * i)) & 0xff);
}

uint64_t getUInt(const char* in, int size) {
    uint64_t value = 0;
    for (int i = 0; i < size; ++i)
        value |= uint64_t(static_cast<unsigned char>(in[i])) << (8 * i);
    return value;
}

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

// Reads a float field into target when it is a finite number; otherwise the
// target keeps its default and the field is flagged.
void getFloatField(const QByteArray& in, qsizetype at, FloatField field, double& target,
                   std::bitset<kFloatFieldCount>& notFinite) {
    const double value = getDouble(in, at);
    if (std::isfinite(value))
        target = value;
    else
        notFinite.set(std::size_t(field));
}

// Diary values that are no finite number (all exponent bits set) count as not
// entered. Written without a branch so that the loop over the 150 000 values
// is vectorized.
void sanitizeDiary(std::vector<std::byte>& block) {
    constexpr uint64_t kExponent = 0x7ff0000000000000;
    for (std::size_t at = 0; at + 8 <= block.size(); at += 8) {
        uint64_t bits;
        std::memcpy(&bits, block.data() + at, 8);
        bits = (bits & kExponent) == kExponent ? 0 : bits;
        std::memcpy(block.data() + at, &bits, 8);
    }
}

QString withTrailingSlash(QString path) {
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

} // namespace

void ProjectData::copyDiaryTo(diary::DiaryGrid& grid) const {
    const std::size_t n = std::min(diary.size(), diary::DiaryGrid::kBytes);
    std::memcpy(grid.bytes(), diary.data(), n);
    std::memset(grid.bytes() + n, 0, diary::DiaryGrid::kBytes - n);
}

void ProjectData::setDiary(const diary::DiaryGrid& grid) {
    diary.assign(grid.bytes(), grid.bytes() + diary::DiaryGrid::kBytes);
}

QByteArray serializeProject(const ProjectData& p) {
    QByteArray out(kFileSize, '\0');
    putDouble(out, offset::height, p.height);
    putDouble(out, offset::weight, p.weight);
    putFlag(out, offset::sex, p.male);
    putFlag(out, offset::sport, p.sport);
    putInt32(out, offset::activity, p.activityLevel);
    putDouble(out, offset::age, p.age);
    putDouble(out, offset::intake, p.intake);
    putInt32(out, offset::days, p.days);
    // The diary block is the grid's memory, which is little-endian already.
    const std::size_t n = std::min(p.diary.size(), diary::DiaryGrid::kBytes);
    if (n > 0)
        std::memcpy(out.data() + offset::grid, p.diary.data(), n);
    putDouble(out, offset::entryWeight, p.entryWeight);
    putDouble(out, offset::entryCalories, p.entryCalories);
    putDouble(out, offset::shownDays, p.shownDays);
    putFlag(out, offset::showCalories, p.showCalories);
    putDouble(out, offset::deficit, p.deficit);
    putFlag(out, offset::fixedFlag, p.fixedIntake);
    return out;
}

std::optional<ProjectData> parseProject(const QByteArray& in) {
    if (in.size() < kFixedPartSize)
        return std::nullopt;

    ProjectData p;
    getFloatField(in, offset::height, FloatField::Height, p.height, p.notFinite);
    getFloatField(in, offset::weight, FloatField::Weight, p.weight, p.notFinite);
    p.male = getFlag(in, offset::sex);
    p.sport = getFlag(in, offset::sport);
    p.activityLevel = getInt32(in, offset::activity);
    getFloatField(in, offset::age, FloatField::Age, p.age, p.notFinite);
    getFloatField(in, offset::intake, FloatField::Intake, p.intake, p.notFinite);
    p.days = getInt32(in, offset::days);
    const auto* grid = reinterpret_cast<const std::byte*>(in.constData() + offset::grid);
    p.diary.assign(grid, grid + diary::DiaryGrid::kBytes);
    sanitizeDiary(p.diary);
    getFloatField(in, offset::entryWeight, FloatField::EntryWeight, p.entryWeight, p.notFinite);
    getFloatField(in, offset::entryCalories, FloatField::EntryCalories, p.entryCalories,
                  p.notFinite);
    getFloatField(in, offset::shownDays, FloatField::ShownDays, p.shownDays, p.notFinite);
    p.showCalories = getFlag(in, offset::showCalories);

    p.hasTrailer = in.size() >= kFileSize;
    if (p.hasTrailer) {
        getFloatField(in, offset::deficit, FloatField::Deficit, p.deficit, p.notFinite);
        p.fixedIntake = getFlag(in, offset::fixedFlag);
    }
    return p;
}

std::optional<QByteArray> readWholeFile(const QString& path, qint64 maxBytes) {
    QFile file(path);
#ifdef Q_OS_UNIX
    // Opening a FIFO for reading would wait for a writer, and a device could
    // block in the read. The file is opened without waiting and checked to be
    // a regular file before anything is read; checking the name first would
    // leave a gap in which the file could be replaced.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
#else
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
#endif
    QByteArray data = maxBytes >= 0 ? file.read(maxBytes) : file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return data;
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
    if (replacing && !file.setPermissions(keep)) {
        file.cancelWriting();
        return false;
    }
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString programDataDirectoryUnder(const QString& base, bool create, const QString& fallback) {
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

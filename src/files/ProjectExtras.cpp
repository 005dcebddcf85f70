/*
 * Converts the extra project values to and from the tagged block that follows the fixed-size part
 * of a project file. Writing leaves out values that equal their defaults, and reading starts from
 * a default ProjectExtras, so an absent entry comes back as its default. Both directions depend on
 * the same tags and data sizes, and must be changed together. Reading gives up on the whole block
 * at the first malformed entry, rather than returning part of it.
 */
#include "files/ProjectExtras.h"

#include "diary/DiaryGrid.h"
#include "files/ProjectFile.h"

#include <QtEndian>

#include <cstring>

namespace welmora::files {
namespace {

// These arrays have no terminating NUL, so they must be copied and compared with an explicit
// length of 4. A changed tag would make entries in existing files unknown, and they would be
// skipped silently.
constexpr char kMagic[4] = {'W', 'L', 'M', 'X'};
constexpr char kModelTag[4] = {'M', 'O', 'D', 'L'};
constexpr char kBeginTag[4] = {'B', 'E', 'G', 'N'};
constexpr char kNeedTag[4] = {'N', 'E', 'E', 'D'};
constexpr char kStateFileTag[4] = {'F', 'I', 'L', 'E'};
constexpr char kStateChangedTag[4] = {'C', 'H', 'N', 'G'};
// A path longer than any file system takes is no path.
constexpr quint32 kMaxPathBytes = 16 * 1024;
// The diary chart's switches, one byte each, written only when on.
constexpr char kTrendTag[4] = {'T', 'R', 'N', 'D'};
constexpr char kPlanTag[4] = {'P', 'L', 'A', 'N'};
constexpr char kShowFatTag[4] = {'F', 'M', 'A', 'S'};
// The measured body fat, a double; none unmeasured.
constexpr char kMeasuredFatTag[4] = {'F', 'A', 'T', 'P'};
// The diary's body fat: int32 cell, double percent, per day that has one, in
// rising order of the cells; and the entry field's value.
constexpr char kFatTag[4] = {'F', 'E', 'T', 'T'};
constexpr char kEntryFatTag[4] = {'F', 'E', 'T', 'E'};
// The packed size on disk, 12 bytes; a struct of an int and a double may be padded to more, so
// entries are written and read field by field.
constexpr quint32 kFatEntryBytes = 4 + 8;
constexpr qsizetype kHeaderSize = 4 + 2 + 4;

// The length counts the data alone, without the 8 bytes of tag and length before it. The tag
// pointer must have 4 readable bytes.
void putEntry(QByteArray& out, const char* tag, const QByteArray& data) {
    out.append(tag, 4);
    char length[4];
    qToLittleEndian<quint32>(quint32(data.size()), length);
    out.append(length, 4);
    out.append(data);
}

QByteArray int32Bytes(qint32 v) {
    char b[4];
    qToLittleEndian<qint32>(v, b);
    return QByteArray(b, 4);
}

QByteArray doubleBytes(double v) {
    // Copying the bits into an integer lets the byte order be fixed without changing the value, so
    // a double comes back bit for bit through doubleAt().
    quint64 bits = 0;
    std::memcpy(&bits, &v, 8);
    char b[8];
    qToLittleEndian<quint64>(bits, b);
    return QByteArray(b, 8);
}

double doubleAt(const char* p) {
    const quint64 bits = qFromLittleEndian<quint64>(p);
    double v = 0;
    std::memcpy(&v, &bits, 8);
    return v;
}

} // namespace

QByteArray serializeExtras(const ProjectExtras& extras) {
    // Without this return, a project of defaults would still get a 10-byte header with no entries.
    if (extras.empty())
        return {};
    QByteArray entries;
    // A project whose only extra is model 1 gets one entry of 4 + 4 + 4 = 12 bytes, and with the
    // header a block of 22 bytes.
    if (extras.model != 0)
        putEntry(entries, kModelTag, int32Bytes(extras.model));
    if (extras.dietBegin.isValid())
        putEntry(entries, kBeginTag, int32Bytes(qint32(extras.dietBegin.toJulianDay())));
    if (extras.needFactor != 1.0)
        putEntry(entries, kNeedTag, doubleBytes(extras.needFactor));
    if (!extras.stateFile.isEmpty())
        putEntry(entries, kStateFileTag, extras.stateFile.toUtf8());
    if (extras.stateChanged)
        putEntry(entries, kStateChangedTag, int32Bytes(1));
    if (extras.trend)
        putEntry(entries, kTrendTag, QByteArray(1, '\1'));
    if (extras.showPlan)
        putEntry(entries, kPlanTag, QByteArray(1, '\1'));
    if (extras.showFat)
        putEntry(entries, kShowFatTag, QByteArray(1, '\1'));
    // Presence decides here, not the value: a measured 0 would be written. For entryFat below, 0
    // itself means that there is none.
    if (extras.fatPercent)
        putEntry(entries, kMeasuredFatTag, doubleBytes(*extras.fatPercent));
    if (extras.entryFat != 0)
        putEntry(entries, kEntryFatTag, doubleBytes(extras.entryFat));
    if (!extras.bodyFat.empty()) {
        QByteArray fat;
        fat.reserve(qsizetype(extras.bodyFat.size() * kFatEntryBytes));
        // The map iterates in rising order of the cells, which parseExtras() insists on; a
        // container without that order would produce blocks that are refused on reading.
        for (const auto& [cell, percent] : extras.bodyFat) {
            fat.append(int32Bytes(cell));
            fat.append(doubleBytes(percent));
        }
        putEntry(entries, kFatTag, fat);
    }
    QByteArray out(kMagic, 4);
    char version[2];
    qToLittleEndian<quint16>(quint16(kExtrasVersion), version);
    out.append(version, 2);
    // The entries are collected first because their total length has to stand before them.
    out.append(int32Bytes(qint32(entries.size())));
    out.append(entries);
    return out;
}

std::optional<ProjectExtras> parseExtras(const QByteArray& file) {
    ProjectExtras extras;
    // A file that ends at or before the fixed size has no block, which is the normal case of a
    // project without extras and not an error.
    if (file.size() <= kFileSize)
        return extras;
    const QByteArray block = file.mid(kFileSize);
    // The size is checked first, so that the comparison and the length at offset 6 stay inside the
    // block.
    if (block.size() < kHeaderSize || std::memcmp(block.constData(), kMagic, 4) != 0)
        return std::nullopt;
    // Offset 6 lies past the 4 magic bytes and the 2 version bytes. The version does not steer the
    // reading; newer entries are handled by skipping their tags.
    const quint32 length = qFromLittleEndian<quint32>(block.constData() + 6);
    // A length shorter than the remaining bytes is accepted, and what follows the entries is
    // ignored.
    if (length > quint32(block.size() - kHeaderSize))
        return std::nullopt;
    const char* p = block.constData() + kHeaderSize;
    const char* end = p + length;
    while (p < end) {
        // An entry needs 8 bytes for its tag and length, even when its data is empty.
        if (end - p < 8)
            return std::nullopt;
        const char* tag = p;
        const quint32 size = qFromLittleEndian<quint32>(p + 4);
        p += 8;
        // Compared with the bytes left instead of forming p + size first, which could point far
        // outside the buffer.
        if (size > quint32(end - p))
            return std::nullopt;
        if (std::memcmp(tag, kModelTag, 4) == 0) {
            if (size != 4)
                return std::nullopt;
            extras.model = qFromLittleEndian<qint32>(p);
        } else if (std::memcmp(tag, kBeginTag, 4) == 0) {
            if (size != 4)
                return std::nullopt;
            // Every 32-bit day number is a valid date.
            extras.dietBegin = QDate::fromJulianDay(qFromLittleEndian<qint32>(p));
        } else if (std::memcmp(tag, kNeedTag, 4) == 0) {
            if (size != 8)
                return std::nullopt;
            extras.needFactor = doubleAt(p);
        } else if (std::memcmp(tag, kEntryFatTag, 4) == 0) {
            if (size != 8)
                return std::nullopt;
            extras.entryFat = doubleAt(p);
        } else if (std::memcmp(tag, kFatTag, 4) == 0) {
            // Two days take 24 bytes. An empty entry is refused because the writer leaves it out
            // when no day has a value.
            if (size == 0 || size % kFatEntryBytes != 0)
                return std::nullopt;
            // Cells inside the grid, each once, rising, as they are written.
            int last = -1;
            for (const char* q = p; q < p + size; q += kFatEntryBytes) {
                const qint32 cell = qFromLittleEndian<qint32>(q);
                // Starting from -1, this one comparison refuses negative, repeated and falling
                // cells: 5 then 9 passes, 5 then 5 does not.
                if (cell <= last || cell >= diary::DiaryGrid::kCells)
                    return std::nullopt;
                // As the cells rise, the end is the right hint and each insertion avoids a search.
                extras.bodyFat.emplace_hint(extras.bodyFat.end(), cell, doubleAt(q + 4));
                last = cell;
            }
        } else if (std::memcmp(tag, kTrendTag, 4) == 0 || std::memcmp(tag, kPlanTag, 4) == 0) {
            // A switch is a byte of 0 or 1.
            if (size != 1 || static_cast<unsigned char>(*p) > 1)
                return std::nullopt;
            (tag[0] == 'T' ? extras.trend : extras.showPlan) = *p == 1;
        } else if (std::memcmp(tag, kShowFatTag, 4) == 0) {
            // The cast matters where char is signed: a byte of 0xFF would be -1 there and pass as
            // not greater than 1.
            if (size != 1 || static_cast<unsigned char>(*p) > 1)
                return std::nullopt;
            extras.showFat = *p == 1;
        } else if (std::memcmp(tag, kMeasuredFatTag, 4) == 0) {
            if (size != 8)
                return std::nullopt;
            const quint64 bits = qFromLittleEndian<quint64>(p);
            double fat = 0;
            std::memcpy(&fat, &bits, 8);
            extras.fatPercent = fat;
        } else if (std::memcmp(tag, kStateFileTag, 4) == 0) {
            // An untitled project is stored by leaving the entry out, so an empty path is not a
            // valid form of it.
            if (size == 0 || size > kMaxPathBytes)
                return std::nullopt;
            const QByteArray bytes(p, qsizetype(size));
            const QString path = QString::fromUtf8(bytes);
            // Bytes that are no UTF-8 text, or a NUL inside, are no path.
            if (path.toUtf8() != bytes || path.contains(QChar(0)))
                return std::nullopt;
            extras.stateFile = path;
        } else if (std::memcmp(tag, kStateChangedTag, 4) == 0) {
            // Unlike the chart's one-byte switches, this flag is stored as a 32-bit integer, so 4
            // bytes are required.
            if (size != 4)
                return std::nullopt;
            const qint32 flag = qFromLittleEndian<qint32>(p);
            if (flag != 0 && flag != 1)
                return std::nullopt;
            extras.stateChanged = flag == 1;
        }
        // Reached for unknown tags as well, which is how they are passed over. The branches leave
        // p at the start of the data, so this one step moves to the next entry.
        p += size;
    }
    return extras;
}

} // namespace welmora::files

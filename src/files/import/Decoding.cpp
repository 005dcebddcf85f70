/*
 * Loads an import file into memory and turns its bytes into UTF-8 text. The two halves are
 * independent: readImportBytes delivers raw bytes or an error text, and decodeImportBytes tries
 * the encodings in a fixed order, from the surest sign to the weakest. Byte-order marks come
 * first, then strict UTF-8 validation, and Windows-1252 last because it accepts every byte
 * sequence. No state is kept between calls.
 */
#include "files/import/Decoding.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <array>
#include <cstring>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace welmora::files::csv {
namespace {

// ORs the bytes together, eight at a step, and tests the top bits once at the end. Leftover bytes
// land in the lowest byte of the same word, which the mask covers too. Empty input counts as
// ASCII.
bool isAscii(std::string_view s) {
    std::uint64_t high = 0;
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        high |= word;
    }
    for (; i < s.size(); ++i)
        high |= static_cast<unsigned char>(s[i]);
    return (high & 0x8080808080808080ull) == 0;
}

} // namespace

QString errorTooLarge() {
    // The 100 MB is written out here and not derived from kImportMaxFileBytes, so a change of that
    // limit needs a change of this text.
    return QCoreApplication::translate("CsvImport", "Die Datei ist größer als 100 MB.");
}

bool isValidUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        unsigned min;
        unsigned cp;
        if ((c & 0xE0) == 0xC0) {
            extra = 1, min = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, cp = c & 0x07;
        } else {
            // Continuation bytes 0x80..0xBF and the values 0xF8..0xFF end here, as neither can
            // start a character.
            return false;
        }
        // The sequence takes extra + 1 bytes; a character cut off by the end of the text is
        // invalid, and p[i] below stays in bounds.
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Refuses overlong forms, surrogates and values past 0x10FFFF: C0 AF decodes to 0x2F,
        // below the 0x80 a two-byte form must reach, and ED A0 80 gives 0xD800.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += extra + 1;
    }
    return true;
}

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned
// codes map to the C1 controls of the same value, as Windows does.
QString fromWindows1252(std::string_view s) {
    static constexpr std::array<char16_t, 32> k80 = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString out;
    out.reserve(qsizetype(s.size()));
    for (char ch : s) {
        // A plain char may be negative, and 0x80 would then miss the table.
        const auto c = static_cast<unsigned char>(ch);
        out += QChar(c >= 0x80 && c < 0xA0 ? k80[c - 0x80] : char16_t(c));
    }
    return out;
}

DecodedText decodeImportBytes(QByteArrayView bytes) {
    const std::string_view all(bytes.data(), std::size_t(bytes.size()));
    // Has to precede the UTF-8 test: the mark is itself valid UTF-8 and would otherwise stay in
    // the text as its first character.
    if (all.starts_with("\xEF\xBB\xBF"))
        return {bytes.sliced(3).toByteArray(), ImportEncoding::Utf8Bom};
    if (all.starts_with("\xFF\xFE") || all.starts_with("\xFE\xFF")) {
        QStringDecoder decoder(all[0] == '\xFF' ? QStringConverter::Utf16LE
                                                : QStringConverter::Utf16BE);
        return {QString(decoder(bytes.sliced(2))).toUtf8(), ImportEncoding::Utf16};
    }
    // The ASCII test only saves time, since whatever passes it is valid UTF-8 as well.
    if (isAscii(all) || isValidUtf8(all))
        return {bytes.toByteArray(), ImportEncoding::Utf8};
    return {fromWindows1252(all).toUtf8(), ImportEncoding::Windows1252};
}

QString encodingName(ImportEncoding e) {
    switch (e) {
    case ImportEncoding::Utf8Bom:
        return QCoreApplication::translate("CsvImport", "UTF-8 mit BOM");
    case ImportEncoding::Utf16:
        return QStringLiteral("UTF-16");
    case ImportEncoding::Windows1252:
        return QStringLiteral("Windows-1252");
    case ImportEncoding::Utf8:
        break;
    }
    return QStringLiteral("UTF-8");
}

std::optional<QByteArray> readImportBytes(const QString& path, QString* error) {
    const QString cannotOpen = QCoreApplication::translate("CsvImport", "Die Datei kann nicht geöffnet werden.");
    const QString notRegular = QCoreApplication::translate("CsvImport", "Die Datei ist keine gewöhnliche Datei.");
    const QString cannotRead = QCoreApplication::translate("CsvImport", "Die Datei kann nicht gelesen werden.");
    // Writes *error, which is left untouched on success, and gives the nullopt that the caller
    // returns.
    const auto fail = [&](const QString& message) {
        *error = message;
        return std::nullopt;
    };
#ifdef Q_OS_UNIX
    // Opened without blocking and checked on the open descriptor, so that a
    // FIFO or device never stalls the program and cannot be swapped in
    // between the check and the read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(cannotOpen);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return fail(cannotRead);
    if (!S_ISREG(st.st_mode))
        return fail(notRegular);
    if (st.st_size > kImportMaxFileBytes)
        return fail(errorTooLarge());
    // Left unfilled because the loop writes it and truncate cuts off what was not reached. The
    // size from fstat is also the ceiling: bytes appended to the file meanwhile are not read.
    QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        // One call may deliver less than asked for, so each continues at got.
        const ssize_t n = ::read(fd, bytes.data() + got, std::size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(cannotRead);
        if (n == 0)
            break; // the file shrank meanwhile: take what is there
        got += n;
    }
    bytes.truncate(got);
    return bytes;
#else
    const QFileInfo info(path);
    if (!info.exists())
        return fail(cannotOpen);
    if (!info.isFile())
        return fail(notRegular);
    if (info.size() > kImportMaxFileBytes)
        return fail(errorTooLarge());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(cannotOpen);
    QByteArray bytes = file.read(kImportMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(cannotRead);
    return bytes;
#endif
}

} // namespace welmora::files::csv

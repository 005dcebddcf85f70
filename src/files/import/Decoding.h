#pragma once

// Bytes of an import file to UTF-8 text: byte-order marks, UTF-16 and
// Windows-1252 (what older spreadsheets write), and reading the file itself.
#include "files/import/Types.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <string_view>

namespace welmora::files::csv {

struct DecodedText {
    QByteArray utf8; // the text, without a byte-order mark
    ImportEncoding encoding = ImportEncoding::Utf8;
};

// Text that is neither UTF-8 nor starts with a byte-order mark is taken as
// Windows-1252. The bytes themselves are not checked for binary data here.
DecodedText decodeImportBytes(QByteArrayView bytes);

// "UTF-8", "UTF-8 mit BOM", "UTF-16", "Windows-1252".
QString encodingName(ImportEncoding encoding);

// The whole file, or nullopt with the German reason in *error. Only regular
// files are read (a FIFO or device is refused without blocking), and the size
// is checked before reading.
std::optional<QByteArray> readImportBytes(const QString& path, QString* error);

QString errorTooLarge();

// Exposed for the table tests.
bool isValidUtf8(std::string_view s);
QString fromWindows1252(std::string_view s);

} // namespace welmora::files::csv

#pragma once

// Reading weights (and calories) from CSV/TSV text into the diary: Welmora's
// own diary export, openScale's export and the tables that scales' apps,
// health apps, fitness sites and spreadsheets write. The reading works in
// steps, each in files/import/: bytes and decoding, fields, dates, columns
// and units, rows to days, preview and apply. So that a dialog can show what
// will happen before anything changes, and let the user correct what the
// file does not say:
//
//   ImportParseResult r = readImportCsv(path);      // or parseImportCsv(bytes)
//   if (!r.ok()) -> message box with r.error
//   r.table is read with r.file->detected; another choice of columns, unit or
//   date order: readImportTable(*r.file, choices)
//   ImportPreview p = previewImport(table, grid, overwrite);   // again on toggle
//   applyImport(table, grid, overwrite);             // "Importieren"
//
// Nothing here touches widgets or the locale beyond reading the program's date
// format, so the dialog can call it freely and the fuzzer can run it.
#include "files/import/ImportFile.h"
#include "files/import/Preview.h"
#include "files/import/Types.h"

#include <QByteArrayView>
#include <QString>

#include <memory>

namespace welmora::files {

struct ImportParseResult {
    // Empty when the bytes were read as a table; otherwise the German message
    // for the box that replaces the preview, and table is empty.
    QString error;
    int errorLine = 0; // the line the error was found on, where there is one
    std::shared_ptr<const ImportFile> file;
    ImportTable table; // read with file->detected

    bool ok() const { return error.isEmpty(); }
};

// Reads the bytes of a CSV/TSV file. Never throws; everything that makes the
// whole file unreadable is an error, a bad row only a skipped row.
ImportParseResult parseImportCsv(QByteArrayView bytes);

// Reads a file and parses it. Only regular files are read (a FIFO or device is
// refused without blocking), and the size is checked before reading.
ImportParseResult readImportCsv(const QString& path);

// The file read again with other choices. Columns outside the file read as
// empty cells.
ImportTable readImportTable(const ImportFile& file, const ImportChoices& choices);

// Names the kind of file by its header row, so that choices made for one
// file can be offered for the next with the same header.
QString importHeaderKey(const ImportFile& file);

} // namespace welmora::files

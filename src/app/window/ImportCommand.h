#pragma once
// "Werte importieren...": the file dialog, the file read and checked, the
// preview the user confirms; what the import would change in the diary.
#include "files/CsvImport.h"
#include "project/Project.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace welmora {

class FileDialog;

struct ImportedDays {
    std::vector<project::DiaryChange> changes;
    QDate latest; // the last day the file has, invalid for none
};

// Reads and parses the chosen file; runs on a thread of its own.
using ImportReader = std::function<files::ImportParseResult(const QString& path)>;

// Nothing when the user cancels or the file is no table (said in a message).
// dialog is made on first use and keeps the folder of the last import. The
// file is read by `read` on another thread under the busy cursor, while the
// windows go on drawing but take no input.
std::optional<ImportedDays> askImport(QWidget* window, FileDialog*& dialog,
                                      const diary::DiaryGrid& diary,
                                      const ImportReader& read = &files::readImportCsv,
                                      const project::BodyFat& fat = {});

} // namespace welmora

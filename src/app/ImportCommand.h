#pragma once
// "Werte importieren...": the file dialog, the file read and checked, the
// preview the user confirms; what the import would change in the diary.
#include "project/Project.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

class QWidget;

namespace welmora {

class FileDialog;

struct ImportedDays {
    std::vector<project::DiaryChange> changes;
    QDate latest; // the last day the file has, invalid for none
};

// Nothing when the user cancels or the file is no table (said in a message).
// dialog is made on first use and keeps the folder of the last import.
std::optional<ImportedDays> askImport(QWidget* window, FileDialog*& dialog,
                                      const diary::DiaryGrid& diary);

} // namespace welmora

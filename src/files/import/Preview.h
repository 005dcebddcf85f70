#pragma once

#include <map>

// Preview and apply: what a read table would do to the diary, day by day,
// and doing exactly that.
#include "diary/DiaryGrid.h"
#include "files/import/Types.h"

#include <cstddef>
#include <vector>

namespace welmora::files {

enum class ImportStatus {
    New,       // the diary has nothing on that day
    Changed,   // the day differs and will be overwritten
    Unchanged, // the day already holds exactly these values
    Kept,      // the day differs but is kept, as overwriting is off
    LeftOut,   // the row's weight is doubted and the user has not kept it
};

struct ImportPreviewRow {
    int line = 0;
    QDate date;
    int secondOfDay = -1;
    ImportStatus status = ImportStatus::New;
    diary::DiaryDay before; // the diary's day now
    diary::DiaryDay stored; // the day after the import
    double fatBefore = 0;   // its body fat in percent now, 0 for none
    double fatStored = 0;   // and after the import
};

struct ImportPreview {
    int newDays = 0;
    int changedDays = 0;
    int unchangedDays = 0;
    int keptDays = 0;
    int skippedRows = 0;
    int leftOutRows = 0; // doubted rows not kept: nothing of them is written
    std::vector<ImportPreviewRow> firstRows; // the table's first rows, in file order

    // Days that the import writes.
    int daysWritten() const { return newDays + changedDays; }
};

inline constexpr std::size_t kImportPreviewRows = 20;

// What applying the table would do to the grid. Without a calories column an
// overwritten day keeps its calories; with one, the day takes the row's
// values (an empty cell stores 0, "not entered"), except where the row's
// calories were dropped. With overwrite off no day that already holds a value
// is touched. A doubted row that is not kept writes nothing. A row's body fat
// (with a fat column) replaces the day's; a row without one keeps it. `fat`
// is the diary's body fat by cell.
ImportPreview previewImport(const ImportTable& table, const diary::DiaryGrid& grid, bool overwrite,
                            std::size_t firstRows = kImportPreviewRows,
                            const std::map<int, double>& fat = {});

// A day the import writes: where, what was there and what comes.
struct ImportWrite {
    int cell = 0;
    diary::DiaryDay before;
    diary::DiaryDay after;
    double fatBefore = 0; // body fat in percent, 0 for none
    double fatAfter = 0;
};

// The days applyImport() would write, in file order.
std::vector<ImportWrite> importWrites(const ImportTable& table, const diary::DiaryGrid& grid,
                                      bool overwrite, const std::map<int, double>& fat = {});

// Applies the table exactly as previewImport() describes it: every new value
// is worked out first, then all are written. Returns the number of days written.
int applyImport(const ImportTable& table, diary::DiaryGrid& grid, bool overwrite);

namespace csv {
// German one-line description of how the table is read.
QString describeTable(const ImportTable& t, const QString& dateLabel);
} // namespace csv

} // namespace welmora::files

// libFuzzer target for the CSV/TSV diary import.
//
// Each input is parsed as the bytes of a file, in memory. A file that is not
// read must leave an empty table; a file that is read must give rows the
// diary can hold (real days in 1950..2150, one row a day, weights and
// calories in the entry fields' ranges), and its preview must describe
// exactly what applying it does to a diary that already holds some days,
// doubted weights left out; the same holds when it is read again with other
// columns, unit and date order.
// The seed corpus is the import fixtures of the tests (tests/files/data/).
#include "text/Format.h"
#include "diary/DiaryGrid.h"
#include "files/CsvImport.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

using namespace welmora;
using namespace welmora::files;
using diary::DiaryDay;
using diary::DiaryGrid;

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

// One diary for every run (a grid is 1.2 MB): every third day of 2024 holds
// a weight, every fifth calories. Each run puts back the cells it changed.
DiaryGrid& sharedDiary() {
    static DiaryGrid* grid = [] {
        fmt::setLocale(QLocale(QLocale::German, QLocale::Germany));
        auto* g = new DiaryGrid;
        for (QDate d(2024, 1, 1); d.year() == 2024; d = d.addDays(1)) {
            const int n = d.dayOfYear();
            g->enter(d, n % 5 == 0 ? 1800 : 0, n % 3 == 0 ? 80 : 0);
        }
        return g;
    }();
    return *grid;
}

bool same(const DiaryDay& a, const DiaryDay& b) {
    return a.calories == b.calories && a.weight == b.weight;
}

// The rows of a read table are days the diary can hold, and its preview
// describes exactly what applying it does.
void checkTable(const ImportTable& t, bool overwrite) {
    DiaryGrid& grid = sharedDiary();
    check(!t.format.isEmpty());

    std::set<int> days;
    std::set<int> lines;
    int lastLine = 0;
    for (const ImportRow& row : t.rows) {
        check(DiaryGrid::hasCell(row.date));
        check(days.insert(DiaryGrid::index(row.date.year(), row.date.month(), row.date.day()))
                  .second);
        check(row.weight == 0 || (row.weight >= kDiaryMinWeight && row.weight <= kDiaryMaxWeight));
        check(row.calories >= kDiaryMinCalories && row.calories <= kDiaryMaxCalories);
        check(!row.caloriesDropped || (row.calories == 0 && row.weight != 0));
        check(row.doubt == WeightDoubt::None || (row.weight > 0 && row.neighbourMedian > 0));
        check(row.weight != 0 || row.calories != 0);
        check(t.hasCalories || row.calories == 0);
        check(row.secondOfDay >= -1 && row.secondOfDay < 86400);
        check(row.line > lastLine && row.line > t.headerLine);
        lastLine = row.line;
        lines.insert(row.line);
    }
    lastLine = 0;
    for (const SkippedRow& s : t.skipped) {
        check(s.line > lastLine && s.line > t.headerLine);
        check(!s.text().isEmpty());
        lastLine = s.line;
        check(lines.insert(s.line).second); // a row is either taken or skipped
    }

    std::vector<DiaryDay> saved;
    saved.reserve(t.rows.size());
    for (const ImportRow& row : t.rows)
        saved.push_back(*grid.find(row.date));

    int doubted = 0;
    for (const ImportRow& row : t.rows)
        doubted += row.leftOut();
    const ImportPreview p = previewImport(t, grid, overwrite, t.rows.size());
    check(p.newDays + p.changedDays + p.unchangedDays + p.keptDays + p.leftOutRows ==
          int(t.rows.size()));
    check(p.leftOutRows == doubted);
    check(p.firstRows.size() == t.rows.size());
    check(overwrite || p.changedDays == 0);
    check(!overwrite || p.keptDays == 0);
    check(p.skippedRows == int(t.skipped.size()));

    check(applyImport(t, grid, overwrite) == p.daysWritten());
    for (const ImportPreviewRow& row : p.firstRows) {
        check(same(*grid.find(row.date), row.stored));
        // A doubted weight the user did not keep never reaches the diary.
        check(row.status != ImportStatus::LeftOut || same(row.stored, row.before));
    }
    if (overwrite) {
        const ImportPreview again = previewImport(t, grid, true, 0);
        check(again.unchangedDays + again.leftOutRows == int(t.rows.size()));
    }

    for (std::size_t i = 0; i < t.rows.size(); ++i)
        *grid.find(t.rows[i].date) = saved[i];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ImportParseResult r =
        parseImportCsv(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    const ImportTable& t = r.table;
    if (!r.ok()) {
        check(t.rows.empty() && t.skipped.empty() && !r.file);
        return 0;
    }
    const ImportFile& file = *r.file;
    const int columns = int(file.columns.size());
    check(file.detected.dateColumn >= 0 && file.detected.dateColumn < columns);
    check(file.detected.weightColumn >= 0 && file.detected.weightColumn < columns);
    check(file.detected.caloriesColumn < columns &&
          (file.detected.caloriesColumn < 0 ||
           !file.expenditure[std::size_t(file.detected.caloriesColumn)]));
    checkTable(t, size % 2 == 1);

    // Read again as the detection said: the same table.
    const ImportTable same = readImportTable(file, file.detected);
    check(same.rows.size() == t.rows.size() && same.skipped.size() == t.skipped.size());

    // And with other choices, as a user may make them in the preview.
    ImportChoices other;
    other.dateColumn = int(size % std::size_t(columns));
    other.weightColumn = int((size / 3) % std::size_t(columns));
    other.caloriesColumn = int((size / 7) % std::size_t(columns + 1)) - 1;
    other.unit = WeightUnit((size / 11) % 3);
    other.dateOrder = DateOrder((size / 13) % 4);
    checkTable(readImportTable(file, other), size % 2 == 0);
    return 0;
}

/*
 * Selects which plan days and diary days become table rows, in ascending order; plan rows are
 * returned as indices, diary rows as copied entries.
 */
#include "files/ReportTables.h"

#include <algorithm>

namespace welmora::files {

std::vector<std::size_t> reportPlanRows(std::size_t rowCount) {
    std::vector<std::size_t> rows;
    if (rowCount == 0)
        return rows;
    const std::size_t last = rowCount - 1; // the plan's last day
    const std::size_t step = last <= std::size_t(kReportDailyPlanDays) ? 1 : 7;
    rows.reserve(last / step + 2);
    for (std::size_t i = 0; i < last; i += step)
        rows.push_back(i);
    // Added outside the loop, so the last day appears exactly once, on the step or not. In weekly
    // steps, 31 rows give 0, 7, 14, 21, 28 and 30.
    rows.push_back(last);
    return rows;
}

std::vector<diary::DiaryGrid::Entry> reportDiaryRows(const diary::DiaryGrid& grid,
                                                     const diary::DiarySpan& span) {
    std::vector<diary::DiaryGrid::Entry> rows;
    if (span.empty())
        return rows;
    // Only the diary's own days can hold values.
    const long long first = std::max(span.first, 0LL);
    // A span wholly outside the diary leaves first above last, and the result is empty.
    const long long last = std::min(span.last, (long long)(diary::kDiaryDays)-1);
    for (long long day = first; day <= last; ++day) {
        const QDate date = diary::dateOfDay(day);
        const diary::DiaryDay* cell = grid.find(date);
        if (cell && cell->entered())
            rows.push_back({date, *cell});
    }
    return rows;
}

} // namespace welmora::files

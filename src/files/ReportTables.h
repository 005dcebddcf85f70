#pragma once

#include "diary/DiaryGrid.h"
#include "diary/Trend.h"

#include <cstddef>
#include <vector>

// Which rows the printed report's tables list.
namespace welmora::files {

// Plans up to this many days are printed day by day, longer ones week by week.
inline constexpr long long kReportDailyPlanDays = 100;

// The indexes of the diet plan's rows the report prints, for a plan of
// rowCount rows (days 0..rowCount - 1). Every row while the plan has at most
// kReportDailyPlanDays days; beyond that the rows of days 0, 7, 14, ... and
// always the last day. Ascending, no index twice; empty for no rows.
std::vector<std::size_t> reportPlanRows(std::size_t rowCount);

// The entered days of the span, in date order. Days of the span outside the
// diary's years have no cells and are left out.
std::vector<diary::DiaryGrid::Entry> reportDiaryRows(const diary::DiaryGrid& grid,
                                                     const diary::DiarySpan& span);

} // namespace welmora::files

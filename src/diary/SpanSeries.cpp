/*
 * Copies one kind of value for a chart's span out of the diary grid, clipping the span to the
 * diary's days and then advancing a calendar walk and the result together.
 */
#include "diary/SpanSeries.h"

#include "diary/DiaryGrid.h"

#include <algorithm>
#include <cmath>

namespace welmora::diary {

SpanSeries readSpan(const DiaryGrid& grid, const DiarySpan& span, DayValue kind) {
    SpanSeries s;
    if (span.empty())
        return s;
    // The offsets of the span that fall on the diary's days 0..kDiaryDays - 1.
    const long long from = std::max(0LL, -span.first);
    // A span from day -3 to day 4 gives from = 3 and to = 7, so five values for days 0 to 4.
    const long long to = std::min(span.last - span.first, kDiaryDays - 1 - span.first);
    if (from > to)
        return s;
    s.first = from;
    s.values.resize(std::size_t(to - from + 1));
    CalendarWalk walk(dateOfDay(span.first + from));
    const bool calories = kind == DayValue::Calories;
    for (double& v : s.values) {
        const DiaryDay& cell = grid.at(walk.index());
        const double value = calories ? cell.calories : cell.weight;
        v = std::isfinite(value) ? value : 0;
        walk.next();
    }
    return s;
}

} // namespace welmora::diary

#include "diary/SpanSeries.h"

#include "diary/DiaryGrid.h"

#include <algorithm>
#include <cmath>

namespace welmora::diary {
namespace {

bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

} // namespace

SpanSeries readSpan(const DiaryGrid& grid, const DiarySpan& span, DayValue kind) {
    SpanSeries s;
    if (span.empty())
        return s;
    // The offsets of the span that fall on the diary's days 0..kDiaryDays - 1.
    const long long from = std::max(0LL, -span.first);
    const long long to = std::min(span.last - span.first, kDiaryDays - 1 - span.first);
    if (from > to)
        return s;
    s.first = from;
    s.values.resize(std::size_t(to - from + 1));
    const QDate d0 = dateOfDay(span.first + from);
    int y = d0.year();
    int m = d0.month();
    int day = d0.day();
    int monthLength = daysInMonth(y, m);
    int index = DiaryGrid::index(y, m, day);
    const bool calories = kind == DayValue::Calories;
    for (double& v : s.values) {
        const DiaryDay& cell = grid.at(index);
        const double value = calories ? cell.calories : cell.weight;
        v = std::isfinite(value) ? value : 0;
        if (++day > monthLength) {
            day = 1;
            if (++m > 12) {
                m = 1;
                ++y;
            }
            monthLength = daysInMonth(y, m);
            index = y <= DiaryGrid::kLastYear ? DiaryGrid::index(y, m, 1) : 0;
        } else {
            ++index;
        }
    }
    return s;
}

} // namespace welmora::diary

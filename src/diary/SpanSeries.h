#pragma once

#include "diary/Trend.h"

#include <vector>

// The values of the days of a diary chart's span, as the chart draws them.
namespace welmora::diary {

class DiaryGrid;

enum class DayValue { Weight, Calories };

// The values of the span's day offsets first..first + values.size() - 1 (the
// part of the span inside the diary's years); every other day of the span has
// none. A day without a value, or whose cell holds a value that is not
// finite, holds 0.
struct SpanSeries {
    long long first = 0;
    std::vector<double> values;

    double at(long long offset) const {
        if (offset < first || offset - first >= static_cast<long long>(values.size()))
            return 0;
        return values[std::size_t(offset - first)];
    }
    friend bool operator==(const SpanSeries&, const SpanSeries&) = default;
};

// Reads one kind of value of every day of the span from the grid, walking the
// calendar day by day.
SpanSeries readSpan(const DiaryGrid& grid, const DiarySpan& span, DayValue kind);

} // namespace welmora::diary

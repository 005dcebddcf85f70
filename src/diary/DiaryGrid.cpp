/*
 * Allocates the diary as one zeroed block, finds cells by date and lists the entered days. Access
 * for writing sets written_, and while that is unset enteredDays() returns without reading the
 * block.
 */
#include "diary/DiaryGrid.h"

#include <new>
#include <type_traits>

namespace welmora::diary {

namespace {

// The cells are never constructed or destroyed one by one, only allocated and freed as a block,
// which needs a trivial type.
static_assert(std::is_trivially_copyable_v<DiaryDay> && std::is_trivially_destructible_v<DiaryDay>,
              "a zeroed block is a diary of empty days");

} // namespace

// An aggregate of doubles whose every bit is zero is an empty day; calloc
// starts the lifetime of the array in the block it returns.
DiaryGrid::DiaryGrid() : cells_(static_cast<Cells*>(std::calloc(1, sizeof(Cells)))) {
    if (!cells_)
        throw std::bad_alloc();
}

const DiaryDay* DiaryGrid::find(const QDate& date) const {
    if (!hasCell(date))
        return nullptr;
    return &at(index(date.year(), date.month(), date.day()));
}

// Goes through the writable at(), so even a lookup that changes nothing ends pristine().
DiaryDay* DiaryGrid::find(const QDate& date) {
    if (!hasCell(date))
        return nullptr;
    return &at(index(date.year(), date.month(), date.day()));
}

bool DiaryGrid::enter(const QDate& date, double calories, double weight) {
    DiaryDay* cell = find(date);
    if (!cell)
        return false;
    cell->calories = calories;
    cell->weight = weight;
    return true;
}

CalendarWalk::CalendarWalk(int year, int month, int day)
    : y_(year), m_(month), d_(day), monthLength_(daysInMonth(year, month)),
      index_(DiaryGrid::index(year, month, day)) {}

void DiaryGrid::clear() {
    written_ = true;
    cells_->fill(DiaryDay{});
}

std::vector<DiaryGrid::Entry> DiaryGrid::enteredDays() const {
    std::vector<Entry> out;
    if (pristine())
        return out;
    // Counts cells of dates that do not exist too, so the reserve may be slightly large but never
    // too small.
    std::size_t count = 0;
    for (int i = 0; i < kCells; ++i)
        count += at(i).entered() ? 1 : 0;
    out.reserve(count);
    // In 1950 the walk steps from index 58 (28 February) to 62 (1 March), so values in the cells
    // between are not listed.
    for (CalendarWalk cell(kFirstYear, 1, 1); !cell.pastEnd(); cell.next()) {
        const DiaryDay& day = at(cell.index());
        if (day.entered())
            out.push_back({cell.date(), day});
    }
    return out;
}

} // namespace welmora::diary

#include "diary/DiaryGrid.h"

namespace welmora::diary {

DiaryGrid::DiaryGrid() : cells_(std::make_unique<Cells>()) {}

const DiaryDay* DiaryGrid::find(const QDate& date) const {
    if (!hasCell(date))
        return nullptr;
    return &at(index(date.year(), date.month(), date.day()));
}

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

void DiaryGrid::clear() {
    cells_->fill(DiaryDay{});
}

std::vector<DiaryGrid::Entry> DiaryGrid::enteredDays() const {
    std::vector<Entry> out;
    std::size_t count = 0;
    for (int i = 0; i < kCells; ++i)
        count += at(i).entered() ? 1 : 0;
    out.reserve(count);
    for (int y = kFirstYear; y <= kLastYear; ++y) {
        for (int m = 1; m <= 12; ++m) {
            const int days = QDate(y, m, 1).daysInMonth();
            const int base = index(y, m, 1);
            for (int d = 1; d <= days; ++d) {
                const DiaryDay& cell = at(base + d - 1);
                if (cell.entered())
                    out.push_back({QDate(y, m, d), cell});
            }
        }
    }
    return out;
}

} // namespace welmora::diary

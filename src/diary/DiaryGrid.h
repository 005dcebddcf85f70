#pragma once

#include <QDate>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

// The weight diary: one calorie intake and one weight for every calendar day
// from 1 January 1950 to 31 December 2150, in a fixed grid of
// 201 years x 12 months x 31 days (year slowest, day fastest). The grid's
// memory is exactly its file layout, so a project file reads and writes it as
// one block.
namespace welmora::diary {

static_assert(std::endian::native == std::endian::little,
              "the diary block is stored little-endian, as it is in memory");

struct DiaryDay {
    double calories = 0; // kcal eaten that day; 0 = not entered
    double weight = 0;   // kg; 0 = not entered

    bool entered() const { return calories != 0 || weight != 0; }
};
static_assert(sizeof(DiaryDay) == 16);

class DiaryGrid {
public:
    static constexpr int kFirstYear = 1950;
    static constexpr int kLastYear = 2150;
    static constexpr int kYears = kLastYear - kFirstYear + 1;
    static constexpr int kCells = kYears * 12 * 31;
    static constexpr std::size_t kBytes = std::size_t(kCells) * sizeof(DiaryDay);

    DiaryGrid();

    static bool hasCell(int year) { return year >= kFirstYear && year <= kLastYear; }
    static bool hasCell(const QDate& date) { return date.isValid() && hasCell(date.year()); }
    // Index of the cell of (year, month, day); the caller checks the range.
    static int index(int year, int month, int day) {
        return ((year - kFirstYear) * 12 + (month - 1)) * 31 + (day - 1);
    }
    static int index(const QDate& date) { return index(date.year(), date.month(), date.day()); }

    // The cell of a date, or nullptr for a date outside 1950..2150.
    const DiaryDay* find(const QDate& date) const;
    DiaryDay* find(const QDate& date);

    const DiaryDay& at(int index) const { return (*cells_)[std::size_t(index)]; }
    DiaryDay& at(int index) {
        written_ = true;
        return (*cells_)[std::size_t(index)];
    }

    // Stores both values of a day; false (and nothing stored) outside 1950..2150.
    bool enter(const QDate& date, double calories, double weight);

    void clear();

    // True while no cell has been handed out for writing since the grid was
    // made: every day is empty. Those that read the whole diary need not
    // look then; a page of the block that is read becomes resident memory
    // even while it holds only zeros.
    bool pristine() const { return !written_; }

    // The raw block of kBytes bytes.
    std::byte* bytes() {
        written_ = true;
        return reinterpret_cast<std::byte*>(cells_->data());
    }
    const std::byte* bytes() const { return reinterpret_cast<const std::byte*>(cells_->data()); }

    struct Entry {
        QDate date;
        DiaryDay day;
    };
    // Every entered real calendar day from 1950-01-01 to 2150-12-31, in date order.
    std::vector<Entry> enteredDays() const;

private:
    using Cells = std::array<DiaryDay, kCells>;
    // The block comes zeroed from calloc: memory the system hands out zeroed
    // is neither written nor resident until a day is entered or read from a
    // file, so an empty diary costs almost nothing.
    struct FreeCells {
        void operator()(Cells* cells) const { std::free(cells); }
    };
    std::unique_ptr<Cells, FreeCells> cells_;
    bool written_ = false;
};
static_assert(DiaryGrid::kBytes == 1196352);

// Walks the grid's cells calendar day by calendar day, skipping the cells of
// dates that do not exist (31 April, 30 February). It starts on a real date
// inside the diary; one step past 31 December 2150 it is pastEnd(), its index
// is then 0 and it must not be moved further.
class CalendarWalk {
public:
    CalendarWalk(int year, int month, int day);
    explicit CalendarWalk(const QDate& date) : CalendarWalk(date.year(), date.month(), date.day()) {}

    int index() const { return index_; }
    int year() const { return y_; }
    int month() const { return m_; }
    int day() const { return d_; }
    QDate date() const { return QDate(y_, m_, d_); }
    bool pastEnd() const { return y_ > DiaryGrid::kLastYear; }

    void next() {
        if (++d_ <= monthLength_) {
            ++index_;
            return;
        }
        d_ = 1;
        if (++m_ > 12) {
            m_ = 1;
            ++y_;
        }
        monthLength_ = daysInMonth(y_, m_);
        index_ = y_ <= DiaryGrid::kLastYear ? DiaryGrid::index(y_, m_, 1) : 0;
    }

    // The number of days of a month of the Gregorian calendar.
    static int daysInMonth(int year, int month) {
        constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return month == 2 && leap ? 29 : kDays[month - 1];
    }

private:
    int y_ = 0, m_ = 0, d_ = 0;
    int monthLength_ = 0;
    int index_ = 0;
};

} // namespace welmora::diary

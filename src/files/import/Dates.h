#pragma once

// Date cells: numeric dates in either day order, year first, month names in
// English and German, a time of day after the date (24 hours or AM/PM, with
// seconds, fractions, a zone or an offset), a time alone, and Unix time.
// The day read is the calendar day written in the cell: a zone or an offset
// is not converted. Unix time gives the local day.
#include "files/import/Types.h"

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace welmora::files::csv {

struct DateCell {
    SkipReason reason = SkipReason::DateUnreadable;
    bool ok = false;       // date holds a day of the diary's range
    bool timeOnly = false; // the cell holds a time of day and no date
    QDate date;
    int secondOfDay = -1;
    int form = -1; // index of the form that matched, for formLabel()
};

// "H:mm", "HH:mm:ss", with fractions of a second, a time zone or AM/PM after
// it; the second of the day, or -1.
int parseTime(std::string_view s);

// A cell of digits only (with an optional fraction), as Unix time is written:
// the number of digits before the fraction, 0 for any other cell.
std::size_t wholeNumberDigits(std::string_view s);
inline bool isWholeNumber(std::string_view s) {
    return wholeNumberDigits(s) > 0;
}

class DateReader {
public:
    // ownExport: the program's own diary export, written in the locale's
    // date format, which is then asked first.
    DateReader(DateOrder order, bool ownExport);

    DateCell read(std::string_view cell) const;

    // How a form is shown in the preview ("TT.MM.JJJJ", "Monatsname", ...).
    QString formLabel(int form) const;

private:
    bool unix() const {
        return order_ == DateOrder::UnixSeconds || order_ == DateOrder::UnixMilliseconds;
    }
    void add(const std::string& layout);
    DateCell readUnix(std::string_view s) const;

    DateOrder order_;
    std::vector<std::string> layouts_; // 'D', 'M', 'Y' and literal characters
    bool slowLocale_ = false;
};

// The program's own date format as a layout, or an empty one when it holds
// anything but numeric day, month and year.
std::string localeLayout();

// The order that reads most of these cells: Unix time where the column is
// named like a time stamp and holds whole numbers, the locale's order for the
// program's own export, the month first where a numeric date cannot have the
// day first and none needs it, the day first where one needs it. Where every
// numeric date reads either way, the order under which the dates are a
// regular series (steps of one to seven days); where both orders are, or
// neither, the day first. guessed: the order is such a guess, or the days
// over 12 contradict each other.
DateOrder presetDateOrder(const std::vector<std::string_view>& cells, bool timestampName,
                          bool ownExport, bool* guessed = nullptr);

// How many of the cells read as a date (or a time alone) under either day
// order; Unix time counts only where timestampName.
int dateLikeCells(const std::vector<std::string_view>& cells, bool timestampName);

} // namespace welmora::files::csv

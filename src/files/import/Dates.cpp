/*
 * Turns the text of a date or time cell into a calendar day and a second of the day, and works out
 * which day order a column of such cells uses. A DateReader builds an ordered list of layouts in
 * its constructor; read() then tries Unix time, those layouts, month names, the locale's own
 * parser and a lone time, in that order. The first layout that fits settles the cell, and finish()
 * decides whether its numbers are a day the diary can hold. presetDateOrder() counts telling cells
 * first and, only where they are silent, reads the column under both orders and compares the
 * results through Series.
 */
#include "files/import/Dates.h"

#include "diary/DiaryGrid.h"
#include "files/import/Fields.h"
#include "text/Format.h"

#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>
#include <array>

namespace welmora::files::csv {
namespace {

// Forms share one number range with the indexes into layouts_, so these must stay above any index
// the constructor can produce; formLabel() tells the two kinds apart by value alone.
constexpr int kFormMonthName = 1000;
constexpr int kFormLocale = 1001;
constexpr int kFormUnix = 1002;

// Replaces the three field letters by their translated placeholders and keeps the other
// characters: "D.M.Y" becomes "TT.MM.JJJJ" where no translation applies.
QString layoutLabel(const std::string& layout) {
    QString out;
    for (char c : layout) {
        if (c == 'D')
            out += QCoreApplication::translate("CsvImport", "TT");
        else if (c == 'M')
            out += QCoreApplication::translate("CsvImport", "MM");
        else if (c == 'Y')
            out += QCoreApplication::translate("CsvImport", "JJJJ");
        else
            out += QLatin1Char(c);
    }
    return out;
}

// Matches the layout at the start of s; the number of characters matched, or 0.
std::size_t matchLayout(std::string_view s, const std::string& layout, int* y, int* m, int* d) {
    // The outputs are written as each field is read, so after a 0 they may hold parts of a failed
    // match and must not be used.
    std::size_t i = 0;
    for (char c : layout) {
        if (c == 'D' || c == 'M') {
            int v = 0;
            int n = 0;
            while (i < s.size() && isDigit(s[i]) && n < 2)
                v = v * 10 + (s[i++] - '0'), ++n;
            // A third digit is a mismatch, not the start of the next field. This keeps
            // "2025-03-13" from fitting "D-M-Y" with 20 as its day.
            if (n == 0 || (i < s.size() && isDigit(s[i])))
                return 0;
            *(c == 'D' ? d : m) = v;
        } else if (c == 'Y') {
            int v = 0;
            int n = 0;
            while (i < s.size() && isDigit(s[i]) && n < 4)
                v = v * 10 + (s[i++] - '0'), ++n;
            // Exactly four digits: "13.3.25" and "13.3.20251" both fail.
            if (n != 4 || (i < s.size() && isDigit(s[i])))
                return 0;
            *y = v;
        } else {
            if (i >= s.size() || s[i] != c)
                return 0;
            ++i;
        }
    }
    // Only a prefix has to match. "13.3.2025 08:15" under "D.M.Y" gives 9, and the caller judges
    // what follows.
    return i;
}

// The value of exactly the two characters at i, or -1. i may equal s.size(), as it does after a
// colon that ends the cell.
int twoDigits(std::string_view s, std::size_t i) {
    if (i + 1 >= s.size() || !isDigit(s[i]) || !isDigit(s[i + 1]))
        return -1;
    return (s[i] - '0') * 10 + (s[i + 1] - '0');
}

// Every byte from 0x80 up counts as part of a word, so the two bytes of a UTF-8 umlaut are not
// torn apart.
bool isWordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
}

// The word at i in lower case (ASCII letters, and the umlauts in UTF-8).
std::size_t readWord(std::string_view s, std::size_t i, std::string* word) {
    // Returns the position after the word and leaves the word empty where none starts at i. The
    // cap of 16 bounds the copy of a long text; a word cut there is longer than any name in the
    // tables and so matches none.
    word->clear();
    while (i < s.size() && isWordByte(s[i]) && word->size() < 16) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
        else if (c == '\xC3' && i + 1 < s.size() &&
                 (s[i + 1] == '\x84' || s[i + 1] == '\x96' || s[i + 1] == '\x9C')) {
            // Ä, Ö, Ü to ä, ö, ü
            word->push_back(c);
            // The second UTF-8 byte of these capitals lies 0x20 below that of the small letter: C3
            // 84 (Ä) becomes C3 A4 (ä). Both bytes are consumed here, hence the continue.
            word->push_back(char(s[i + 1] + 0x20));
            i += 2;
            continue;
        }
        word->push_back(c);
        ++i;
    }
    return i;
}

// Returns the position after the number; *digits is 0 where none starts at i.
std::size_t readNumber(std::string_view s, std::size_t i, int* value, int* digits) {
    *value = 0;
    *digits = 0;
    // Stops at five digits, one more than a year has: "20251" yields 5 digits and is refused by
    // the caller, while the value stays far from overflowing an int.
    while (i < s.size() && isDigit(s[i]) && *digits < 5)
        *value = *value * 10 + (s[i++] - '0'), ++*digits;
    return i;
}

// Accepts no separator at all too, so "13Mar2025" is split by the change from digits to letters
// alone.
std::size_t skipSeparators(std::string_view s, std::size_t i) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '-' || s[i] == '/' || s[i] == ',' ||
                            s[i] == '.' || s[i] == '\t'))
        ++i;
    return i;
}

// Compares whole words, so w must come from readWord(), already in lower case. An unknown or empty
// word gives 0, which callers take as "no month".
int monthOf(std::string_view w) {
    struct Name {
        std::string_view text;
        int month;
    };
    // New names must be in lower case, with umlauts as UTF-8 bytes and within readWord()'s length
    // limit, or they can never match.
    static constexpr std::array<Name, 38> kNames = {{
        {"jan", 1},        {"january", 1},    {"januar", 1},     {"j\xC3\xa4nner", 1},
        {"feb", 2},        {"february", 2},   {"februar", 2},    {"mar", 3},
        {"march", 3},      {"m\xC3\xa4r", 3}, {"m\xC3\xa4rz", 3}, {"maerz", 3},
        {"mrz", 3},        {"apr", 4},        {"april", 4},      {"may", 5},
        {"mai", 5},        {"jun", 6},        {"june", 6},       {"juni", 6},
        {"jul", 7},        {"july", 7},       {"juli", 7},       {"aug", 8},
        {"august", 8},     {"sep", 9},        {"sept", 9},       {"september", 9},
        {"oct", 10},       {"october", 10},   {"okt", 10},       {"oktober", 10},
        {"nov", 11},       {"november", 11},  {"dec", 12},       {"december", 12},
        {"dez", 12},       {"dezember", 12},
    }};
    for (const Name& n : kNames)
        if (w == n.text)
            return n.month;
    return 0;
}

// Takes the lower-case words of readWord(), like monthOf().
bool isWeekday(std::string_view w) {
    static constexpr std::array<std::string_view, 28> kDays = {
        "mon",    "monday",   "tue",     "tues",       "tuesday",  "wed",     "wednesday",
        "thu",    "thur",     "thurs",   "thursday",   "fri",      "friday",  "sat",
        "saturday", "sun",    "sunday",  "mo",         "di",       "mi",      "do",
        "fr",     "sa",       "so",      "montag",     "dienstag", "mittwoch", "donnerstag"};
    static constexpr std::array<std::string_view, 4> kMoreDays = {"freitag", "samstag",
                                                                  "sonnabend", "sonntag"};
    return std::find(kDays.begin(), kDays.end(), w) != kDays.end() ||
           std::find(kMoreDays.begin(), kMoreDays.end(), w) != kMoreDays.end();
}

// "Mar 13, 2025", "13. März 2025", "26-Sep-2015", "Thu, 13 March 2025";
// the number of characters of the date, or 0.
std::size_t matchMonthName(std::string_view s, int* y, int* m, int* d) {
    // Both word orders are handled: "Thu, 13 March 2025" skips the weekday to position 5, reads
    // 13, "march" and 2025, and returns 18. On 0 the outputs may be partly written.
    std::string word;
    std::size_t i = 0;
    if (!s.empty() && isWordByte(s[0])) {
        const std::size_t end = readWord(s, 0, &word);
        // i moves only past a known weekday. In "Mar 13, 2025" the first word is no weekday, so i
        // stays 0 and the same word is read again below as the month.
        if (isWeekday(word) && end < s.size() && (s[end] == ',' || s[end] == '.' || s[end] == ' '))
            i = skipSeparators(s, end);
    }
    int digits = 0;
    if (i < s.size() && isWordByte(s[i])) {
        i = readWord(s, i, &word);
        *m = monthOf(word);
        if (!*m)
            return 0;
        i = skipSeparators(s, i);
        i = readNumber(s, i, d, &digits);
        // Refuses "March 2025" as well, where the four digits of the year stand in the day's
        // place.
        if (digits < 1 || digits > 2)
            return 0;
    } else {
        i = readNumber(s, i, d, &digits);
        if (digits < 1 || digits > 2)
            return 0;
        i = skipSeparators(s, i);
        i = readWord(s, i, &word);
        *m = monthOf(word);
        if (!*m)
            return 0;
    }
    i = skipSeparators(s, i);
    i = readNumber(s, i, y, &digits);
    if (digits != 4)
        return 0;
    return i;
}

// The layout must hold both letters, as those of localeLayout() do unless empty.
bool monthBeforeDay(const std::string& layout) {
    return layout.find('M') < layout.find('D');
}

// A date of the diary's range, or the reason it is none.
DateCell finish(DateCell cell, int y, int m, int d) {
    // Existence is checked before range, so 31 February is reported as not existing whatever its
    // year.
    if (!QDate::isValid(y, m, d)) {
        cell.reason = SkipReason::DateNotExisting;
        return cell;
    }
    if (!diary::DiaryGrid::hasCell(y)) {
        cell.reason = SkipReason::DateOutOfRange;
        return cell;
    }
    // The form and time already in the cell are kept. The reason keeps its default here and means
    // something only while ok is false.
    cell.ok = true;
    cell.date = QDate(y, m, d);
    return cell;
}

// The time after a date: "", or a blank, "T" or "," and a time of day.
bool readTimeAfter(std::string_view rest, DateCell* cell) {
    // A date alone is fine and leaves secondOfDay at -1, the mark for "no time".
    if (rest.empty())
        return true;
    if (rest[0] != ' ' && rest[0] != 'T' && rest[0] != ',' && rest[0] != '\t')
        return false;
    rest.remove_prefix(1);
    while (!rest.empty() && (rest[0] == ' ' || rest[0] == ','))
        rest.remove_prefix(1);
    // For "T08:15:00Z" parseTime() gets "08:15:00Z" and gives 29700. Text that is no time makes
    // the function fail, and read() then leaves the whole cell unreadable.
    cell->secondOfDay = parseTime(rest);
    return cell->secondOfDay >= 0;
}

} // namespace

// Works from left to right: hour, minutes, optional seconds and fraction, then a marker. Other
// text after the time, such as a zone, is passed over.
int parseTime(std::string_view s) {
    s = trimmed(s);
    std::size_t i = 0;
    int h = 0;
    int n = 0;
    while (i < s.size() && isDigit(s[i]) && n < 2)
        h = h * 10 + (s[i++] - '0'), ++n;
    // The colon is required, so plain numbers and dates such as "13.3.2025" give -1 here.
    if (n == 0 || i >= s.size() || s[i] != ':')
        return -1;
    const int m = twoDigits(s, ++i);
    if (m < 0 || m > 59)
        return -1;
    i += 2;
    int sec = 0;
    if (i < s.size() && s[i] == ':') {
        sec = twoDigits(s, ++i);
        if (sec < 0 || sec > 59)
            return -1;
        i += 2;
        if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
            // A fraction is skipped, not rounded: "08:15:59.9" stays in second 59.
            ++i;
            while (i < s.size() && isDigit(s[i]))
                ++i;
        }
    }
    // Catches a digit too many, as in "8:155", which would otherwise pass as 8:15 with text after
    // it.
    if (i < s.size() && isDigit(s[i]))
        return -1;
    const std::string_view rest = trimmed(s.substr(i));
    const auto marker = [&](char c) {
        return rest.size() >= 2 && (rest[0] == c || rest[0] == c + 32) &&
               (rest[1] == 'M' || rest[1] == 'm');
    };
    if (marker('P') || marker('A')) {
        // Twelve-hour clocks have no hour 0 or 13, so "13:00 PM" is refused.
        if (h < 1 || h > 12)
            return -1;
        // The remainder sends 12 to 0 before the half day is added: 12:30 AM becomes 0:30, 12:30
        // PM stays 12:30, 1:30 PM becomes 13:30.
        h = h % 12 + (marker('P') ? 12 : 0);
    }
    if (h > 23)
        return -1;
    return h * 3600 + m * 60 + sec;
}

std::size_t wholeNumberDigits(std::string_view s) {
    s = trimmed(s);
    std::size_t digits = 0;
    while (digits < s.size() && isDigit(s[digits]))
        ++digits;
    std::size_t i = digits;
    // One point is allowed, so "1741856400.5" gives 10, while "13.3.2025" stops at its second
    // point and gives 0.
    if (digits > 0 && i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i]))
            ++i;
    }
    return i == s.size() ? digits : 0;
}

std::string localeLayout() {
    // Goes through the format in runs of equal characters: "dd.MM.yyyy" becomes "D.M.Y". Month
    // names ("MMMM"), two-digit years and quoted text have no counterpart in a layout and give an
    // empty result.
    const QString f = fmt::dateFormat();
    std::string out;
    for (qsizetype i = 0; i < f.size();) {
        const QChar c = f[i];
        qsizetype run = 1;
        while (i + run < f.size() && f[i + run] == c)
            ++run;
        if (c == QLatin1Char('d') && run <= 2)
            out += 'D';
        else if (c == QLatin1Char('M') && run <= 2)
            out += 'M';
        else if (c == QLatin1Char('y') && run == 4)
            out += 'Y';
        else if (c.unicode() < 0x80 && !c.isLetterOrNumber() && c != QLatin1Char('\'') && run == 1)
            out += char(c.unicode());
        else
            return {};
        i += run;
    }
    // Each field exactly once: matchLayout() would otherwise leave a day, month or year unset, or
    // overwrite it.
    const auto has = [&](char c) { return std::count(out.begin(), out.end(), c) == 1; };
    return has('D') && has('M') && has('Y') ? out : std::string();
}

DateReader::DateReader(DateOrder order, bool ownExport) : order_(order) {
    const std::string own = localeLayout();
    // Without a layout for the locale's format, read() falls back to fmt::parseDate().
    slowLocale_ = own.empty();
    // The program's own export writes the locale's format; it is asked first.
    if (ownExport && !own.empty())
        add(own);
    // The position in layouts_ is both the priority and the form number. Only one day order is
    // listed for "/" and "-": with the month first, "13/3/2025" fits "M/D/Y" as month 13 and is
    // reported as not existing, instead of being turned round silently. Dotted dates stay day
    // first under either order.
    add("Y-M-D");
    if (order == DateOrder::MonthFirst) {
        add("M/D/Y");
        add("D.M.Y");
        add("M-D-Y");
    } else {
        add("D.M.Y");
        add("D/M/Y");
        add("D-M-Y");
    }
    add("Y/M/D");
    // A locale layout of the other day order is not asked: it would undo the
    // order chosen.
    if (!own.empty()) {
        if (ownExport || monthBeforeDay(own) == (order == DateOrder::MonthFirst))
            add(own);
    }
}

// A layout already listed keeps its earlier, higher place, so the constructor may add the locale's
// layout twice.
void DateReader::add(const std::string& layout) {
    if (std::find(layouts_.begin(), layouts_.end(), layout) == layouts_.end())
        layouts_.push_back(layout);
}

QString DateReader::formLabel(int form) const {
    if (form == kFormMonthName)
        return QCoreApplication::translate("CsvImport", "mit Monatsnamen");
    if (form == kFormLocale)
        return fmt::dateFormat();
    if (form == kFormUnix)
        return order_ == DateOrder::UnixMilliseconds ? QCoreApplication::translate("CsvImport", "Unix-Zeit in Millisekunden")
                                                     : QCoreApplication::translate("CsvImport", "Unix-Zeit in Sekunden");
    // The form must come from this same reader, as the order of the layouts differs between
    // readers. The -1 of an unmatched cell gives an empty label.
    if (form >= 0 && std::size_t(form) < layouts_.size())
        return layoutLabel(layouts_[std::size_t(form)]);
    return {};
}

// Expects a trimmed whole number, which read() ensures: the digits are taken from s[0] on, and a
// fraction is dropped.
DateCell DateReader::readUnix(std::string_view s) const {
    DateCell cell;
    const std::size_t digits = wholeNumberDigits(s);
    // Past 15 digits the number is no time of this program's years.
    if (digits > 15) {
        cell.reason = SkipReason::DateOutOfRange;
        return cell;
    }
    qint64 value = 0;
    for (std::size_t i = 0; i < digits; ++i)
        value = value * 10 + (s[i] - '0');
    const qint64 ms = order_ == DateOrder::UnixMilliseconds ? value : value * 1000;
    // Gives local time, so both the day and the second of the day depend on the computer's time
    // zone.
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms);
    cell.form = kFormUnix;
    if (!local.isValid()) {
        cell.reason = SkipReason::DateOutOfRange;
        return cell;
    }
    cell.secondOfDay = local.time().msecsSinceStartOfDay() / 1000;
    const QDate day = local.date();
    return finish(cell, day.year(), day.month(), day.day());
}

DateCell DateReader::read(std::string_view s) const {
    DateCell cell;
    s = trimmed(s);
    if (s.empty()) {
        cell.reason = SkipReason::NoDate;
        return cell;
    }
    // Under a Unix order, cells that are no whole number still go through the layouts below, with
    // the day first.
    if (unix() && isWholeNumber(s))
        return readUnix(s);
    int y = 0, m = 0, d = 0;
    for (std::size_t k = 0; k < layouts_.size(); ++k) {
        const std::size_t n = matchLayout(s, layouts_[k], &y, &m, &d);
        if (n == 0)
            continue;
        // A layout that fits but runs into other text, as in "13.3.2025x", leaves the cell to the
        // next one.
        if (n < s.size() && s[n] != ' ' && s[n] != 'T' && s[n] != ',' && s[n] != '\t')
            continue;
        // From here on the layout is settled: a bad time after the date ends the search with the
        // default reason, DateUnreadable.
        if (!readTimeAfter(s.substr(n), &cell))
            return cell;
        cell.form = int(k);
        return finish(cell, y, m, d);
    }
    if (const std::size_t n = matchMonthName(s, &y, &m, &d); n > 0) {
        if (!readTimeAfter(s.substr(n), &cell))
            return cell;
        cell.form = kFormMonthName;
        return finish(cell, y, m, d);
    }
    // Takes the whole cell as a date, so no time of day can follow it; the length limit spares the
    // parser long texts.
    if (slowLocale_ && s.size() <= 40) {
        const QDate q = fmt::parseDate(QString::fromUtf8(s.data(), qsizetype(s.size())));
        if (q.isValid()) {
            cell.form = kFormLocale;
            return finish(cell, q.year(), q.month(), q.day());
        }
    }
    // ok stays false for a lone time. readRows() gives it the day of an earlier row that held only
    // a date, or else reports the cell as unreadable.
    if (isDigit(s[0])) {
        const int t = parseTime(s);
        if (t >= 0) {
            cell.timeOnly = true;
            cell.secondOfDay = t;
        }
    }
    return cell;
}

namespace {

// How regular the dates of the cells are under one order: the steps from one
// day to the next different one in the file, how many of them are short (one
// to seven days: daily and weekly weigh-ins and the gaps between them) and how
// many go to the same day of the next or the previous month. Read the wrong
// way round, days a few apart lie months apart, on the same day of each month.
struct Series {
    // Both tests ask for at least half of the steps, and a column with no steps passes neither.
    int steps = 0;
    int shortSteps = 0;
    int monthSteps = 0;
    bool daily() const { return steps > 0 && 2 * shortSteps >= steps; }
    bool monthly() const { return steps > 0 && 2 * monthSteps >= steps; }
};

Series seriesOf(const std::vector<std::string_view>& cells, DateOrder order) {
    // The first cells are enough to see the pattern, and bound the work.
    constexpr std::size_t kSeriesCells = 5000;
    // Reads with the order under test and not as the program's own export, which would put the
    // locale's layout first whatever the order.
    const DateReader reader(order, false);
    Series s;
    QDate last;
    std::size_t read = 0;
    for (std::string_view c : cells) {
        if (read == kSeriesCells)
            break;
        const DateCell d = reader.read(c);
        // Unreadable cells neither count towards the limit nor break the series: the next date is
        // compared with the last one read.
        if (!d.ok)
            continue;
        ++read;
        if (last.isValid() && d.date != last) {
            ++s.steps;
            // The absolute value lets files sorted newest first count like those sorted oldest
            // first.
            const qint64 days = std::abs(last.daysTo(d.date));
            s.shortSteps += days >= 1 && days <= 7;
            // "3/4/2025" then "3/5/2025" is one day's step with the month first, but 3 April to 3
            // May with the day first: a month step. December to January gives 12 + 1 - 12 = 1.
            const int months = (d.date.year() - last.year()) * 12 + d.date.month() - last.month();
            s.monthSteps += d.date.day() == last.day() && (months == 1 || months == -1);
        }
        last = d.date;
    }
    return s;
}

} // namespace

DateOrder presetDateOrder(const std::vector<std::string_view>& cells, bool timestampName,
                          bool ownExport, bool* guessed) {
    if (guessed)
        *guessed = false;
    int filled = 0;
    int seconds = 0;
    int millis = 0;
    int dayFirst = 0;
    int monthFirst = 0;
    int ambiguous = 0; // both numbers 12 or less and different: the order changes the day
    for (std::string_view c : cells) {
        c = trimmed(c);
        if (c.empty())
            continue;
        ++filled;
        // Present-day Unix times have 10 digits in seconds and 13 in milliseconds. Shorter whole
        // numbers count only as filled, which weighs against Unix time below.
        if (const std::size_t digits = wholeNumberDigits(c)) {
            if (digits >= 12)
                ++millis;
            else if (digits >= 9)
                ++seconds;
            continue;
        }
        // Two numbers before a four-digit year, split by '/' or '-'.
        int a = 0, b = 0, y = 0;
        // The layout serves only as a shape here: a is the first number and b the second,
        // whichever is the day. "3/13/2025" gives a = 3, b = 13 and speaks for the month first.
        // Equal numbers such as "4/4/2025" are the same day either way and count for nothing.
        for (const char* layout : {"D/M/Y", "D-M-Y"})
            if (matchLayout(c, layout, &y, &b, &a) > 0) {
                if (a > 12 && b <= 12)
                    ++dayFirst;
                else if (b > 12 && a <= 12)
                    ++monthFirst;
                else if (a != b && a >= 1 && b >= 1)
                    ++ambiguous;
            }
    }
    // More than half of the filled cells must look like Unix time, so a few stray numbers do not
    // decide; the name of the column is needed as well.
    if (timestampName && filled > 0 && 2 * (seconds + millis) > filled)
        return millis > seconds ? DateOrder::UnixMilliseconds : DateOrder::UnixSeconds;
    if (ownExport) {
        const std::string own = localeLayout();
        if (!own.empty() && monthBeforeDay(own))
            return DateOrder::MonthFirst;
        // Its dates are read in the locale's format first, whatever the order.
        return monthFirst > 0 && dayFirst == 0 ? DateOrder::MonthFirst : DateOrder::DayFirst;
    }
    // A day over 12 decides, where all such days agree.
    if (monthFirst > 0 && dayFirst == 0)
        return DateOrder::MonthFirst;
    if (dayFirst > 0 || ambiguous == 0) {
        // Days over 12 on both sides fit neither order fully.
        if (guessed)
            *guessed = dayFirst > 0 && monthFirst > 0;
        return DateOrder::DayFirst;
    }
    // Nothing in the cells decides: the order under which the dates are a
    // daily or weekly series. It is a guess still where the other order
    // reads as a series too (of days, or of one day each month), or neither
    // does: then day first.
    const Series days = seriesOf(cells, DateOrder::DayFirst);
    // Reached only where some cells are ambiguous and none has a day over 12.
    const Series months = seriesOf(cells, DateOrder::MonthFirst);
    const DateOrder order = months.daily() && !days.daily() ? DateOrder::MonthFirst
                                                            : DateOrder::DayFirst;
    const Series& other = order == DateOrder::DayFirst ? months : days;
    // "3/4/2025", "3/11/2025", "4/1/2025" step by 7 and 21 days with the month first, which is
    // daily enough, and form no series with the day first: not a guess. "3/4/2025", "3/5/2025",
    // "3/6/2025" also choose the month first, but are the 3rd of three months the other way, so
    // the guess is flagged.
    if (guessed)
        *guessed = !(order == DateOrder::DayFirst ? days : months).daily() || other.daily() ||
                   other.monthly();
    return order;
}

int dateLikeCells(const std::vector<std::string_view>& cells, bool timestampName) {
    const DateReader days(DateOrder::DayFirst, false);
    const DateReader months(DateOrder::MonthFirst, false);
    // A date that does not exist or lies outside the diary still shows that the column holds
    // dates.
    const auto writtenAsDate = [](const DateCell& c) {
        return c.ok || c.reason == SkipReason::DateNotExisting ||
               c.reason == SkipReason::DateOutOfRange;
    };
    int count = 0;
    for (std::string_view c : cells) {
        // Where the name suggests a time stamp, a whole number is judged by its length alone and
        // never reaches the readers.
        if (const std::size_t digits = timestampName ? wholeNumberDigits(c) : 0) {
            count += digits >= 9 && digits <= 13;
            continue;
        }
        // A cell adds one at most, even when both orders read it.
        count += writtenAsDate(days.read(c)) || writtenAsDate(months.read(c));
    }
    return count;
}

} // namespace welmora::files::csv

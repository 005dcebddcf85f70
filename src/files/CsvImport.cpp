#include "files/CsvImport.h"

#include "text/Format.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace welmora::files {
namespace {

using diary::DiaryDay;
using diary::DiaryGrid;

// How many lines from the top may come before the header row (titles, notes).
constexpr int kHeaderSearchLines = 20;

QString errorEmpty() {
    return QStringLiteral("Die Datei ist leer.");
}
QString errorBinary() {
    return QStringLiteral("Die Datei enthält Binärdaten und ist keine Tabelle.");
}
QString errorTooLarge() {
    return QStringLiteral("Die Datei ist größer als 100 MB.");
}
QString errorLongLine() {
    return QStringLiteral("Eine Zeile ist länger als 64 KiB.");
}
QString errorQuote() {
    return QStringLiteral("Ein Anführungszeichen wird nicht geschlossen.");
}
QString errorNoColumns() {
    return QStringLiteral("In der Datei wurde keine Spalte für Datum und Gewicht gefunden.");
}

ImportParseResult failure(QString message, int line = 0) {
    ImportParseResult r;
    r.error = std::move(message);
    r.errorLine = line;
    return r;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// --- Encoding -------------------------------------------------------------

bool isAscii(std::string_view s) {
    std::uint64_t high = 0;
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        high |= word;
    }
    for (; i < s.size(); ++i)
        high |= static_cast<unsigned char>(s[i]);
    return (high & 0x8080808080808080ull) == 0;
}

bool isValidUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        unsigned min;
        unsigned cp;
        if ((c & 0xE0) == 0xC0) {
            extra = 1, min = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += extra + 1;
    }
    return true;
}

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned
// codes map to the C1 controls of the same value, as Windows does.
QString fromWindows1252(std::string_view s) {
    static constexpr std::array<char16_t, 32> k80 = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString out;
    out.reserve(qsizetype(s.size()));
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        out += QChar(c >= 0x80 && c < 0xA0 ? k80[c - 0x80] : char16_t(c));
    }
    return out;
}

QString decode(std::string_view s, ImportEncoding encoding) {
    if (encoding == ImportEncoding::Windows1252)
        return fromWindows1252(s);
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// --- Records --------------------------------------------------------------

enum class RecordEnd { Record, EndOfData, UnclosedQuote };

// Splits text into records of fields. A field that starts with a quote runs to
// the matching quote, may hold separators and line breaks, and has its doubled
// quotes undone; text between a closing quote and the next separator is kept
// as written. Fields are views into the text, or into the tokenizer's own
// store where quotes had to be undone, valid until the next record is read.
class Tokenizer {
public:
    Tokenizer(std::string_view data, char separator, int firstLine)
        : d_(data), sep_(separator), line_(firstLine) {}

    // The record's fields and the line it starts on.
    RecordEnd next(std::vector<std::string_view>& fields, int& line) {
        fields.clear();
        store_.clear();
        line = line_;
        const std::size_t n = d_.size();
        if (pos_ >= n)
            return RecordEnd::EndOfData;
        for (;;) {
            if (pos_ < n && d_[pos_] == '"') {
                if (!quotedField(fields))
                    return RecordEnd::UnclosedQuote;
            } else {
                const std::size_t start = pos_;
                pos_ = fieldEnd(pos_);
                fields.push_back(d_.substr(start, pos_ - start));
            }
            if (pos_ >= n)
                return RecordEnd::Record;
            const char c = d_[pos_++];
            if (c == sep_)
                continue;
            if (c == '\r' && pos_ < n && d_[pos_] == '\n')
                ++pos_;
            ++line_;
            return RecordEnd::Record;
        }
    }

    int line() const { return line_; }

private:
    std::size_t fieldEnd(std::size_t i) const {
        const std::size_t n = d_.size();
        while (i < n && d_[i] != sep_ && d_[i] != '\n' && d_[i] != '\r')
            ++i;
        return i;
    }

    bool quotedField(std::vector<std::string_view>& fields) {
        const std::size_t n = d_.size();
        const std::size_t start = ++pos_;
        std::size_t segment = start;
        std::string* own = nullptr;
        for (;;) {
            std::size_t at = pos_;
            for (; at < n && d_[at] != '"'; ++at)
                if (d_[at] == '\n' || (d_[at] == '\r' && (at + 1 >= n || d_[at + 1] != '\n')))
                    ++line_;
            if (at >= n) {
                pos_ = n;
                return false;
            }
            if (at + 1 < n && d_[at + 1] == '"') {
                if (!own)
                    own = &store_.emplace_back();
                own->append(d_.substr(segment, at + 1 - segment));
                pos_ = segment = at + 2;
                continue;
            }
            pos_ = fieldEnd(at + 1);
            const std::string_view tail = d_.substr(at + 1, pos_ - (at + 1));
            if (!tail.empty() && !own)
                own = &store_.emplace_back();
            if (own) {
                own->append(d_.substr(segment, at - segment));
                own->append(tail);
                fields.push_back(*own);
            } else {
                fields.push_back(d_.substr(start, at - start));
            }
            return true;
        }
    }

    std::string_view d_;
    std::size_t pos_ = 0;
    char sep_;
    int line_;
    std::deque<std::string> store_;
};

// --- Header ---------------------------------------------------------------

struct Columns {
    int date = -1;
    int time = -1;
    int weight = -1;
    int calories = -1;
    bool pounds = false;
};

// The lower-case words of a header cell; "dateTime" and "weightLbs" split
// where a capital follows a small letter.
QStringList words(const QString& name) {
    QStringList out;
    QString word;
    QChar previous;
    for (QChar c : name) {
        if (c.isLetter()) {
            if (c.isUpper() && previous.isLower() && !word.isEmpty()) {
                out += word;
                word.clear();
            }
            word += c.toLower();
            previous = c;
        } else if (!word.isEmpty()) {
            out += word;
            word.clear();
        }
    }
    if (!word.isEmpty())
        out += word;
    return out;
}

bool anyWord(const QStringList& ws, bool (*test)(const QString&)) {
    return std::any_of(ws.begin(), ws.end(), test);
}

bool isDateWord(const QString& w) {
    return w.endsWith(QLatin1String("datum")) || w == QLatin1String("date") ||
           w == QLatin1String("datetime") || w == QLatin1String("timestamp") ||
           w == QLatin1String("zeitstempel");
}
bool isTimeWord(const QString& w) {
    return w == QLatin1String("zeit") || w == QLatin1String("time") ||
           w == QLatin1String("uhrzeit");
}
bool isWeightWord(const QString& w) {
    return w.endsWith(QLatin1String("gewicht")) || w == QLatin1String("weight");
}
bool isPoundWord(const QString& w) {
    return w == QLatin1String("lb") || w == QLatin1String("lbs") || w == QLatin1String("pound") ||
           w == QLatin1String("pounds");
}
bool isUnitWord(const QString& w) {
    return w == QLatin1String("kg") || isPoundWord(w);
}
bool isCaloriesWord(const QString& w) {
    return w.endsWith(QLatin1String("kalorien")) || w == QLatin1String("kalorie") ||
           w == QLatin1String("calories") || w == QLatin1String("calorie") ||
           w == QLatin1String("kcal");
}

// Finds the columns by their names. The date column is one named as a date
// (Datum, Date, dateTime, ...), else one named Zeit/Time; a further Zeit/Time
// column then gives the time of day. The weight column is one named as a
// weight, else one named only by its unit (kg, lb, lbs).
std::optional<Columns> recognise(const QStringList& names) {
    std::vector<QStringList> ws;
    for (const QString& n : names)
        ws.push_back(words(n));
    const int count = int(ws.size());
    auto find = [&](auto&& test, std::initializer_list<int> taken) {
        for (int i = 0; i < count; ++i)
            if (std::find(taken.begin(), taken.end(), i) == taken.end() && test(ws[size_t(i)]))
                return i;
        return -1;
    };
    Columns c;
    c.date = find([](const QStringList& w) { return anyWord(w, isDateWord); }, {});
    if (c.date >= 0) {
        c.time = find([](const QStringList& w) { return anyWord(w, isTimeWord); }, {c.date});
    } else {
        c.date = find(
            [](const QStringList& w) {
                return w.contains(QLatin1String("zeit")) || w.contains(QLatin1String("time"));
            },
            {});
    }
    if (c.date < 0)
        return std::nullopt;
    c.weight =
        find([](const QStringList& w) { return anyWord(w, isWeightWord); }, {c.date, c.time});
    if (c.weight < 0)
        c.weight = find(
            [](const QStringList& w) {
                return !w.isEmpty() && std::all_of(w.begin(), w.end(), isUnitWord);
            },
            {c.date, c.time});
    if (c.weight < 0)
        return std::nullopt;
    c.pounds = anyWord(ws[size_t(c.weight)], isPoundWord);
    c.calories = find([](const QStringList& w) { return anyWord(w, isCaloriesWord); },
                      {c.date, c.time, c.weight});
    return c;
}

// --- Numbers --------------------------------------------------------------

enum class Number { Empty, Ok, Bad };

// A plain decimal number with the file's decimal separator and an optional
// exponent; a thousands separator, a unit or the other decimal sign make it
// no number.
Number parseNumber(std::string_view s, char decimal, double* value) {
    s = trimmed(s);
    if (s.empty())
        return Number::Empty;
    char buf[64];
    if (s.size() >= sizeof buf)
        return Number::Bad;
    std::size_t i = 0;
    std::size_t o = 0;
    if (s[0] == '+' || s[0] == '-') {
        if (s[0] == '-')
            buf[o++] = '-';
        ++i;
    }
    int digits = 0;
    for (; i < s.size() && isDigit(s[i]); ++i, ++digits)
        buf[o++] = s[i];
    if (i < s.size() && s[i] == decimal) {
        buf[o++] = '.';
        for (++i; i < s.size() && isDigit(s[i]); ++i, ++digits)
            buf[o++] = s[i];
    }
    if (digits == 0)
        return Number::Bad;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        buf[o++] = 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            buf[o++] = s[i++];
        int expDigits = 0;
        for (; i < s.size() && isDigit(s[i]); ++i, ++expDigits)
            buf[o++] = s[i];
        if (expDigits == 0)
            return Number::Bad;
    }
    if (i != s.size())
        return Number::Bad;
    double v = 0;
    const auto [end, ec] = std::from_chars(buf, buf + o, v);
    if (ec != std::errc() || end != buf + o || !std::isfinite(v))
        return Number::Bad;
    *value = v;
    return Number::Ok;
}

// --- Dates ----------------------------------------------------------------

// A numeric date layout: 'D' day and 'M' month of one or two digits, 'Y' a
// four-digit year, anything else a literal character.
struct DatePattern {
    std::string layout;
    QString label; // in German letters: "TT.MM.JJJJ"
};

QString patternLabel(const std::string& layout) {
    QString out;
    for (char c : layout) {
        if (c == 'D')
            out += QLatin1String("TT");
        else if (c == 'M')
            out += QLatin1String("MM");
        else if (c == 'Y')
            out += QLatin1String("JJJJ");
        else
            out += QLatin1Char(c);
    }
    return out;
}

// The program's own date format as a layout, or an empty one when it holds
// anything but numeric day, month and year.
std::string localeLayout() {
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
    const auto has = [&](char c) { return std::count(out.begin(), out.end(), c) == 1; };
    return has('D') && has('M') && has('Y') ? out : std::string();
}

// Matches the layout at the start of s; the number of characters matched, or 0.
std::size_t matchDate(std::string_view s, const std::string& layout, int* y, int* m, int* d) {
    std::size_t i = 0;
    for (char c : layout) {
        if (c == 'D' || c == 'M') {
            int v = 0;
            int n = 0;
            while (i < s.size() && isDigit(s[i]) && n < 2)
                v = v * 10 + (s[i++] - '0'), ++n;
            if (n == 0 || (i < s.size() && isDigit(s[i])))
                return 0;
            *(c == 'D' ? d : m) = v;
        } else if (c == 'Y') {
            int v = 0;
            int n = 0;
            while (i < s.size() && isDigit(s[i]) && n < 4)
                v = v * 10 + (s[i++] - '0'), ++n;
            if (n != 4 || (i < s.size() && isDigit(s[i])))
                return 0;
            *y = v;
        } else {
            if (i >= s.size() || s[i] != c)
                return 0;
            ++i;
        }
    }
    return i;
}

int twoDigits(std::string_view s, std::size_t i) {
    if (i + 1 >= s.size() || !isDigit(s[i]) || !isDigit(s[i + 1]))
        return -1;
    return (s[i] - '0') * 10 + (s[i + 1] - '0');
}

// "H:mm", "HH:mm:ss", with fractions of a second, a time zone or AM/PM after
// it; the second of the day, or -1.
int parseTime(std::string_view s) {
    s = trimmed(s);
    std::size_t i = 0;
    int h = 0;
    int n = 0;
    while (i < s.size() && isDigit(s[i]) && n < 2)
        h = h * 10 + (s[i++] - '0'), ++n;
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
            ++i;
            while (i < s.size() && isDigit(s[i]))
                ++i;
        }
    }
    if (i < s.size() && isDigit(s[i]))
        return -1;
    const std::string_view rest = trimmed(s.substr(i));
    const auto marker = [&](char c) {
        return rest.size() >= 2 && (rest[0] == c || rest[0] == c + 32) &&
               (rest[1] == 'M' || rest[1] == 'm');
    };
    if (marker('P') || marker('A')) {
        if (h < 1 || h > 12)
            return -1;
        h = h % 12 + (marker('P') ? 12 : 0);
    }
    if (h > 23)
        return -1;
    return h * 3600 + m * 60 + sec;
}

struct DateCell {
    SkipReason reason = SkipReason::DateUnreadable;
    bool ok = false;
    QDate date;
    int secondOfDay = -1;
    int pattern = -1; // index of the layout that matched, -1 for the locale's parser
};

class DateReader {
public:
    explicit DateReader(bool ownExport) {
        const std::string own = localeLayout();
        slowLocale_ = own.empty();
        // The program's own export writes the locale's format, which may put
        // the month first where others put the day; it is asked first there.
        if (ownExport && !own.empty())
            add(own);
        add("Y-M-D");
        add("D.M.Y");
        add("D/M/Y");
        if (!own.empty())
            add(own);
    }

    DateCell read(std::string_view s) const {
        DateCell cell;
        s = trimmed(s);
        if (s.empty()) {
            cell.reason = SkipReason::NoDate;
            return cell;
        }
        for (std::size_t k = 0; k < patterns_.size(); ++k) {
            int y = 0, m = 0, d = 0;
            const std::size_t n = matchDate(s, patterns_[k].layout, &y, &m, &d);
            if (n == 0)
                continue;
            if (n < s.size()) {
                if (s[n] != ' ' && s[n] != 'T')
                    continue;
                cell.secondOfDay = parseTime(s.substr(n + 1));
                if (cell.secondOfDay < 0)
                    return cell;
            }
            cell.pattern = int(k);
            return finish(cell, y, m, d);
        }
        if (slowLocale_ && s.size() <= 40) {
            const QDate q = fmt::parseDate(QString::fromLatin1(s.data(), qsizetype(s.size())));
            if (q.isValid())
                return finish(cell, q.year(), q.month(), q.day());
        }
        return cell;
    }

    const DatePattern& pattern(int k) const { return patterns_[std::size_t(k)]; }

private:
    void add(const std::string& layout) {
        for (const DatePattern& p : patterns_)
            if (p.layout == layout)
                return;
        patterns_.push_back({layout, patternLabel(layout)});
    }

    static DateCell finish(DateCell cell, int y, int m, int d) {
        if (!QDate::isValid(y, m, d)) {
            cell.reason = SkipReason::DateNotExisting;
            return cell;
        }
        if (!DiaryGrid::hasCell(y)) {
            cell.reason = SkipReason::DateOutOfRange;
            return cell;
        }
        cell.ok = true;
        cell.date = QDate(y, m, d);
        return cell;
    }

    std::vector<DatePattern> patterns_;
    bool slowLocale_ = false;
};

// --- Whole file -----------------------------------------------------------

std::string_view fieldAt(const std::vector<std::string_view>& fields, int column) {
    return column >= 0 && std::size_t(column) < fields.size() ? fields[std::size_t(column)]
                                                              : std::string_view();
}

bool allBlank(const std::vector<std::string_view>& fields) {
    return std::all_of(fields.begin(), fields.end(),
                       [](std::string_view f) { return trimmed(f).empty(); });
}

struct Header {
    int line = 0;
    std::size_t offset = 0; // where the header row starts
    char separator = ';';
    QStringList names;
    Columns columns;
};

std::optional<Header> findHeader(std::string_view text, ImportEncoding encoding) {
    std::size_t pos = 0;
    int line = 1;
    int looked = 0;
    std::vector<std::string_view> fields;
    while (pos < text.size() && looked < kHeaderSearchLines) {
        std::size_t end = pos;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            ++end;
        const std::string_view row = text.substr(pos, end - pos);
        if (!trimmed(row).empty()) {
            ++looked;
            std::optional<Header> best;
            for (char sep : {'\t', ';', ','}) {
                Tokenizer t(row, sep, line);
                int at = 0;
                if (t.next(fields, at) != RecordEnd::Record)
                    continue;
                QStringList names;
                for (std::string_view f : fields)
                    names += decode(trimmed(f), encoding).trimmed();
                const std::optional<Columns> c = recognise(names);
                if (c && (!best || names.size() > best->names.size()))
                    best = Header{line, pos, sep, names, *c};
            }
            if (best)
                return best;
        }
        pos = end;
        if (pos < text.size()) {
            if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n')
                ++pos;
            ++pos;
            ++line;
        }
    }
    return std::nullopt;
}

QString separatorName(char sep) {
    switch (sep) {
    case '\t':
        return QStringLiteral("Tabulator");
    case ',':
        return QStringLiteral("Komma");
    default:
        return QStringLiteral("Semikolon");
    }
}

QString encodingName(ImportEncoding e) {
    switch (e) {
    case ImportEncoding::Utf8Bom:
        return QStringLiteral("UTF-8 mit BOM");
    case ImportEncoding::Utf16:
        return QStringLiteral("UTF-16");
    case ImportEncoding::Windows1252:
        return QStringLiteral("Windows-1252");
    case ImportEncoding::Utf8:
        break;
    }
    return QStringLiteral("UTF-8");
}

QString quoted(const QString& s) {
    return QStringLiteral("„%1“").arg(s);
}

QString describe(const ImportTable& t, const QString& dateLabel) {
    QString kind;
    switch (t.source) {
    case ImportSource::Welmora:
        kind = QStringLiteral("Welmora-Tagebuch");
        break;
    case ImportSource::OpenScale:
        kind = QStringLiteral("openScale-Export");
        break;
    case ImportSource::Table: {
        QStringList cols{quoted(t.dateColumn)};
        if (!t.timeColumn.isEmpty())
            cols += quoted(t.timeColumn);
        cols += quoted(t.weightColumn);
        if (t.hasCalories)
            cols += quoted(t.caloriesColumn);
        kind = QStringLiteral("Tabelle mit den Spalten %1").arg(cols.join(QStringLiteral(", ")));
        break;
    }
    }
    QStringList parts;
    parts += QStringLiteral("Trennzeichen %1").arg(separatorName(t.separator));
    parts += t.decimal == ',' ? QStringLiteral("Dezimalkomma") : QStringLiteral("Dezimalpunkt");
    if (!dateLabel.isEmpty())
        parts += QStringLiteral("Datum %1%2")
                     .arg(dateLabel, t.hasTimes ? QStringLiteral(" mit Uhrzeit") : QString());
    if (t.pounds)
        parts += QStringLiteral("Gewicht in Pfund (wird in kg umgerechnet)");
    if (!t.hasCalories)
        parts += QStringLiteral("ohne Kalorien");
    parts += encodingName(t.encoding);
    return kind + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
}

// False with the line that is too long, or true with the number of lines.
// Line breaks are "\r\n", "\n" and a lone "\r".
bool checkLineLengthsExactly(std::string_view text, int* line) {
    std::int64_t length = 0;
    *line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            if (!(c == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
                ++*line;
            length = 0;
        } else if (++length > kImportMaxLineBytes) {
            return false;
        }
    }
    return true;
}

// The same, quick for the usual text: lines are looked for at "\n" alone, and
// only a stretch too long for a line is looked at again for lone "\r".
bool checkLineLengths(std::string_view text, int* line) {
    *line = 1;
    for (std::size_t pos = 0;;) {
        const void* nl = std::memchr(text.data() + pos, '\n', text.size() - pos);
        const std::size_t end =
            nl ? std::size_t(static_cast<const char*>(nl) - text.data()) : text.size();
        if (std::int64_t(end - pos) > kImportMaxLineBytes)
            return checkLineLengthsExactly(text, line);
        if (!nl)
            return true;
        ++*line;
        pos = end + 1;
    }
}

// Picks the decimal sign from the number cells: the one that occurs in more
// of them. Without either the separator decides, as spreadsheets pair ';'
// with the decimal comma.
class DecimalCount {
public:
    void add(std::string_view cell) {
        commas_ += cell.find(',') != std::string_view::npos;
        points_ += cell.find('.') != std::string_view::npos;
    }
    char decimal(char separator) const {
        if (commas_ != points_)
            return commas_ > points_ ? ',' : '.';
        return separator == ';' ? ',' : '.';
    }

private:
    std::size_t commas_ = 0;
    std::size_t points_ = 0;
};

int cellIndex(const QDate& date) {
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    return DiaryGrid::index(y, m, d);
}

// Chooses each day's measurement while the rows come in: the earliest by time
// of day where every row of that day has a time, else the first in the file.
// Keeps only rows that may still be chosen, however often the file repeats a
// day.
class DayChooser {
public:
    explicit DayChooser(std::size_t expectedRows) {
        rows_.reserve(std::min<std::size_t>(expectedRows, DiaryGrid::kCells));
    }

    void add(const ImportRow& row) {
        if (slot_.empty())
            slot_.assign(DiaryGrid::kCells, -1);
        int& slot = slot_[std::size_t(cellIndex(row.date))];
        if (slot < 0) {
            slot = int(days_.size());
            const int at = int(rows_.size());
            rows_.push_back(row);
            days_.push_back({at, at, row.secondOfDay < 0});
            return;
        }
        Day& day = days_[std::size_t(slot)];
        later_.push_back({slot, row.line});
        if (row.secondOfDay < 0) {
            day.untimed = true;
        } else if (!day.untimed && row.secondOfDay < rows_[std::size_t(day.earliest)].secondOfDay) {
            day.earliest = int(rows_.size());
            rows_.push_back(row);
        }
    }

    // The chosen rows in file order; the others of their days as skipped.
    void finish(std::vector<ImportRow>* rows, std::vector<SkippedRow>* skipped) {
        const auto chosenLine = [&](const Day& d) {
            return line(d.untimed ? d.first : d.earliest);
        };
        for (const Day& day : days_)
            if (chosenLine(day) != line(day.first))
                skipped->push_back({line(day.first), SkipReason::LaterSameDay});
        for (const auto& [slot, l] : later_)
            if (l != chosenLine(days_[std::size_t(slot)]))
                skipped->push_back({l, SkipReason::LaterSameDay});
        if (rows_.size() == days_.size()) {
            // No later row was ever earlier: every day keeps its first row.
            *rows = std::move(rows_);
        } else {
            rows->reserve(days_.size());
            for (const Day& day : days_)
                rows->push_back(rows_[std::size_t(day.untimed ? day.first : day.earliest)]);
            const auto byLine = [](const ImportRow& a, const ImportRow& b) {
                return a.line < b.line;
            };
            if (!std::is_sorted(rows->begin(), rows->end(), byLine))
                std::sort(rows->begin(), rows->end(), byLine);
        }
    }

private:
    struct Day {
        int first;    // in rows_: the day's first row in the file
        int earliest; // in rows_: its earliest by time so far
        bool untimed; // some row of the day has no time
    };
    int line(int row) const { return rows_[std::size_t(row)].line; }

    std::vector<int> slot_; // per diary cell: index into days_, or -1
    std::vector<Day> days_;
    std::vector<ImportRow> rows_;
    std::vector<std::pair<int, int>> later_; // (day, line) of every further row
};

ImportParseResult parseText(std::string_view text, ImportEncoding encoding) {
    if (text.find_first_not_of("\r\n \t") == std::string_view::npos)
        return failure(errorEmpty());
    if (std::memchr(text.data(), '\0', text.size()))
        return failure(errorBinary());
    int lines = 0;
    if (!checkLineLengths(text, &lines))
        return failure(errorLongLine(), lines);

    const std::optional<Header> header = findHeader(text, encoding);
    if (!header)
        return failure(errorNoColumns());
    const Columns& col = header->columns;

    ImportParseResult result;
    ImportTable& t = result.table;
    t.encoding = encoding;
    t.separator = header->separator;
    t.pounds = col.pounds;
    t.hasCalories = col.calories >= 0;
    t.headerLine = header->line;
    t.dateColumn = header->names[col.date];
    t.weightColumn = header->names[col.weight];
    if (col.time >= 0)
        t.timeColumn = header->names[col.time];
    if (t.hasCalories)
        t.caloriesColumn = header->names[col.calories];
    const QStringList& names = header->names;
    if (names ==
        QStringList{QStringLiteral("Datum"), QStringLiteral("Gewicht"), QStringLiteral("Kalorien")})
        t.source = ImportSource::Welmora;
    else if (names.size() >= 2 && names[0] == QLatin1String("dateTime") &&
             names[1] == QLatin1String("weight"))
        t.source = ImportSource::OpenScale;

    // First pass over the records after the header: an unclosed quote fails
    // the file before anything is taken, and the number cells show which
    // decimal sign the file uses.
    const std::string_view body = text.substr(header->offset);
    std::vector<std::string_view> fields;
    int line = 0;
    {
        Tokenizer tokens(body, header->separator, header->line);
        DecimalCount count;
        for (RecordEnd end = tokens.next(fields, line); end != RecordEnd::EndOfData;
             end = tokens.next(fields, line)) {
            if (end == RecordEnd::UnclosedQuote)
                return failure(errorQuote(), line);
            if (line == header->line)
                continue;
            count.add(fieldAt(fields, col.weight));
            count.add(fieldAt(fields, col.calories));
        }
        t.decimal = count.decimal(t.separator);
    }

    // Second pass: every row read, each day's measurement chosen on the way.
    const DateReader dates(t.source == ImportSource::Welmora);
    std::vector<int> patternUse;
    DayChooser days(std::size_t(std::max(0, lines - header->line)));
    Tokenizer tokens(body, header->separator, header->line);
    tokens.next(fields, line); // the header
    while (tokens.next(fields, line) == RecordEnd::Record) {
        if (allBlank(fields))
            continue;
        const DateCell dc = dates.read(fieldAt(fields, col.date));
        if (!dc.ok) {
            t.skipped.push_back({line, dc.reason});
            continue;
        }
        double weight = 0;
        if (parseNumber(fieldAt(fields, col.weight), t.decimal, &weight) == Number::Bad) {
            t.skipped.push_back({line, SkipReason::WeightNotNumber});
            continue;
        }
        if (t.pounds && weight != 0)
            weight = std::round(weight * kKgPerPound * 100) / 100;
        if (weight != 0 && !(weight >= kDiaryMinWeight && weight <= kDiaryMaxWeight)) {
            t.skipped.push_back({line, SkipReason::WeightOutOfRange});
            continue;
        }
        double calories = 0;
        if (parseNumber(fieldAt(fields, col.calories), t.decimal, &calories) == Number::Bad) {
            t.skipped.push_back({line, SkipReason::CaloriesNotNumber});
            continue;
        }
        if (!(calories >= kDiaryMinCalories && calories <= kDiaryMaxCalories)) {
            t.skipped.push_back({line, SkipReason::CaloriesOutOfRange});
            continue;
        }
        if (weight == 0 && calories == 0) {
            t.skipped.push_back({line, SkipReason::NoValues});
            continue;
        }
        int second = dc.secondOfDay;
        if (second < 0 && col.time >= 0)
            second = parseTime(fieldAt(fields, col.time));
        if (dc.pattern >= 0) {
            if (patternUse.size() <= std::size_t(dc.pattern))
                patternUse.resize(std::size_t(dc.pattern) + 1);
            ++patternUse[std::size_t(dc.pattern)];
        }
        // "+ 0.0" turns a "-0" of the file into the diary's 0.
        days.add({line, dc.date, second, weight + 0.0, calories + 0.0});
    }
    days.finish(&t.rows, &t.skipped);
    t.hasTimes = std::any_of(t.rows.begin(), t.rows.end(),
                             [](const ImportRow& r) { return r.secondOfDay >= 0; });
    std::sort(t.skipped.begin(), t.skipped.end(),
              [](const SkippedRow& a, const SkippedRow& b) { return a.line < b.line; });

    QString dateLabel;
    if (!patternUse.empty()) {
        const auto most = std::max_element(patternUse.begin(), patternUse.end());
        dateLabel = dates.pattern(int(most - patternUse.begin())).label;
    } else if (!t.rows.empty()) {
        dateLabel = fmt::dateFormat();
    }
    t.format = describe(t, dateLabel);
    return result;
}

DiaryDay storedDay(const ImportTable& t, const ImportRow& r, const DiaryDay& before) {
    return {t.hasCalories ? r.calories : before.calories, r.weight};
}

ImportStatus statusOf(const DiaryDay& before, const DiaryDay& stored, bool overwrite) {
    if (!before.entered())
        return ImportStatus::New;
    if (before.calories == stored.calories && before.weight == stored.weight)
        return ImportStatus::Unchanged;
    return overwrite ? ImportStatus::Changed : ImportStatus::Kept;
}

} // namespace

QString skipReasonText(SkipReason reason) {
    switch (reason) {
    case SkipReason::NoDate:
        return QStringLiteral("Die Zeile hat kein Datum.");
    case SkipReason::DateUnreadable:
        return QStringLiteral("Das Datum ist nicht lesbar.");
    case SkipReason::DateNotExisting:
        return QStringLiteral("Diesen Tag gibt es nicht.");
    case SkipReason::DateOutOfRange:
        return QStringLiteral("Das Datum liegt nicht zwischen dem 01.01.1950 und dem 31.12.2150.");
    case SkipReason::WeightNotNumber:
        return QStringLiteral("Das Gewicht ist keine Zahl.");
    case SkipReason::WeightOutOfRange:
        return QStringLiteral("Das Gewicht liegt nicht zwischen 4 und 1000 kg.");
    case SkipReason::CaloriesNotNumber:
        return QStringLiteral("Die Kalorien sind keine Zahl.");
    case SkipReason::CaloriesOutOfRange:
        return QStringLiteral("Die Kalorien liegen nicht zwischen 0 und 10000.");
    case SkipReason::NoValues:
        return QStringLiteral("Die Zeile hat weder Gewicht noch Kalorien.");
    case SkipReason::LaterSameDay:
        return QStringLiteral("Für diesen Tag gilt eine frühere Messung.");
    }
    return {};
}

ImportParseResult parseImportCsv(QByteArrayView bytes) {
    if (bytes.size() > kImportMaxFileBytes)
        return failure(errorTooLarge());
    if (bytes.isEmpty())
        return failure(errorEmpty());
    const std::string_view all(bytes.data(), std::size_t(bytes.size()));
    if (all.starts_with("\xEF\xBB\xBF"))
        return parseText(all.substr(3), ImportEncoding::Utf8Bom);
    if (all.starts_with("\xFF\xFE") || all.starts_with("\xFE\xFF")) {
        QStringDecoder decoder(all[0] == '\xFF' ? QStringConverter::Utf16LE
                                                : QStringConverter::Utf16BE);
        const QByteArray utf8 = QString(decoder(bytes.sliced(2))).toUtf8();
        return parseText(std::string_view(utf8.constData(), std::size_t(utf8.size())),
                         ImportEncoding::Utf16);
    }
    const bool ascii = isAscii(all);
    return parseText(all, ascii || isValidUtf8(all) ? ImportEncoding::Utf8
                                                    : ImportEncoding::Windows1252);
}

ImportParseResult readImportCsv(const QString& path) {
    const QString cannotOpen = QStringLiteral("Die Datei kann nicht geöffnet werden.");
    const QString notRegular = QStringLiteral("Die Datei ist keine gewöhnliche Datei.");
    const QString cannotRead = QStringLiteral("Die Datei kann nicht gelesen werden.");
#ifdef Q_OS_UNIX
    // Opened without blocking and checked on the open descriptor, so that a
    // FIFO or device never stalls the program and cannot be swapped in
    // between the check and the read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failure(cannotOpen);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return failure(cannotRead);
    if (!S_ISREG(st.st_mode))
        return failure(notRegular);
    if (st.st_size > kImportMaxFileBytes)
        return failure(errorTooLarge());
    QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, std::size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failure(cannotRead);
        if (n == 0)
            break; // the file shrank meanwhile: take what is there
        got += n;
    }
    bytes.truncate(got);
#else
    const QFileInfo info(path);
    if (!info.exists())
        return failure(cannotOpen);
    if (!info.isFile())
        return failure(notRegular);
    if (info.size() > kImportMaxFileBytes)
        return failure(errorTooLarge());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(cannotOpen);
    const QByteArray bytes = file.read(kImportMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return failure(cannotRead);
#endif
    return parseImportCsv(bytes);
}

ImportPreview previewImport(const ImportTable& table, const DiaryGrid& grid, bool overwrite,
                            std::size_t firstRows) {
    ImportPreview p;
    p.skippedRows = int(table.skipped.size());
    p.firstRows.reserve(std::min(firstRows, table.rows.size()));
    for (const ImportRow& r : table.rows) {
        const DiaryDay before = grid.at(cellIndex(r.date));
        const DiaryDay stored = storedDay(table, r, before);
        const ImportStatus status = statusOf(before, stored, overwrite);
        switch (status) {
        case ImportStatus::New:
            ++p.newDays;
            break;
        case ImportStatus::Changed:
            ++p.changedDays;
            break;
        case ImportStatus::Unchanged:
            ++p.unchangedDays;
            break;
        case ImportStatus::Kept:
            ++p.keptDays;
            break;
        }
        if (p.firstRows.size() < firstRows)
            p.firstRows.push_back({r.line, r.date, r.secondOfDay, status, before,
                                   status == ImportStatus::Kept ? before : stored});
    }
    return p;
}

int applyImport(const ImportTable& table, DiaryGrid& grid, bool overwrite) {
    std::vector<std::pair<int, DiaryDay>> writes;
    writes.reserve(table.rows.size());
    for (const ImportRow& r : table.rows) {
        const int cell = cellIndex(r.date);
        const DiaryDay before = grid.at(cell);
        const DiaryDay stored = storedDay(table, r, before);
        const ImportStatus status = statusOf(before, stored, overwrite);
        if (status == ImportStatus::New || status == ImportStatus::Changed)
            writes.emplace_back(cell, stored);
    }
    for (const auto& [cell, day] : writes)
        grid.at(cell) = day;
    return int(writes.size());
}

} // namespace welmora::files

#pragma once

// Text to records of fields: the CSV quoting rules, line counting and the
// limits on line length. A table of records is read once per file; every
// later reading (a changed column or unit in the preview) walks the table.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace welmora::files::csv {

inline bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

inline std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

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

    // The record's fields and the line it starts on. A quoted field that
    // runs over a line break and is followed by more text after its closing
    // quote is taken as a quote left open: its closing quote belongs to a
    // later field, and everything in between would be read as one cell.
    RecordEnd next(std::vector<std::string_view>& fields, int& line);

    int line() const { return line_; }
    std::size_t position() const { return pos_; }

private:
    std::size_t fieldEnd(std::size_t i) const;
    bool quotedField(std::vector<std::string_view>& fields);

    std::string_view d_;
    std::size_t pos_ = 0;
    char sep_;
    int line_;
    std::deque<std::string> store_;
};

// The records of a text after its header, kept as offsets so that the table
// can be walked again without tokenizing.
class RecordTable {
public:
    // Reads every record of text; false with the line of a quote left open.
    bool build(std::string_view text, char separator, int firstLine, int* errorLine);

    std::size_t size() const { return records_.size(); }
    int line(std::size_t record) const { return records_[record].line; }
    int fieldCount(std::size_t record) const { return int(records_[record].count); }
    // The field, or an empty view past the record's end or for column -1.
    std::string_view field(std::size_t record, int column) const {
        const Record& r = records_[record];
        if (column < 0 || std::uint32_t(column) >= r.count)
            return {};
        const Ref& f = fields_[r.first + std::uint32_t(column)];
        return f.own ? std::string_view(own_).substr(f.offset, f.length)
                     : text_.substr(f.offset, f.length);
    }
    bool allBlank(std::size_t record) const;

private:
    struct Record {
        int line;
        std::uint32_t first;
        std::uint32_t count;
    };
    struct Ref {
        std::uint32_t offset;
        std::uint32_t length : 31;
        std::uint32_t own : 1;
    };
    std::string_view text_; // owned by the caller, as long as the table
    std::string own_;       // fields whose quotes were undone
    std::vector<Record> records_;
    std::vector<Ref> fields_;
};

// False with the line that is too long, or true with the number of lines.
// Line breaks are "\r\n", "\n" and a lone "\r".
bool checkLineLengths(std::string_view text, std::int64_t maxLine, int* line);

} // namespace welmora::files::csv

/*
 * Splits delimited text into records and fields and keeps them as a compact table.
 * RecordTable::build drives a Tokenizer, whose next() hands out one record per call as views into
 * the text, or into store_ where a quoted field had to be rewritten. Those views last only until
 * the following next(), so build turns them at once into offsets into the text or into own_.
 * checkLineLengths stands apart and works on the raw text.
 */
#include "files/import/Fields.h"

#include <algorithm>
#include <cstring>

namespace welmora::files::csv {

std::size_t Tokenizer::fieldEnd(std::size_t i) const {
    const std::size_t n = d_.size();
    while (i < n && d_[i] != sep_ && d_[i] != '\n' && d_[i] != '\r')
        ++i;
    return i;
}

RecordEnd Tokenizer::next(std::vector<std::string_view>& fields, int& line) {
    fields.clear();
    // Ends the life of the previous record's rewritten fields. Within one record the strings must
    // stay in place while store_ grows, as earlier fields point into them.
    store_.clear();
    line = line_;
    const std::size_t n = d_.size();
    // A line break at the very end of the text opens no further record, whereas "a;" with ';' as
    // separator still yields a second, empty field below.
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
        // "\r\n" is one line break, so the line number goes up once.
        if (c == '\r' && pos_ < n && d_[pos_] == '\n')
            ++pos_;
        ++line_;
        return RecordEnd::Record;
    }
}

bool Tokenizer::quotedField(std::vector<std::string_view>& fields) {
    const std::size_t n = d_.size();
    const std::size_t start = ++pos_;
    const int openedOn = line_;
    std::size_t segment = start;
    std::string* own = nullptr;
    for (;;) {
        std::size_t at = pos_;
        // Line breaks inside the quotes belong to the field but still count as lines; the "\r" of
        // a "\r\n" is passed over and its "\n" counted.
        for (; at < n && d_[at] != '"'; ++at)
            if (d_[at] == '\n' || (d_[at] == '\r' && (at + 1 >= n || d_[at + 1] != '\n')))
                ++line_;
        if (at >= n) {
            pos_ = n;
            // Goes back to the line of the opening quote, which build then reports as the error
            // line.
            line_ = openedOn;
            return false;
        }
        if (at + 1 < n && d_[at + 1] == '"') {
            if (!own)
                own = &store_.emplace_back();
            // The appended piece includes the first quote of the pair and skips the second: "a""b"
            // adds a" here and b at the end, giving a"b.
            own->append(d_.substr(segment, at + 1 - segment));
            pos_ = segment = at + 2;
            continue;
        }
        pos_ = fieldEnd(at + 1);
        const std::string_view tail = d_.substr(at + 1, pos_ - (at + 1));
        // Text after the closing quote is kept on a single line ("x" y reads as x y), but after a
        // field spanning lines it is taken as the sign of a quote never closed.
        if (!trimmed(tail).empty() && line_ != openedOn) {
            line_ = openedOn;
            return false;
        }
        // The closing quote lies between content and tail, so no single view of the text could
        // hold both.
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

bool RecordTable::build(std::string_view text, char separator, int firstLine, int* errorLine) {
    text_ = text;
    own_.clear();
    records_.clear();
    fields_.clear();
    // A rough guess of the rows saves the vectors most of their regrowth.
    const std::size_t lines = std::size_t(std::count(text.begin(), text.end(), '\n')) + 1;
    records_.reserve(lines);
    fields_.reserve(lines * 3);
    Tokenizer tokens(text, separator, firstLine);
    std::vector<std::string_view> fields;
    int line = 0;
    for (;;) {
        const RecordEnd end = tokens.next(fields, line);
        if (end == RecordEnd::EndOfData)
            return true;
        if (end == RecordEnd::UnclosedQuote) {
            *errorLine = tokens.line();
            return false;
        }
        records_.push_back({line, std::uint32_t(fields_.size()), std::uint32_t(fields.size())});
        for (std::string_view f : fields) {
            // The end address counts as inside, because an empty last field points exactly there.
            // The final 0 or 1 stored below says whether the offset refers to the text or to own_.
            const bool inText = f.data() >= text.data() && f.data() <= text.data() + text.size();
            if (inText) {
                fields_.push_back(
                    {std::uint32_t(f.data() - text.data()), std::uint32_t(f.size()), 0});
            } else {
                fields_.push_back({std::uint32_t(own_.size()), std::uint32_t(f.size()), 1});
                own_.append(f);
            }
        }
    }
}

bool RecordTable::allBlank(std::size_t record) const {
    const Record& r = records_[record];
    for (std::uint32_t i = 0; i < r.count; ++i)
        if (!trimmed(field(record, int(i))).empty())
            return false;
    return true;
}

namespace {

bool checkLineLengthsExactly(std::string_view text, std::int64_t maxLine, int* line) {
    std::int64_t length = 0;
    *line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            // Leaves the "\r" of a "\r\n" uncounted, since its "\n" follows and counts.
            if (!(c == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
                ++*line;
            length = 0;
        } else if (++length > maxLine) {
            return false;
        }
    }
    return true;
}

} // namespace

// Quick for the usual text: lines are looked for at "\n" alone, and only a
// stretch too long for a line is looked at again for lone "\r".
bool checkLineLengths(std::string_view text, std::int64_t maxLine, int* line) {
    *line = 1;
    for (std::size_t pos = 0;;) {
        const void* nl = std::memchr(text.data() + pos, '\n', text.size() - pos);
        const std::size_t end =
            nl ? std::size_t(static_cast<const char*>(nl) - text.data()) : text.size();
        if (std::int64_t(end - pos) > maxLine)
            return checkLineLengthsExactly(text, maxLine, line);
        if (!nl)
            return true;
        ++*line;
        pos = end + 1;
    }
}

} // namespace welmora::files::csv

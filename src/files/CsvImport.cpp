#include "files/CsvImport.h"

#include "files/import/Columns.h"
#include "files/import/Dates.h"
#include "files/import/Days.h"
#include "files/import/Decoding.h"
#include "files/import/Fields.h"

#include <QCoreApplication>
#include <QCryptographicHash>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace welmora::files {
namespace {

using namespace csv;

QString errorEmpty() {
    return QCoreApplication::translate("CsvImport", "Die Datei ist leer.");
}
QString errorBinary() {
    return QCoreApplication::translate("CsvImport", "Die Datei enthält Binärdaten und ist keine Tabelle.");
}
QString errorLongLine() {
    return QCoreApplication::translate("CsvImport", "Eine Zeile ist länger als 64 KiB.");
}
QString errorQuote() {
    return QCoreApplication::translate("CsvImport", "Ein Anführungszeichen wird nicht geschlossen.");
}
QString errorNoColumns() {
    return QCoreApplication::translate("CsvImport", "In der Datei wurde keine Spalte für Datum und Gewicht gefunden.");
}

// The header of the program's own diary export, as the German and the English
// program write it (CsvExport's titles and their English translation): a file
// exported in either language is known in both.
bool isOwnDiaryHeader(const QStringList& names) {
    static const QStringList german{QStringLiteral("Datum"), QStringLiteral("Gewicht"),
                                    QStringLiteral("Kalorien")};
    static const QStringList english{QStringLiteral("Date"), QStringLiteral("Weight"),
                                     QStringLiteral("Calories")};
    // With the body fat of a diary that has some.
    const auto withFat = [&names](const QStringList& three, const QString& fat) {
        return names.size() == 4 && names.first(3) == three && names[3] == fat;
    };
    return names == german || names == english ||
           withFat(german, QStringLiteral("Körperfett")) ||
           withFat(english, QStringLiteral("Body fat"));
}

ImportParseResult failure(QString message, int line = 0) {
    ImportParseResult r;
    r.error = std::move(message);
    r.errorLine = line;
    return r;
}

// What the file says of the unit of its weights, beyond the header's name.
bool unitStatedByCells(const ImportFile& f, int weightColumn) {
    int filled = 0;
    int withUnit = 0;
    const std::size_t last = std::min<std::size_t>(f.records.size(), 201);
    for (std::size_t r = 1; r < last; ++r) {
        double v = 0;
        Suffix s = Suffix::None;
        const std::string_view cell = f.records.field(r, weightColumn);
        if (trimmed(cell).empty())
            continue;
        ++filled;
        withUnit += parseAnyNumber(cell, &v, &s) == Number::Ok &&
                    s != Suffix::None && s != Suffix::Energy && s != Suffix::Percent;
    }
    return filled > 0 && 2 * withUnit > filled;
}

// Percent or a mass, where the column's name does not say: "%" after most of
// the numbers says percent, as do openScale's export and the program's own.
// Otherwise it is a guess, for the user to check: percent, as most scales
// write it, unless the values' median is no body's fat in percent but is
// one as a share of the rows' weights.
FatUnit guessFatUnit(const ImportFile& f, const ImportChoices& c, bool* guessed) {
    *guessed = false;
    if (f.source == ImportSource::OpenScale || f.source == ImportSource::Welmora)
        return FatUnit::Percent;
    int percents = 0;
    int filled = 0;
    std::vector<double> asPercent;
    std::vector<double> asMass;
    const std::size_t last = std::min<std::size_t>(f.records.size(), 201);
    for (std::size_t r = 1; r < last; ++r) {
        const std::string_view cell = f.records.field(r, c.fatColumn);
        double v = 0;
        Suffix s = Suffix::None;
        if (parseAnyNumber(cell, &v, &s) != Number::Ok || v <= 0)
            continue;
        ++filled;
        percents += s == Suffix::Percent;
        double w = 0;
        Suffix ws = Suffix::None;
        if (parseAnyNumber(f.records.field(r, c.weightColumn), &w, &ws) == Number::Ok && w > 0) {
            asPercent.push_back(v);
            asMass.push_back(v / w * 100);
        }
    }
    if (filled > 0 && 2 * percents > filled)
        return FatUnit::Percent;
    *guessed = true;
    if (asPercent.empty())
        return FatUnit::Percent;
    const auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    const auto isBodyFat = [](double v) { return v >= kDiaryMinFat && v <= kDiaryMaxFat; };
    return !isBodyFat(median(asPercent)) && isBodyFat(median(asMass)) ? FatUnit::Kg
                                                                       : FatUnit::Percent;
}

ImportParseResult parseText(QByteArray text, ImportEncoding encoding) {
    const std::string_view all(text.constData(), std::size_t(text.size()));
    if (all.find_first_not_of("\r\n \t") == std::string_view::npos)
        return failure(errorEmpty());
    if (std::memchr(all.data(), '\0', all.size()))
        return failure(errorBinary());
    int lines = 0;
    if (!checkLineLengths(all, kImportMaxLineBytes, &lines))
        return failure(errorLongLine(), lines);

    // The first row that names both the date and the weight; else the first
    // that names one of them and whose rows show the other.
    std::vector<HeaderRow> candidates = headerCandidates(all);
    auto file = std::make_shared<ImportFile>();
    std::optional<HeaderRow> header;
    for (const HeaderRow& h : candidates)
        if (h.complete) {
            header = h;
            break;
        }
    for (std::size_t i = 0; !header && i < candidates.size(); ++i) {
        HeaderRow h = candidates[i];
        RecordTable sample;
        int quoteLine = 0;
        // A sample of the rows after the candidate, read up to the next
        // few hundred lines.
        std::size_t end = h.offset;
        for (int n = 0; n < 202 && end < all.size(); ++n) {
            const void* nl = std::memchr(all.data() + end, '\n', all.size() - end);
            end = nl ? std::size_t(static_cast<const char*>(nl) - all.data()) + 1 : all.size();
        }
        if (!sample.build(all.substr(h.offset, end - h.offset), h.separator, h.line, &quoteLine))
            continue;
        if (completeByCells(h, sample, 1))
            header = std::move(h);
    }
    if (!header)
        return failure(errorNoColumns());

    file->source = ImportSource::Table;
    const QStringList& names = header->names;
    if (isOwnDiaryHeader(names))
        file->source = ImportSource::Welmora;
    else if (names.size() >= 2 && names[0] == QLatin1String("dateTime") &&
             names[1] == QLatin1String("weight"))
        file->source = ImportSource::OpenScale;
    file->encoding = encoding;
    file->separator = header->separator;
    file->headerLine = header->line;
    file->columns = names;
    file->text = text.sliced(qsizetype(header->offset));
    int quoteLine = 0;
    if (!file->records.build(std::string_view(file->text.constData(), std::size_t(file->text.size())),
                             header->separator, header->line, &quoteLine))
        return failure(errorQuote(), quoteLine);

    const NamedColumns& named = header->named;
    file->timeColumn = named.time;
    file->unitColumn = named.unit;
    file->expenditure = named.expenditure;
    ImportChoices& c = file->detected;
    c.dateColumn = named.date;
    c.weightColumn = named.weight;
    c.caloriesColumn = named.calories;
    c.unit = named.weightUnit.value_or(WeightUnit::Kg);
    c.fatColumn = named.fat >= 0 ? named.fat : fatColumnByCells(*header, file->records, 1);
    if (c.fatColumn >= 0) {
        if (named.fat >= 0 && named.fatUnit)
            c.fatUnit = *named.fatUnit;
        else
            c.fatUnit = guessFatUnit(*file, c, &file->fatUnitGuessed);
    }
    {
        std::vector<std::string_view> dates;
        dates.reserve(file->records.size());
        for (std::size_t r = 1; r < file->records.size(); ++r)
            dates.push_back(file->records.field(r, c.dateColumn));
        c.dateOrder = presetDateOrder(dates, named.timestamp[std::size_t(c.dateColumn)],
                                      file->source == ImportSource::Welmora,
                                      &file->dateOrderGuessed);
    }
    // The program's own export and openScale's write kilograms.
    file->unitStated = named.weightUnit.has_value() || file->source != ImportSource::Table ||
                       named.unit >= 0 || unitStatedByCells(*file, c.weightColumn);

    ImportParseResult result;
    result.table = readRows(*file, c);
    result.file = std::move(file);
    return result;
}

} // namespace

ImportParseResult parseImportCsv(QByteArrayView bytes) {
    // The size limit comes before decoding, so an oversized input costs no conversion.
    if (bytes.size() > kImportMaxFileBytes)
        return failure(errorTooLarge());
    if (bytes.isEmpty())
        return failure(errorEmpty());
    DecodedText decoded = decodeImportBytes(bytes);
    return parseText(std::move(decoded.utf8), decoded.encoding);
}

ImportParseResult readImportCsv(const QString& path) {
    QString error;
    const std::optional<QByteArray> bytes = readImportBytes(path, &error);
    if (!bytes)
        return failure(error);
    return parseImportCsv(*bytes);
}

ImportTable readImportTable(const ImportFile& file, const ImportChoices& choices) {
    return readRows(file, choices);
}

QString importHeaderKey(const ImportFile& file) {
    // The key depends on the separator and the column names alone, so files with the same layout
    // share it whatever their rows hold. The byte after each name keeps the boundaries apart:
    // without it the columns "ab", "c" and "a", "bc" would give the same key.
    QByteArray row(1, file.separator);
    for (const QString& name : file.columns)
        row += name.toUtf8() + '\x1f';
    // Keeps 20 hex digits, the first 80 bits of the hash; changing the length or the hashed bytes
    // changes the key of a known layout.
    return QString::fromLatin1(
        QCryptographicHash::hash(row, QCryptographicHash::Sha1).toHex().left(20));
}

} // namespace welmora::files

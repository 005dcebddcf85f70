#include "files/CsvExport.h"

#include "text/Format.h"

#include <QStringList>

namespace welmora::files {
namespace {

QString line(const QStringList& fields, QChar separator) {
    QString out;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += separator;
        out += csvField(fields[i], separator);
    }
    out += QLatin1Char('\n');
    return out;
}

} // namespace

QChar csvSeparator() {
    return fmt::decimalPoint() == QLatin1Char(',') ? QLatin1Char(';') : QLatin1Char(',');
}

QString csvField(const QString& text, QChar separator) {
    const bool needsQuotes = text.contains(separator) || text.contains(QLatin1Char('"')) ||
                             text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (!needsQuotes)
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString dietPlanTitle(int column) {
    switch (column) {
    case 0:
        return QStringLiteral("Tag Nr");
    case 1:
        return QStringLiteral("Gewicht");
    case 2:
        return QStringLiteral("Kalorien");
    default:
        return {};
    }
}

QString dietPlanCellText(const calc::DietPlanRow& row, int column) {
    switch (column) {
    case 0:
        return fmt::integer(row.day);
    case 1:
        return fmt::fixed(row.weight, 2);
    case 2:
        return fmt::fixed(row.intake, 0);
    default:
        return {};
    }
}

QByteArray dietPlanCsv(const std::vector<calc::DietPlanRow>& rows) {
    const QChar sep = csvSeparator();
    QStringList fields;
    for (int column = 0; column < kDietPlanColumns; ++column)
        fields << dietPlanTitle(column);
    QString out = line(fields, sep);
    for (const calc::DietPlanRow& row : rows) {
        for (int column = 0; column < kDietPlanColumns; ++column)
            fields[column] = dietPlanCellText(row, column);
        out += line(fields, sep);
    }
    return out.toUtf8();
}

QByteArray diaryCsv(const diary::DiaryGrid& grid) {
    const QChar sep = csvSeparator();
    QString out =
        line({QStringLiteral("Datum"), QStringLiteral("Gewicht"), QStringLiteral("Kalorien")}, sep);
    for (const diary::DiaryGrid::Entry& e : grid.enteredDays())
        out += line(
            {fmt::date(e.date), fmt::cellValue(e.day.weight), fmt::cellValue(e.day.calories)},
            sep);
    return out.toUtf8();
}

} // namespace welmora::files

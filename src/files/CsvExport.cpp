/*
 * Turns diet plan rows and diary entries into UTF-8 CSV bytes, and supplies the plan's titles and
 * cell texts that its export is built from. Numeric cells are produced as locale text first, then
 * adapted to the style by number(), while dates go through date(); line() quotes and joins the
 * finished cells. The separator is picked once per export and passed down to csvField(), because
 * what needs quoting depends on it. The style kept by setCsvStyle() is shared by the whole process
 * and reaches the exports through their default arguments.
 */
#include "files/CsvExport.h"

#include "text/Format.h"

#include <QCoreApplication>
#include <QStringList>

#include <cmath>

namespace welmora::files {
namespace {

// Empty fields keep their place: "a", "" and "b" with ';' give a;;b. An empty list gives just the
// line break.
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

// Returned by reference so that setCsvStyle() can assign through it to the one static value.
CsvStyle& chosenStyle() {
    static CsvStyle style = CsvStyle::Locale;
    return style;
}

// A number text of fmt's as the style writes it: the locale's numbers carry
// no thousands separator, so the decimal separator is the one character that
// can differ.
QString number(QString text, CsvStyle style) {
    const QChar point = fmt::decimalPoint();
    // With a decimal comma, "80,50" becomes "80.50" here. Left as it was, it would contain the
    // English separator and be quoted as text.
    if (style == CsvStyle::English && point != QLatin1Char('.'))
        text.replace(point, QLatin1Char('.'));
    return text;
}

QString date(const QDate& d, CsvStyle style) {
    return style == CsvStyle::English ? d.toString(Qt::ISODate) : fmt::date(d);
}

} // namespace

CsvStyle csvStyle() {
    return chosenStyle();
}

void setCsvStyle(CsvStyle style) {
    chosenStyle() = style;
}

QChar csvSeparator(CsvStyle style) {
    if (style == CsvStyle::English)
        return QLatin1Char(',');
    // A decimal comma rules out ',' between fields: the row 80,50 and 2000 is written 80,50;2000,
    // with no quoting needed.
    return fmt::decimalPoint() == QLatin1Char(',') ? QLatin1Char(';') : QLatin1Char(',');
}

QString csvField(const QString& text, QChar separator) {
    // The same text may or may not need quotes: "80,5" stays bare under ';' but is quoted under
    // ','.
    const bool needsQuotes = text.contains(separator) || text.contains(QLatin1Char('"')) ||
                             text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (!needsQuotes)
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer pair is added, so a"b becomes "a""b"; the other
    // order would double the outer pair too.
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString dietPlanTitle(int column) {
    switch (column) {
    case 0:
        return QCoreApplication::translate("CsvExport", "Tag Nr");
    case 1:
        return QCoreApplication::translate("CsvExport", "Gewicht");
    case 2:
        return QCoreApplication::translate("CsvExport", "Kalorien");
    case 3:
        return QCoreApplication::translate("CsvExport", "Datum");
    case 4:
        return QCoreApplication::translate("CsvExport", "Gewogen");
    case 5:
        return QCoreApplication::translate("CsvExport", "Differenz");
    default:
        return {};
    }
}

QDate planMorning(const PlanDates& dates, const calc::DietPlanRow& row) {
    // The row of day d holds the weight at its end, the next morning's.
    return dates.begin.addDays(qint64(row.day) + 1);
}

int dietPlanColumnCount(const PlanDates& dates) {
    // Gives 3, 5, 6 or 8 columns: the base, with composition, with dates, with both.
    return (dates.dated() ? kDatedPlanColumns : kDietPlanColumns) +
           (dates.composition ? kCompositionColumns : 0);
}

QString dietPlanTitle(int column, const PlanDates& dates) {
    const int first = dates.dated() ? kDatedPlanColumns : kDietPlanColumns;
    if (!dates.composition || column < first)
        return dietPlanTitle(column);
    if (column == first)
        return QCoreApplication::translate("CsvExport", "Fett");
    if (column == first + 1)
        return QCoreApplication::translate("CsvExport", "Magermasse");
    return {};
}

QString dietPlanCellText(const calc::DietPlanRow& row, int column, const PlanDates& dates) {
    const int first = dates.dated() ? kDatedPlanColumns : kDietPlanColumns;
    // Tested before the date columns because the numbers overlap: without dates, column 3 is the
    // fat mass, with dates it is the morning and fat moves to column 6. A column past the lean
    // mass becomes NAN and so an empty text.
    if (dates.composition && column >= first) {
        // A row the model has no body for (none under the simple model)
        // leaves its cells empty.
        const double mass = column == first ? row.fat : column == first + 1 ? row.lean : NAN;
        return std::isfinite(mass) ? fmt::fixed(mass, 2) : QString();
    }
    // Beyond this return the plan is dated, which guarantees that dates.diary is not null for the
    // lookup below.
    if (column < kDietPlanColumns || !dates.dated())
        return dietPlanCellText(row, column);
    const QDate day = planMorning(dates, row);
    if (column == 3)
        return fmt::date(day);
    const diary::DiaryDay* entered = dates.diary->find(day);
    // A day can be in the diary with no weight; 0 means not entered and must not be shown as a
    // difference of minus the whole planned weight.
    if (!entered || entered->weight == 0)
        return {};
    if (column == 4)
        return fmt::fixed(entered->weight, 2);
    if (column == 5) {
        const double difference = entered->weight - row.weight;
        const QString text = fmt::fixed(difference, 2);
        // Only a positive difference gets a sign added: 80.50 weighed against 80.00 planned gives
        // "+0.50" with a decimal point. A difference of 0 stays unsigned.
        return difference > 0 && !text.startsWith(QLatin1Char('-')) ? QStringLiteral("+") + text
                                                                    : text;
    }
    return {};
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

QByteArray dietPlanCsv(const std::vector<calc::DietPlanRow>& rows, CsvStyle style,
                       const PlanDates& dates) {
    const QChar sep = csvSeparator(style);
    const int columns = dietPlanColumnCount(dates);
    QStringList fields;
    for (int column = 0; column < columns; ++column)
        fields << dietPlanTitle(column, dates);
    QString out = line(fields, sep);
    for (const calc::DietPlanRow& row : rows) {
        // The dated() test keeps an undated plan's fat mass in column 3 from being replaced by a
        // date. The list already has one element per column from the titles, so it is overwritten
        // in place.
        for (int column = 0; column < columns; ++column)
            fields[column] = column == 3 && dates.dated() ? date(planMorning(dates, row), style)
                                         : number(dietPlanCellText(row, column, dates), style);
        out += line(fields, sep);
    }
    return out.toUtf8();
}

QByteArray diaryCsv(const diary::DiaryGrid& grid, CsvStyle style,
                    const std::map<int, double>& fat) {
    const QChar sep = csvSeparator(style);
    QStringList titles = {QCoreApplication::translate("CsvExport", "Datum"),
                          QCoreApplication::translate("CsvExport", "Gewicht"),
                          QCoreApplication::translate("CsvExport", "Kalorien")};
    // Decided once for the whole file, so that the header and every row have the same number of
    // cells.
    const bool withFat = !fat.empty();
    if (withFat)
        titles << QCoreApplication::translate("CsvExport", "Körperfett");
    QString out = line(titles, sep);
    for (const diary::DiaryGrid::Entry& e : grid.enteredDays()) {
        QStringList cells = {date(e.date, style), number(fmt::cellValue(e.day.weight), style),
                             number(fmt::cellValue(e.day.calories), style)};
        if (withFat) {
            const auto it = fat.find(diary::DiaryGrid::index(e.date));
            cells << (it == fat.end() ? QString() : number(fmt::general(it->second), style));
        }
        out += line(cells, sep);
    }
    return out.toUtf8();
}

} // namespace welmora::files

#pragma once

#include "calc/Projection.h"
#include "diary/DiaryGrid.h"

#include <map>

#include <QByteArray>
#include <QChar>
#include <QString>

#include <vector>

// CSV text of the diet plan and of the diary, UTF-8, for the export commands.
// A header line comes first, its titles in the program's language; every line,
// the last one included, ends in "\n".
namespace welmora::files {

// How the numbers, dates and separators are written.
enum class CsvStyle {
    // Numbers and dates follow the program's locale; the field separator is
    // ';' where the decimal separator is a comma (as spreadsheets there
    // expect) and ',' otherwise. The German program writes this.
    Locale,
    // ',' between fields, a decimal point and ISO dates (yyyy-MM-dd) whatever
    // the locale. The English program writes this.
    English,
};

// The style the exports use unless told otherwise; Locale until set. The
// language switch sets it with the language.
CsvStyle csvStyle();
void setCsvStyle(CsvStyle style);

QChar csvSeparator(CsvStyle style = csvStyle());

// One field, quoted only when it holds the separator, a quote or a line break.
QString csvField(const QString& text, QChar separator);

// The diet plan's texts, shared by the diet-plan list and its export: three
// columns titled "Tag Nr", "Gewicht" and "Kalorien" holding the day number,
// the weight with two decimals and the intake as a whole number. Empty for a
// column beyond the three.
inline constexpr int kDietPlanColumns = 3;
QString dietPlanTitle(int column);
QString dietPlanCellText(const calc::DietPlanRow& row, int column);

// A plan whose diet begins on a date has three more columns: "Datum" (the
// morning the row's weight is planned for: the row of day k holds the weight
// after k + 1 days, so the first day plus k + 1 days), "Gewogen" (the diary's
// weight of that morning, empty without one) and "Differenz" (weighed minus
// planned, with its sign).
// Under the dynamic model two more follow them: "Fett", the fat mass, and
// "Magermasse", the rest of the weight (W - F), both in kg with two decimals.
inline constexpr int kDatedPlanColumns = 6;
inline constexpr int kCompositionColumns = 2;
struct PlanDates {
    QDate begin;                            // invalid: no dates
    const diary::DiaryGrid* diary = nullptr; // the weighed weights
    bool composition = false;               // the rows' fat and lean mass
    bool dated() const { return begin.isValid() && diary; }
};
int dietPlanColumnCount(const PlanDates& dates);
QDate planMorning(const PlanDates& dates, const calc::DietPlanRow& row);
// The title of a column of a plan with these extra columns.
QString dietPlanTitle(int column, const PlanDates& dates);
QString dietPlanCellText(const calc::DietPlanRow& row, int column, const PlanDates& dates);

// The titles, then one line per row exactly as the diet-plan list shows it
// (in the English style with a decimal point).
QByteArray dietPlanCsv(const std::vector<calc::DietPlanRow>& rows, CsvStyle style = csvStyle(),
                       const PlanDates& dates = {});

// "Datum;Gewicht;Kalorien", then one line per entered day in date order: the
// date with a four-digit year, weight and calories in the general number
// format, and an empty cell for a value that is 0 (not entered). In English
// "Date,Weight,Calories", which the import knows as well. A diary with body
// fat values (percent by cell) has a fourth column "Körperfett", empty on the
// days without one; a diary without them is written as it always was.
QByteArray diaryCsv(const diary::DiaryGrid& grid, CsvStyle style = csvStyle(),
                    const std::map<int, double>& fat = {});

} // namespace welmora::files

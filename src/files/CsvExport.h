#pragma once

#include "calc/Projection.h"
#include "diary/DiaryGrid.h"

#include <QByteArray>
#include <QChar>
#include <QString>

#include <vector>

// CSV text of the diet plan and of the diary, UTF-8, for the export commands.
// Numbers and dates follow the program's locale; the field separator is ';'
// where the decimal separator is a comma (as spreadsheets there expect) and ','
// otherwise. A header line comes first; every line, the last one included,
// ends in "\n".
namespace welmora::files {

QChar csvSeparator();

// One field, quoted only when it holds the separator, a quote or a line break.
QString csvField(const QString& text, QChar separator);

// The diet plan's texts, shared by the diet-plan list and its export: three
// columns titled "Tag Nr", "Gewicht" and "Kalorien" holding the day number,
// the weight with two decimals and the intake as a whole number. Empty for a
// column beyond the three.
inline constexpr int kDietPlanColumns = 3;
QString dietPlanTitle(int column);
QString dietPlanCellText(const calc::DietPlanRow& row, int column);

// The titles, then one line per row exactly as the diet-plan list shows it.
QByteArray dietPlanCsv(const std::vector<calc::DietPlanRow>& rows);

// "Datum;Gewicht;Kalorien", then one line per entered day in date order: the
// date with a four-digit year, weight and calories in the general number
// format, and an empty cell for a value that is 0 (not entered).
QByteArray diaryCsv(const diary::DiaryGrid& grid);

} // namespace welmora::files

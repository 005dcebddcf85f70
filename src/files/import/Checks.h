#pragma once

// What the import cannot know from the file and so must not decide alone:
// weights that do not fit the days around them, and the unit of a weight
// column that names none, judged against the diary the import goes into.
// Each result is shown in the preview as "bitte prüfen".
#include "diary/DiaryGrid.h"
#include "files/import/ImportFile.h"
#include "files/import/Types.h"

#include <vector>

namespace welmora::files {

// Sets each row's doubt (and the median it was measured against) from the
// weighed rows around it: the kDoubtNeighboursEachSide rows with a weight
// before it and as many after it, by date. A weight more than kDoubtFraction
// off their median is doubted; one within that fraction of ten times or a
// tenth of it is a slipped decimal sign. Rows keep their order.
void markDoubtfulWeights(std::vector<ImportRow>& rows);

// What the preset of an unnamed unit rests on.
enum class UnitBasis {
    Stated,        // the file names its unit: nothing to guess
    Diary,         // the unit that puts the weights nearer the diary's own
    BothPlausible, // an empty diary, and the weights are an adult's as kg and as lb
    KgOnly,        // an empty diary, and only kg gives an adult's weight (or no weights)
};

struct UnitGuess {
    WeightUnit unit = WeightUnit::Kg;
    UnitBasis basis = UnitBasis::Stated;
};

// An adult's weight, for telling whether a reading of a column is plausible.
inline constexpr double kPlausibleMinKg = 30;
inline constexpr double kPlausibleMaxKg = 300;

// The unit to preset for the weight column: where the file names none, kg or
// lb, whichever puts the median of the column nearer the median of the
// diary's weights (as a ratio); kg where the diary holds no weight.
UnitGuess guessUnit(const ImportFile& file, int weightColumn, const diary::DiaryGrid& diary);

} // namespace welmora::files

/*
 * Finds doubtful values in imported weights and words the hints about them. Both checks compare
 * against medians, so a single mistyped number hardly shifts the reference. markDoubtfulWeights
 * sets each weight against its neighbours in date and only annotates the row, leaving the weight
 * itself as it was. guessUnit compares the column with the diary's weights or, without any, with a
 * plausible range in kilograms.
 */
#include "files/import/Checks.h"

#include "files/import/Columns.h"
#include "text/Format.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace welmora::files {
namespace {

// Needs at least one value and reorders the caller's vector. For an even count nth_element yields
// the upper middle, and the lower one is the largest value before it: 1, 9, 3, 7 gives (3 + 7) / 2
// = 5.
double median(std::vector<double>& v) {
    const std::size_t mid = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(mid), v.end());
    if (v.size() % 2 == 1)
        return v[mid];
    const double upper = v[mid];
    return (*std::max_element(v.begin(), v.begin() + std::ptrdiff_t(mid)) + upper) / 2;
}

// Within kDoubtFraction of target.
bool near(double value, double target) {
    return std::abs(value - target) <= kDoubtFraction * target;
}

// The median of the weight column's cells as they are written, without a
// unit of their own; 0 for none.
double columnMedian(const ImportFile& file, int column) {
    const csv::RecordTable& records = file.records;
    csv::DecimalCount count;
    for (std::size_t r = 1; r < records.size(); ++r)
        count.add(records.field(r, column));
    // The decimal sign is settled from the whole column before any cell is parsed, so all cells
    // are read alike.
    const char decimal = count.decimal(file.separator);
    std::vector<double> values;
    values.reserve(records.size());
    for (std::size_t r = 1; r < records.size(); ++r) {
        double v = 0;
        csv::Suffix suffix = csv::Suffix::None;
        if (csv::parseNumber(records.field(r, column), decimal, &v, &suffix) == csv::Number::Ok &&
            suffix == csv::Suffix::None && v > 0)
            values.push_back(v);
    }
    // Only values above 0 were collected, so 0 cannot be mistaken for a real median.
    return values.empty() ? 0 : median(values);
}

double diaryMedian(const diary::DiaryGrid& diary) {
    if (diary.pristine())
        return 0;
    std::vector<double> weights;
    for (int i = 0; i < diary::DiaryGrid::kCells; ++i)
        if (const double w = diary.at(i).weight; w > 0)
            weights.push_back(w);
    return weights.empty() ? 0 : median(weights);
}

bool plausible(double kg) {
    return kg >= kPlausibleMinKg && kg <= kPlausibleMaxKg;
}

} // namespace

void markDoubtfulWeights(std::vector<ImportRow>& rows) {
    // The weighed rows by date.
    std::vector<std::size_t> weighed;
    weighed.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].weight > 0)
            weighed.push_back(i);
    // A row is not its own neighbour, so there must be more weighed rows than the minimum.
    if (int(weighed.size()) <= kDoubtMinNeighbours)
        return;
    // Sorts the indexes only; the caller's rows keep their order.
    std::sort(weighed.begin(), weighed.end(),
              [&](std::size_t a, std::size_t b) { return rows[a].date < rows[b].date; });
    const std::size_t n = weighed.size();
    const std::size_t side = std::size_t(kDoubtNeighboursEachSide);
    std::vector<double> around;
    around.reserve(2 * side);
    for (std::size_t k = 0; k < n; ++k) {
        around.clear();
        // The start is tested before subtracting because k - side would wrap around in an unsigned
        // type. With side 3 and n 10, k = 1 takes positions 0, 2, 3 and 4.
        for (std::size_t j = k > side ? k - side : 0; j < std::min(n, k + side + 1); ++j)
            if (j != k)
                around.push_back(rows[weighed[j]].weight);
        if (int(around.size()) < kDoubtMinNeighbours)
            continue;
        ImportRow& row = rows[weighed[k]];
        const double m = median(around);
        if (near(row.weight, m))
            continue;
        row.neighbourMedian = m;
        // With a median of 80, a weight of 800 matches 10 * m and 8 matches m / 10.
        row.doubt = near(row.weight, 10 * m)   ? WeightDoubt::TenTimes
                    : near(row.weight, m / 10) ? WeightDoubt::OneTenth
                                               : WeightDoubt::FarFromNeighbours;
    }
}

UnitGuess guessUnit(const ImportFile& file, int weightColumn, const diary::DiaryGrid& diary) {
    UnitGuess g;
    if (file.unitStated) {
        g.unit = file.detected.unit;
        return g;
    }
    const double values = columnMedian(file, weightColumn);
    g.basis = UnitBasis::KgOnly;
    if (values <= 0)
        return g;
    const double asPounds = values * kKgPerPound;
    if (const double mine = diaryMedian(diary); mine > 0) {
        g.basis = UnitBasis::Diary;
        // Logarithms make a factor too high count as much as the same factor too low. If values is
        // 180, asPounds 82 and mine 80, the distances are 0.02 and 0.81, so pounds win. Both
        // medians are above 0 here, as the logarithm requires.
        if (std::abs(std::log(asPounds / mine)) < std::abs(std::log(values / mine)))
            g.unit = WeightUnit::Pound;
        return g;
    }
    // Without a diary to compare with, the unit stays at its default; only the basis records that
    // both readings fit.
    if (plausible(values) && plausible(asPounds))
        g.basis = UnitBasis::BothPlausible;
    return g;
}

QString caloriesDroppedText() {
    // The German text is also the lookup key for translations, so rewording it detaches existing
    // ones.
    return QCoreApplication::translate(
        "CsvImport", "Die Kalorien liegen nicht zwischen 0 und 10000 und werden weggelassen; das "
                     "Gewicht wird übernommen.");
}

QString weightDoubtText(WeightDoubt doubt, double neighbourMedian) {
    const QString m = fmt::fixed(neighbourMedian, 1);
    switch (doubt) {
    case WeightDoubt::TenTimes:
        return QCoreApplication::translate(
                   "CsvImport", "zehnmal so viel wie an den Tagen daneben (%1 kg) – Komma verrutscht?")
            .arg(m);
    case WeightDoubt::OneTenth:
        return QCoreApplication::translate(
                   "CsvImport", "ein Zehntel der Tage daneben (%1 kg) – Komma verrutscht?")
            .arg(m);
    case WeightDoubt::FarFromNeighbours:
        // Rounded, since a product such as 0.29 * 100 falls just below the whole number.
        return QCoreApplication::translate(
                   "CsvImport", "mehr als %1 % entfernt von den Tagen daneben (%2 kg)")
            .arg(fmt::integer(std::lround(kDoubtFraction * 100)), m);
    case WeightDoubt::None:
        break;
    }
    return {};
}

} // namespace welmora::files

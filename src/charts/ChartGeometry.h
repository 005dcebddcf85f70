#pragma once

#include "calc/Projection.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

// Pixel arithmetic shared by the charts: truncation toward zero, the mapping
// of values to pixels, tick rules and the hover's inverse mapping. Every
// conversion from a real number to a pixel is clamped, so absurd inputs give
// far-off positions instead of undefined behaviour.
namespace welmora::charts {

// No offset along an axis is larger than this many pixels.
inline constexpr int kPixelLimit = 10'000'000;
// The largest day number a chart walks, the projection's own bound; a longer
// span typed into a field is drawn as this many days.
inline constexpr long long kMaxChartDays = calc::kMaxProjectionDays;
// Value axes list every ticked value up to this many; beyond it they list one
// tick per pixel row.
inline constexpr long long kExactTickLimit = 200'000;

// T(z) as a pixel offset: truncated toward zero, NaN gives 0 and magnitudes
// beyond kPixelLimit are clamped to it.
int truncPixel(double z);
// A pixel coordinate or size computed in wide integers (such as width - 2r),
// clamped into +-2^30.
int coord(long long v);

// A whole number as plain decimal digits with a minus sign for negatives, also
// beyond the range of 64-bit integers.
QString wholeNumberText(double value);

// Offsets along an axis of n whole-number steps starting at lo, extent pixels
// long (the plot width or height, possibly 0 or negative):
// a real value z lies at T((z - lo) * extent / n), in floating point;
int valueOffset(double z, double lo, int extent, double n);
// a whole value v at T(((v - lo) * extent) / n), whole product, real division;
int tickOffset(double v, double lo, int extent, double n);
// a whole value k at ((k - lo) * extent) div n, all in integers (exact while
// the numbers fit 2^53, else in floating point); 0 when n is 0.
int intOffset(double k, double lo, int extent, double n);

// The hover's inverse mapping: ((mousex - r) * n) div pw, the number of steps
// from the axis's first value, not clamped. None when pw <= 0: a plot without
// width has no hover.
std::optional<double> hoverSteps(int mousex, int r, int pw, double n);

enum class TickKind { None, Minor, Medium, Major };

struct TickMark {
    TickKind kind = TickKind::None;
    bool labelled = false;

    bool isEmpty() const { return kind == TickKind::None && !labelled; }
    friend bool operator==(const TickMark&, const TickMark&) = default;
};

// Half-length of a tick: l1 major, l2 medium, l3 minor, 0 none.
int tickLength(TickKind kind, int l1, int l2, int l3);

// Day axis: day numbers 0..n-1 (n = D + 1), day d at r + (d * pw) div n.
// The multiples of 10 that carry a label for a day count n.
long long dayLabelStep(long long n);
// Tick and label of day d on an axis of n days.
TickMark dayTick(long long d, long long n);
// Calls f(d, mark) in ascending order for every day 0..n-1 that gets a tick
// or a label, visiting only those days (for large n a few dozen).
template <class F> void forEachDayTick(long long n, F&& f) {
    if (n <= 0)
        return;
    const long long step = n < 150 ? 1 : n <= 300 ? 5 : dayLabelStep(n);
    for (long long d = 0; d < n; d += step) {
        const TickMark mark = dayTick(d, n);
        if (!mark.isEmpty())
            f(d, mark);
    }
}
int dayX(long long d, int r, int pw, long long n);

// Tick rule of a value axis. All the charts' rules depend only on the value's
// divisibility by 5, 10, 50, 100 and 200, so a rule is a table over v mod 200.
class TickRule {
public:
    template <class F> static TickRule from(F&& markOfResidue) {
        TickRule rule;
        for (int i = 0; i < 200; ++i)
            rule.marks_[size_t(i)] = markOfResidue(i);
        rule.finish();
        return rule;
    }
    TickMark at(double wholeValue) const;
    TickMark atResidue(int residue) const { return marks_[size_t(residue)]; }
    // The largest of 200, 100, 50, 10, 5, 1 that divides every value with a
    // mark; 0 when no value has one.
    int step() const { return step_; }
    // The strongest tick and whether any value is labelled, over a full cycle.
    TickKind strongest() const { return strongest_; }

private:
    void finish();
    std::array<TickMark, 200> marks_{};
    int step_ = 0;
    TickKind strongest_ = TickKind::None;
};

// How a weight or calorie axis of 500 steps or more is thinned out: the
// projection chart keeps its majors on the tens (labels on the fifties), the
// diary chart, whose values come from files and may span anything, moves them
// to the hundreds (labels on the two hundreds).
enum class WideAxis { Tens, Hundreds };

// The tick rule of a weight or calorie axis of n whole-number steps: majors on
// the tens, labelled below 150 steps and on the fifties from there; labelled
// mediums on the fives below 190 steps; unlabelled minors on every value below
// 80 steps; from 500 steps on as WideAxis says.
TickRule valueAxisRule(double n, WideAxis wide);

// v mod 200 of a whole value, in 0..199 (exact for every double).
int residue200(double wholeValue);

enum class AxisDivision { Real, Integer };

struct AxisTick {
    double value; // the labelled value, or a ticked one
    int offset;   // pixels from the axis origin along the axis
    TickMark mark;
};

// Every whole value lo..hi that the rule marks, with its offset (tickOffset
// for Real, intOffset for Integer), in ascending order. When more than
// exactLimit values would be marked, or the values exceed 2^53, one entry per
// pixel offset is returned instead: the strongest tick of the values falling
// there, labelled with the first labelled value among them. The drawn ticks
// are the same; only labels piled onto one pixel row are thinned out.
std::vector<AxisTick> axisTicks(double lo, double hi, int extent, double n, AxisDivision division,
                                const TickRule& rule, long long exactLimit = kExactTickLimit);

} // namespace welmora::charts

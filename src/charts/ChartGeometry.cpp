#include "charts/ChartGeometry.h"

#include "text/Format.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace welmora::charts {
namespace {

constexpr double kExactDouble = 9007199254740992.0; // 2^53: every whole number up to it is exact
constexpr long long kCoordLimit = 1LL << 30;

bool exactWhole(double v) {
    return std::fabs(v) <= kExactDouble;
}

// Whole-number offsets are (k - lo) * extent / n with k, lo and n exact up to
// 2^53 and extent up to 2^31, truncated like an integer division. The product
// needs up to 85 bits, which neither long long nor a double holds exactly, so
// it is taken in __int128: a GCC and Clang extension, not standard C++ (the
// -ffp-contract flag already ties the build to these two compilers).
int clampOffset(__int128 v) {
    if (v > kPixelLimit)
        return kPixelLimit;
    if (v < -kPixelLimit)
        return -kPixelLimit;
    return int(v);
}

// ceil(a / b) for b > 0.
__int128 ceilDiv(__int128 a, __int128 b) {
    const __int128 q = a / b;
    return (a % b != 0 && a > 0) ? q + 1 : q;
}

} // namespace

int truncPixel(double z) {
    if (std::isnan(z))
        return 0;
    if (z >= kPixelLimit)
        return kPixelLimit;
    if (z <= -kPixelLimit)
        return -kPixelLimit;
    return static_cast<int>(z); // truncates toward zero
}

int coord(long long v) {
    return int(std::clamp(v, -kCoordLimit, kCoordLimit));
}

QString wholeNumberText(double value) {
    if (std::fabs(value) < 9.0e18)
        return fmt::integer(static_cast<long long>(value));
    return fmt::fixed(value, 0);
}

int valueOffset(double z, double lo, int extent, double n) {
    return truncPixel((z - lo) * extent / n);
}

int tickOffset(double v, double lo, int extent, double n) {
    // For whole values the product (v - lo) * extent is exact in a double as
    // long as it stays below 2^53, which any drawable axis does.
    return truncPixel(((v - lo) * extent) / n);
}

int intOffset(double k, double lo, int extent, double n) {
    if (n == 0)
        return 0;
    if (exactWhole(k) && exactWhole(lo) && exactWhole(n)) {
        const __int128 num =
            __int128(static_cast<long long>(k) - static_cast<long long>(lo)) * extent;
        return clampOffset(num / static_cast<long long>(n));
    }
    return truncPixel(std::trunc((k - lo) * extent / n));
}

std::optional<double> hoverSteps(int mousex, int r, int pw, double n) {
    if (pw <= 0 || !std::isfinite(n))
        return std::nullopt;
    const long long dx = static_cast<long long>(mousex) - r;
    if (exactWhole(n)) {
        const __int128 q = __int128(dx) * static_cast<long long>(n) / pw;
        return static_cast<double>(q);
    }
    return std::trunc(static_cast<double>(dx) * n / pw);
}

int tickLength(TickKind kind, int l1, int l2, int l3) {
    switch (kind) {
    case TickKind::Major:
        return l1;
    case TickKind::Medium:
        return l2;
    case TickKind::Minor:
        return l3;
    case TickKind::None:
        break;
    }
    return 0;
}

long long dayLabelStep(long long n) {
    if (n < 300)
        return 10;
    if (n <= 600)
        return 30;
    if (n <= 1000)
        return 50;
    if (n <= 3000)
        return 100;
    if (n <= 5000)
        return 300;
    if (n <= 7000)
        return 500;
    if (n <= 10000)
        return 700;
    if (n <= 20000)
        return 1000;
    if (n <= 30000)
        return 2000;
    if (n <= 50000)
        return 3000;
    if (n <= 70000)
        return 5000;
    if (n <= 100000)
        return 7000;
    return 10000;
}

TickMark dayTick(long long d, long long n) {
    if (d % 10 == 0) {
        const bool labelled = d % dayLabelStep(n) == 0;
        // Up to 300 days every multiple of 10 has a major tick; beyond, only
        // the labelled ones.
        const bool major = n <= 300 || labelled;
        return {major ? TickKind::Major : TickKind::None, labelled};
    }
    if (d % 5 == 0 && n <= 300)
        return {TickKind::Medium, n < 130};
    return {n < 150 ? TickKind::Minor : TickKind::None, false};
}

int dayX(long long d, int r, int pw, long long n) {
    if (n == 0)
        return r;
    const __int128 off = __int128(d) * pw / n;
    return coord(static_cast<long long>(r) + clampOffset(off));
}

TickRule valueAxisRule(double n, WideAxis wide) {
    if (wide == WideAxis::Hundreds && !(n < 500))
        return TickRule::from([](int v) -> TickMark {
            if (v % 100 == 0)
                return {TickKind::Major, v % 200 == 0};
            return {};
        });
    return TickRule::from([n](int v) -> TickMark {
        if (v % 10 == 0)
            return {TickKind::Major, n < 150 || v % 50 == 0};
        if (v % 5 == 0 && n < 190)
            return {TickKind::Medium, true};
        return {n < 80 ? TickKind::Minor : TickKind::None, false};
    });
}

int residue200(double wholeValue) {
    if (!std::isfinite(wholeValue))
        return 0;
    double m = std::fmod(wholeValue, 200.0); // exact
    if (m < 0)
        m += 200.0;
    const int i = static_cast<int>(m);
    return i >= 200 ? 0 : i;
}

TickMark TickRule::at(double wholeValue) const {
    return marks_[size_t(residue200(wholeValue))];
}

void TickRule::finish() {
    strongest_ = TickKind::None;
    for (const TickMark& m : marks_)
        strongest_ = std::max(strongest_, m.kind);
    step_ = 0;
    for (int s : {200, 100, 50, 10, 5, 1}) {
        bool divides = true;
        bool any = false;
        for (int i = 0; i < 200; ++i) {
            if (marks_[size_t(i)].isEmpty())
                continue;
            any = true;
            if (i % s != 0)
                divides = false;
        }
        if (!any)
            return;
        if (divides) {
            step_ = s;
            return;
        }
    }
}

std::vector<AxisTick> axisTicks(double lo, double hi, int extent, double n, AxisDivision division,
                                const TickRule& rule, long long exactLimit) {
    std::vector<AxisTick> out;
    const int s = rule.step();
    if (s == 0 || !std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(n) || !(n > 0) ||
        hi < lo)
        return out;

    auto offsetOf = [&](double v) {
        return division == AxisDivision::Real ? tickOffset(v, lo, extent, n)
                                              : intOffset(v, lo, extent, n);
    };

    const double firstD = std::ceil(lo / s) * s;
    const double lastD = std::floor(hi / s) * s;
    if (lastD < firstD)
        return out;
    const double countD = (lastD - firstD) / s + 1;
    const bool exact = exactWhole(lo) && exactWhole(hi) && exactWhole(n);

    if (exact && countD <= double(exactLimit)) {
        const long long first = static_cast<long long>(firstD);
        const long long last = static_cast<long long>(lastD);
        out.reserve(size_t(countD));
        for (long long v = first; v <= last; v += s) {
            const TickMark mark = rule.at(double(v));
            if (!mark.isEmpty())
                out.push_back({double(v), offsetOf(double(v)), mark});
        }
        return out;
    }

    // One entry per pixel row: the values v with k <= (v - lo) * rows / n < k + 1
    // all land on offset k.
    const long long rows = std::max<long long>(std::llabs(static_cast<long long>(extent)), 1);
    const int sign = extent > 0 ? 1 : extent < 0 ? -1 : 0;
    // Distance from a residue to the next labelled residue, -1 when none is.
    std::array<int, 200> toLabel{};
    for (int i = 0; i < 200; ++i) {
        toLabel[size_t(i)] = -1;
        for (int j = 0; j < 200; ++j)
            if (rule.atResidue((i + j) % 200).labelled) {
                toLabel[size_t(i)] = j;
                break;
            }
    }
    // Rows are worked out in offsets from lo, which stay exact where lo
    // itself is too large for a step of 1 to show.
    const double lastOffset = hi - lo;
    const int loResidue = residue200(lo);
    for (long long k = 0; k < rows; ++k) {
        double os; // offset from lo of the first value on row k
        double oe; // and of the last
        if (exact) {
            const long long nn = static_cast<long long>(n);
            os = double(static_cast<long long>(ceilDiv(__int128(k) * nn, rows)));
            oe = double(static_cast<long long>(ceilDiv(__int128(k + 1) * nn, rows)) - 1);
        } else {
            os = std::ceil(double(k) * n / double(rows));
            oe = std::ceil(double(k + 1) * n / double(rows)) - 1;
        }
        oe = std::min(oe, lastOffset);
        if (!(os <= oe))
            continue;
        const int r0 = (loResidue + residue200(os)) % 200;
        const double count = oe - os + 1;
        TickKind kind = TickKind::None;
        int label = -1;
        if (count >= 200) {
            kind = rule.strongest();
            label = toLabel[size_t(r0)];
        } else {
            const int c = static_cast<int>(count);
            for (int j = 0; j < c; ++j) {
                const TickMark m = rule.atResidue((r0 + j) % 200);
                kind = std::max(kind, m.kind);
                if (label < 0 && m.labelled)
                    label = j;
            }
        }
        if (kind == TickKind::None && label < 0)
            continue;
        out.push_back(
            {lo + (os + std::max(label, 0)), clampOffset(__int128(sign) * k), {kind, label >= 0}});
    }
    return out;
}

} // namespace welmora::charts

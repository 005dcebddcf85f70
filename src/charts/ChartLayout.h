#pragma once

#include <QSize>

// The charts' margins, tick lengths and design sizes, shared by the window's
// surfaces and the printout, so that a chart looks the same wherever it is
// drawn.
namespace welmora::charts {

// The distance r of the axes from the edges of the surface and the
// half-lengths of the major, medium and minor tick marks.
struct ChartFrameStyle {
    int r;
    int l1;
    int l2;
    int l3;
};

inline constexpr ChartFrameStyle kBmiFrame{30, 5, 4, 2};
inline constexpr ChartFrameStyle kProjectionFrame{30, 5, 4, 2};
// The diary's value labels can be long (weights read from files).
inline constexpr ChartFrameStyle kDiaryFrame{40, 5, 4, 2};

// The surfaces' sizes in the window as designed (logical pixels); the window
// may grow them.
inline constexpr QSize kBmiDesignSize{635, 354};
inline constexpr QSize kProjectionDesignSize{635, 230};
inline constexpr QSize kDiaryDesignSize{635, 314};
// The size the BMI and projection charts are drawn at for the printed page;
// the diary chart is printed at its design size.
inline constexpr QSize kPrintedChartSize{635, 300};

} // namespace welmora::charts

#include "chart/chart_layout.h"

#include <algorithm>
#include <cmath>

#include "chart/chart_paint.h"
#include "chart/chart_text.h"

namespace chart {
namespace {

constexpr double kRoom = 0.02;  // of the ticks' span, beyond the first and last tick

ChartAxis AxisOver(double low, double high, int maxIntervals, double minStep) {
    ChartAxis axis;
    axis.ticks = MakeNiceTicks(low, high, maxIntervals, minStep);
    const double first = axis.ticks.values.front(), last = axis.ticks.values.back();
    axis.low = first - (last - first) * kRoom;
    axis.high = last + (last - first) * kRoom;
    return axis;
}

double WidestLabel(cairo_t* cr, const NiceTicks& ticks) {
    double widest = 0;
    for (double value : ticks.values) widest = std::max(widest, TextWidth(cr, TickLabel(value, ticks.step)));
    return widest;
}

}  // namespace

// Outside the plot area, from it outwards: tick marks, a gap, the tick
// labels, a gap, the axis title, a margin. Each axis gets about one tick per
// four (y) or seven (x) font sizes.
ChartLayout LayOut(const DataRanges& ranges, const ChartStyle& style) {
    const double font = style.fontSize;
    const TextMeasure ticks(TickFontSize(style)), titles(font);
    const double tickLine = LineHeight(ticks.Context()), titleLine = LineHeight(titles.Context());
    ChartLayout layout;
    layout.top = std::round(1.5 * font);
    layout.bottom = style.height - std::round(kTickLength + kLabelGap + tickLine + kLabelGap + titleLine + kMargin);
    layout.bottom = std::max(layout.bottom, layout.top + 1);
    const int yIntervals = std::clamp(int((layout.bottom - layout.top) / (4 * font)), 2, 10);
    layout.y = AxisOver(ranges.yLow, ranges.yHigh, yIntervals, 0);

    layout.left = std::round(kMargin + titleLine + kLabelGap + WidestLabel(ticks.Context(), layout.y.ticks) +
                             kLabelGap + kTickLength);
    layout.right = std::max(style.width - std::round(1.5 * font), layout.left + 1);
    const int xIntervals = std::clamp(int((layout.right - layout.left) / (7 * font)), 2, 10);
    layout.x = AxisOver(ranges.xLow, ranges.xHigh, xIntervals, ranges.xMinStep);
    // The last x label is centred on its tick near the right end.
    const NiceTicks& x = layout.x.ticks;
    const double lastHalf = TextWidth(ticks.Context(), TickLabel(x.values.back(), x.step)) / 2;
    layout.right = std::max(std::min(layout.right, std::round(style.width - kMargin - lastHalf)), layout.left + 1);
    return layout;
}

}  // namespace chart

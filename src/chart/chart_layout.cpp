#include "chart/chart_layout.h"

#include <algorithm>
#include <cmath>

#include "chart/chart_paint.h"
#include "chart/chart_text.h"

namespace chart {
namespace {

constexpr double kRoom = 0.02;  // of the ticks' span, beyond the first and last tick
constexpr double kSlack = 1e-9;

// Ticks that reach past `high` are dropped, and the axis ends at it.
void EndAt(ChartAxis& axis, double high) {
    std::vector<double>& values = axis.ticks.values;
    const double span = high - values.front();
    while (values.size() > 1 && values.back() > high + span * kSlack) values.pop_back();
    axis.high = high;
}

ChartAxis AxisOver(const AxisSpan& span, int maxIntervals) {
    ChartAxis axis;
    if (span.log) {
        axis.log = true;
        axis.ticks = MakeLogTicks(span.low, span.high, maxIntervals);
        axis.low = axis.ticks.values.front();
        axis.high = axis.ticks.values.back();
        if (span.endAtHigh) EndAt(axis, span.high);
        return axis;
    }
    axis.ticks = MakeNiceTicks(span.low, span.high, maxIntervals, span.minStep);
    const double first = axis.ticks.values.front(), last = axis.ticks.values.back();
    axis.low = first - (last - first) * kRoom;
    axis.high = last + (last - first) * kRoom;
    if (span.endAtHigh && span.high > first) EndAt(axis, span.high);
    return axis;
}

// One slot per name, the names under their middles.
ChartAxis SlotAxis(const std::vector<std::string>& names) {
    ChartAxis axis;
    axis.low = 0.5;
    axis.high = double(names.size()) + 0.5;
    axis.ticks.step = 1;
    for (std::size_t i = 0; i < names.size(); ++i) axis.ticks.values.push_back(double(i + 1));
    axis.names = names;
    return axis;
}

double WidestLabel(cairo_t* cr, const ChartAxis& axis) {
    double widest = 0;
    for (std::size_t i = 0; i < axis.ticks.values.size(); ++i) widest = std::max(widest, TextWidth(cr, axis.Label(i)));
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
    layout.y = AxisOver(ranges.y, yIntervals);

    layout.left = std::round(kMargin + titleLine + kLabelGap + WidestLabel(ticks.Context(), layout.y) + kLabelGap +
                             kTickLength);
    layout.right = std::max(style.width - std::round(1.5 * font), layout.left + 1);
    if (!ranges.xNames.empty()) {
        layout.x = SlotAxis(ranges.xNames);
        return layout;
    }
    const int xIntervals = std::clamp(int((layout.right - layout.left) / (7 * font)), 2, 10);
    layout.x = AxisOver(ranges.x, xIntervals);
    // The last x label is centred on its tick near the right end.
    const double lastHalf = TextWidth(ticks.Context(), layout.x.Label(layout.x.ticks.values.size() - 1)) / 2;
    layout.right = std::max(std::min(layout.right, std::round(style.width - kMargin - lastHalf)), layout.left + 1);
    return layout;
}

int UnitExponent(double largestMagnitude) {
    if (!(largestMagnitude > kLargestTickedValue) || !std::isfinite(largestMagnitude)) return 0;
    return int(std::floor(std::log10(largestMagnitude))) - 2;  // values up to about 1000 in that unit
}

double InUnit(double value, int exponent) { return exponent == 0 ? value : value / std::pow(10.0, exponent); }

std::string TitleInUnit(const std::string& title, int exponent) {
    return exponent == 0 ? title : title + " \xC3\x97 1e" + std::to_string(exponent);
}

}  // namespace chart

std::string ChartAxis::Label(std::size_t tick) const {
    if (tick < names.size()) return names[tick];
    const double value = ticks.values.at(tick);
    return log ? TickLabel(value, value) : TickLabel(value, ticks.step);
}

ChartStyle ChartStyleOfSize(int width, int height) {
    ChartStyle style;
    style.width = width;
    style.height = height;
    style.fontSize = std::clamp(13.0 * width / 800, 8.0, 13.0);
    return style;
}

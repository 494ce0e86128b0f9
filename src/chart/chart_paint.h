// The parts every chart has, shared by the CDF chart and the error plot: the
// layout from the data ranges, the frame (grid, axes, ticks, titles) and the
// legend, and the one drawing that goes onto every kind of surface.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/chart_layout.h"

namespace chart {

struct Point {
    double x, y;
};

// The data's extent on each axis, before rounding to ticks.
struct DataRanges {
    double xLow, xHigh, xMinStep;
    double yLow, yHigh;
};

ChartLayout LayOut(const DataRanges& ranges, const ChartStyle& style);

// Sizes around the plot area, in chart units.
constexpr double kTickLength = 5;
constexpr double kLabelGap = 4;
constexpr double kMargin = 6;
inline double TickFontSize(const ChartStyle& style) { return style.fontSize * 0.9; }

void SetColour(cairo_t* cr, std::uint32_t rgb);
// A path through the points, stroked.
void StrokeLine(cairo_t* cr, const std::vector<Point>& points);

// White background, grid, axes with their ticks and labels, axis titles.
void PaintFrame(cairo_t* cr, const ChartLayout& layout, const AxisTitles& titles, const ChartStyle& style);

struct LegendEntry {
    std::string name;
    std::uint32_t colour;
    bool cross;  // a wrong-floor cross instead of a line
};
enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

// The legend box in the first of `corners` that the fewest of the lines
// (in chart units) pass through.
void PaintLegend(cairo_t* cr, const ChartLayout& layout, const std::vector<LegendEntry>& entries,
                 const std::vector<std::vector<Point>>& lines, const std::vector<Corner>& corners,
                 const ChartStyle& style);

// The cross marking a wrong-floor row, centred on (x, y).
void AddCross(cairo_t* cr, double x, double y, double halfSize);

using Painter = std::function<void(cairo_t*)>;
std::vector<unsigned char> Render(ChartFormat format, const ChartStyle& style, const Painter& paint);
ChartPixels RenderPixels(const ChartStyle& style, const Painter& paint);

// A chart's two drawings, onto a PNG, SVG or PDF in memory and onto pixels,
// by its one painter: Paint(cr, data, titles, style).
template <auto Paint, typename Data>
std::vector<unsigned char> Draw(const Data& data, const AxisTitles& titles, ChartFormat format,
                                const ChartStyle& style) {
    return Render(format, style, [&](cairo_t* cr) { Paint(cr, data, titles, style); });
}

template <auto Paint, typename Data>
ChartPixels DrawPixels(const Data& data, const AxisTitles& titles, const ChartStyle& style) {
    return RenderPixels(style, [&](cairo_t* cr) { Paint(cr, data, titles, style); });
}

}  // namespace chart

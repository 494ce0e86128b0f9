// The parts every chart has, shared by the CDF chart, the error plot and the
// box chart: the layout from the data ranges, the frame (grid, axes, ticks,
// titles), the legend and the notes, and the one drawing that goes onto
// every kind of surface.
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

// The data's extent on one axis, before rounding to ticks.
struct AxisSpan {
    double low = 0, high = 1;
    double minStep = 0;      // 1 for row numbers
    bool log = false;        // decades; low > 0
    bool endAtHigh = false;  // the axis ends at `high` exactly, with no tick beyond it
};

struct DataRanges {
    AxisSpan x, y;
    std::vector<std::string> xNames;  // one slot per name at x = 1, 2 …, in place of numbers
};

ChartLayout LayOut(const DataRanges& ranges, const ChartStyle& style);

// Sizes around the plot area, in chart units.
constexpr double kTickLength = 5;
constexpr double kLabelGap = 4;
constexpr double kMargin = 6;
inline double TickFontSize(const ChartStyle& style) { return style.fontSize * 0.9; }

// Data too large for the ticks (beyond ±kLargestTickedValue) in units of a
// power of ten: the exponent of that unit for the largest magnitude, 0 when
// the data fits as it is.
int UnitExponent(double largestMagnitude);
double InUnit(double value, int exponent);
// "error (m) × 1e306"; the title itself for exponent 0.
std::string TitleInUnit(const std::string& title, int exponent);

void SetColour(cairo_t* cr, std::uint32_t rgb);
void SetColour(cairo_t* cr, std::uint32_t rgb, double alpha);
// A path through the points, stroked.
void StrokeLine(cairo_t* cr, const std::vector<Point>& points);
// Clips what follows to the plot area (cairo_reset_clip ends it).
void ClipToPlot(cairo_t* cr, const ChartLayout& layout);

// White background, grid, axes with their ticks and labels, axis titles.
void PaintFrame(cairo_t* cr, const ChartLayout& layout, const AxisTitles& titles, const ChartStyle& style);
// "no rows", in the middle of the plot area.
void PaintNoRowsNote(cairo_t* cr, const ChartLayout& layout, const ChartStyle& style);

enum class LegendSample { Line, Cross };
struct LegendEntry {
    std::string name;
    std::uint32_t colour;
    LegendSample sample = LegendSample::Line;
    std::string detail;  // after the name ("(n = 100): p50 1.87 m"), on its own line when both do not fit
};
enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

// The legend box in the first of `corners` that the fewest of the lines
// (in chart units) pass through; at most `widthShare` of the plot area wide.
void PaintLegend(cairo_t* cr, const ChartLayout& layout, const std::vector<LegendEntry>& entries,
                 const std::vector<std::vector<Point>>& lines, const std::vector<Corner>& corners,
                 const ChartStyle& style, double widthShare = 0.45);

// The cross marking a wrong-floor row, centred on (x, y).
void AddCross(cairo_t* cr, double x, double y, double halfSize);

using Painter = std::function<void(cairo_t*)>;
// Refuses a style out of range with a ChartError, before any work.
void CheckStyle(const ChartStyle& style);
ChartBytes Render(ChartFormat format, const ChartStyle& style, const Painter& paint);
// An SVG or PDF of `width` x `height` units without the charts' size check:
// for a picture whose size is given by what it shows (the error map, a plan's).
ChartBytes RenderVector(ChartFormat format, int width, int height, const Painter& paint);
ChartPixels RenderPixels(const ChartStyle& style, const Painter& paint);
std::vector<ChartBytes> RenderAll(const std::vector<ChartFormat>& formats, const ChartStyle& style,
                                  const Painter& paint);

}  // namespace chart

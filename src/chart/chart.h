// Charts of position errors: the empirical CDF of the errors of one or more
// runs, the error of each row, and box plots of the runs side by side. Each
// is worked out once and drawn by cairo onto every PNG, SVG or PDF asked,
// held in memory, or onto pixels for a window. Nothing here writes a file:
// the caller writes the bytes where they belong.
//
// The cost of a chart is its pixels, not its rows: a CDF needs its values
// sorted (it sorts them when they are not) and then work in proportion to
// its width; the error plot and the box plot the same past as many rows as
// the plot has pixel columns (see cdf_steps.h and error_plot.cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

enum class ChartFormat { Png, Svg, Pdf };

// A figure of a CDF curve, e.g. {"p75 2.60", 2.60}: a dashed mark at error
// x, and the label in the curve's legend entry.
struct ChartMarker {
    std::string label;
    double x = 0;
};

// One run on a CDF chart: its name, its errors in any order (sorted ones
// are not sorted again), its figures.
struct CdfCurve {
    std::string name;
    std::vector<double> values;
    std::vector<ChartMarker> markers;
};

struct CdfOptions {
    std::string unit;            // after each legend entry's figures ("m"); empty: none
    std::optional<double> xMax;  // the x axis ends here, the curves are cut at it
    bool logX = false;           // a log10 x axis, in decades
    double bandLevel = 0;        // 0 < level < 100: the Dvoretzky-Kiefer-Wolfowitz band at that
                                 // confidence (in percent) around each curve; 0: none
    bool everyStep = false;      // every step drawn as it is, whatever the cost: the exact
                                 // picture that the drawing of dense columns is held to
};

// One run on an error plot: the error of each row in row order, and which
// rows were on the wrong floor (empty for none, else one per value).
struct ErrorSeries {
    std::string name;
    std::vector<double> values;
    std::vector<bool> wrongFloor;
};

// One run on a box chart: its errors in any order, and its quartiles by the
// run's percentile method (ignored when it has no finite value; held within
// its values and in order; quartiles that are not numbers are a ChartError).
struct BoxSeries {
    std::string name;
    std::vector<double> values;
    double lowerQuartile = 0, median = 0, upperQuartile = 0;
};

struct AxisTitles {
    std::string x;  // e.g. "error (m)"
    std::string y;
};

// The sizes a chart may have, in each direction.
constexpr int kSmallestChart = 100, kLargestChart = 10000;

struct ChartStyle {
    // Pixels for PNG and pixel buffers, SVG user units (CSS pixels), PDF points.
    int width = 800;
    int height = 500;
    double fontSize = 13;  // tick labels are a little smaller
};

// A chart of that size whose text stays readable when the chart is printed
// at that size in points: 13 at 800 wide (the default), smaller for smaller
// charts but never under 8 (7.2 for tick labels), as in a one-column figure.
ChartStyle ChartStyleOfSize(int width, int height);

// A chart that cannot be drawn: a size or font size out of range, options
// that make no sense, or cairo out of memory. The message says which.
class ChartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Opaque pixels, 0xFFRRGGBB, row by row from the top: width * height of them.
struct ChartPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

using ChartBytes = std::vector<unsigned char>;

// Values that are not finite are left out; data beyond ±1e300 is drawn in
// units of a power of ten, which the axis title names. Curves take the
// palette's colours in order (palette.h); names that are not UTF-8 are drawn
// with U+FFFD for the bad bytes. Each function works the chart out once and
// gives one drawing per format asked, in that order.
std::vector<ChartBytes> DrawCdf(const std::vector<CdfCurve>& curves, const AxisTitles& titles,
                                const std::vector<ChartFormat>& formats, const ChartStyle& style = {},
                                const CdfOptions& options = {});
ChartBytes DrawCdf(const std::vector<CdfCurve>& curves, const AxisTitles& titles, ChartFormat format,
                   const ChartStyle& style = {}, const CdfOptions& options = {});
ChartPixels DrawCdfPixels(const std::vector<CdfCurve>& curves, const AxisTitles& titles,
                          const ChartStyle& style = {}, const CdfOptions& options = {});

std::vector<ChartBytes> DrawErrorPlot(const std::vector<ErrorSeries>& series, const AxisTitles& titles,
                                      const std::vector<ChartFormat>& formats, const ChartStyle& style = {});
ChartBytes DrawErrorPlot(const std::vector<ErrorSeries>& series, const AxisTitles& titles, ChartFormat format,
                         const ChartStyle& style = {});
ChartPixels DrawErrorPlotPixels(const std::vector<ErrorSeries>& series, const AxisTitles& titles,
                                const ChartStyle& style = {});

// Box plots: the box from the lower to the upper quartile with the median
// across it, whiskers to the furthest values within 1.5 times the
// interquartile range of the box, and each value beyond them as a ring.
std::vector<ChartBytes> DrawBoxes(const std::vector<BoxSeries>& boxes, const AxisTitles& titles,
                                  const std::vector<ChartFormat>& formats, const ChartStyle& style = {});
ChartBytes DrawBoxes(const std::vector<BoxSeries>& boxes, const AxisTitles& titles, ChartFormat format,
                     const ChartStyle& style = {});

// Charts of position errors: the empirical CDF of the errors of one or more
// results files, and the error of each row. Drawn once by cairo onto a PNG,
// SVG or PDF held in memory, or onto pixels for a window. Nothing here writes
// a file: the caller writes the bytes where they belong.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

enum class ChartFormat { Png, Svg, Pdf };

// A dashed mark on a CDF curve at error x, e.g. {"median 2.41", 2.41}.
struct ChartMarker {
    std::string label;
    double x = 0;
};

// One results file on a CDF chart: its name in the legend, its errors in any
// order, its marks.
struct CdfCurve {
    std::string name;
    std::vector<double> values;
    std::vector<ChartMarker> markers;
};

// One results file on an error plot: the error of each row in row order, and
// which rows were on the wrong floor (empty for none, else one per value).
struct ErrorSeries {
    std::string name;
    std::vector<double> values;
    std::vector<bool> wrongFloor;
};

struct AxisTitles {
    std::string x;  // e.g. "error (m)"
    std::string y;
};

struct ChartStyle {
    // Pixels for PNG and pixel buffers, SVG user units (CSS pixels), PDF points.
    int width = 800;
    int height = 500;
    double fontSize = 13;  // tick labels are a little smaller
};

// A chart that cannot be drawn: a size or font size out of range, or cairo
// out of memory. The message says which.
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

// Values that are not finite are left out. Curves take the palette's colours
// in order (palette.h); names that are not UTF-8 are drawn with U+FFFD for the
// bad bytes.
std::vector<unsigned char> DrawCdf(const std::vector<CdfCurve>& curves, const AxisTitles& titles,
                                   ChartFormat format, const ChartStyle& style = {});
ChartPixels DrawCdfPixels(const std::vector<CdfCurve>& curves, const AxisTitles& titles,
                          const ChartStyle& style = {});

std::vector<unsigned char> DrawErrorPlot(const std::vector<ErrorSeries>& series, const AxisTitles& titles,
                                         ChartFormat format, const ChartStyle& style = {});
ChartPixels DrawErrorPlotPixels(const std::vector<ErrorSeries>& series, const AxisTitles& titles,
                                const ChartStyle& style = {});

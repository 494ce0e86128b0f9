// The error plot: each row's error against its row number, a line through
// the rows with a dot on each and a cross on each row on the wrong floor.
#include <algorithm>
#include <cmath>

#include "chart/chart.h"
#include "chart/chart_layout.h"
#include "chart/chart_paint.h"
#include "chart/palette.h"

namespace {

using chart::Point;

constexpr double kLineWidth = 1.2;
constexpr double kDotRadius = 1.8;
constexpr double kCrossHalfSize = 4.5;
constexpr double kCrossWidth = 1.6;
// A neutral grey, because the crosses in the plot take the colour of their series while the legend
// has one entry for all of them.
constexpr std::uint32_t kCrossLegendColour = 0x333333;

// wrongFloor may be shorter than the values, or empty; rows beyond its end count as being on the
// right floor.
bool OnWrongFloor(const ErrorSeries& series, std::size_t row) {
    return row < series.wrongFloor.size() && series.wrongFloor[row];
}

// The y range starts at 0 to 0, so zero stays on the axis whatever the errors are, and rows starts
// at 1 so that empty input still gives a usable x range. Values of 2, -1 and NaN give x from 0 to
// 3 and y from -1 to 2: the NaN counts as a row but not as an error. The minimum step of 1
// prevents ticks between rows.
chart::DataRanges ErrorRanges(const std::vector<ErrorSeries>& series) {
    double rows = 1, low = 0, high = 0;
    for (const ErrorSeries& s : series) {
        rows = std::max(rows, double(s.values.size()));
        for (double v : s.values) {
            if (!std::isfinite(v)) continue;
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    return {0, rows, 1, low, high};
}

// Row i (from 1) at x = i; rows without a finite error are left out.
std::vector<Point> RowPoints(const ChartLayout& layout, const ErrorSeries& series) {
    // Leaving rows out closes the gap, so the line joins the neighbours of a missing row directly,
    // and an index into the result is no longer a row number.
    std::vector<Point> points;
    for (std::size_t i = 0; i < series.values.size(); ++i)
        if (std::isfinite(series.values[i])) points.push_back({layout.X(double(i + 1)), layout.Y(series.values[i])});
    return points;
}

// Draws in the order line, dots, crosses, so that the crosses end up on top. The colour is the one
// the caller has set on the context.
void PaintRows(cairo_t* cr, const ChartLayout& layout, const ErrorSeries& series, const std::vector<Point>& line) {
    cairo_set_line_width(cr, kLineWidth);
    chart::StrokeLine(cr, line);
    for (const Point& p : line) {
        // Without a new sub-path cairo_arc would first draw a line from the end of the previous
        // dot, and the fill would take in the area between them.
        cairo_new_sub_path(cr);
        cairo_arc(cr, p.x, p.y, kDotRadius, 0, 2 * 3.141592653589793);
    }
    cairo_fill(cr);
    // Goes through the series again instead of the points, because the flags are stored by row
    // number.
    for (std::size_t i = 0; i < series.values.size(); ++i)
        if (OnWrongFloor(series, i) && std::isfinite(series.values[i]))
            chart::AddCross(cr, layout.X(double(i + 1)), layout.Y(series.values[i]), kCrossHalfSize);
    // Cairo uses the line width in force when the path is stroked, so setting it after adding the
    // crosses still works.
    cairo_set_line_width(cr, kCrossWidth);
    cairo_stroke(cr);
}

void PaintErrorPlot(cairo_t* cr, const std::vector<ErrorSeries>& series, const AxisTitles& titles,
                    const ChartStyle& style) {
    const ChartLayout layout = LayOutErrorPlot(series, style);
    chart::PaintFrame(cr, layout, titles, style);
    std::vector<std::vector<Point>> lines;
    std::vector<chart::LegendEntry> entries;
    bool anyWrongFloor = false;
    for (std::size_t i = 0; i < series.size(); ++i) {
        // The points are kept after painting because PaintLegend needs the lines of all series to
        // choose its corner.
        lines.push_back(RowPoints(layout, series[i]));
        entries.push_back({series[i].name, CurveColour(i), false});
        chart::SetColour(cr, CurveColour(i));
        PaintRows(cr, layout, series[i], lines.back());
        for (std::size_t row = 0; row < series[i].values.size(); ++row) anyWrongFloor |= OnWrongFloor(series[i], row);
    }
    // This entry has no line of its own in `lines`, which is fine as PaintLegend does not match
    // the two lists by index.
    if (anyWrongFloor) entries.push_back({"wrong floor", kCrossLegendColour, true});
    using chart::Corner;
    // Comes last so that the box covers the data. The top right corner wins when several corners
    // are crossed equally often.
    chart::PaintLegend(cr, layout, entries, lines,
                       {Corner::TopRight, Corner::TopLeft, Corner::BottomRight, Corner::BottomLeft}, style);
}

}  // namespace

// The painter takes its layout from here too, so a caller that passes the same series and style
// gets the positions that were drawn.
ChartLayout LayOutErrorPlot(const std::vector<ErrorSeries>& series, const ChartStyle& style) {
    return chart::LayOut(ErrorRanges(series), style);
}

std::vector<unsigned char> DrawErrorPlot(const std::vector<ErrorSeries>& series, const AxisTitles& titles,
                                         ChartFormat format, const ChartStyle& style) {
    return chart::Draw<PaintErrorPlot>(series, titles, format, style);
}

ChartPixels DrawErrorPlotPixels(const std::vector<ErrorSeries>& series, const AxisTitles& titles,
                                const ChartStyle& style) {
    return chart::DrawPixels<PaintErrorPlot>(series, titles, style);
}

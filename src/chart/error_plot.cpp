// The error plot: each row's error against its row number, a line through
// the rows with a dot on each and a cross on each row on the wrong floor
// (past one row per pixel column, their envelope: row_envelope.h).
#include <algorithm>
#include <cmath>

#include "chart/chart.h"
#include "chart/chart_layout.h"
#include "chart/chart_paint.h"
#include "chart/palette.h"
#include "chart/row_envelope.h"

namespace {

using chart::Point;

// These widths and sizes are in the units of the cairo context that PaintRows draws on.
constexpr double kLineWidth = 1.2;
// Also sets the width of the column bars, 2 * 1.8 = 3.6, so a bar is as thick as the dots it
// replaces.
constexpr double kDotRadius = 1.8;
// Equal to kCrossCell in row_envelope.h, which spaces crosses by half a cross's width; a change to
// one calls for a change to the other.
constexpr double kCrossHalfSize = 4.5;
constexpr double kCrossWidth = 1.6;
// The legend has one cross entry for all series, so its colour belongs to none of them; on the
// plot each cross takes its own curve's colour.
constexpr std::uint32_t kCrossLegendColour = 0x333333;

// The errors in one unit: as they are, or in a power of ten where they are
// too large for the ticks.
int UnitExponentOf(const std::vector<ErrorSeries>& series) {
    double largest = 0;
    for (const ErrorSeries& s : series)
        for (double v : s.values)
            if (std::isfinite(v)) largest = std::max(largest, std::fabs(v));
    // With no finite value `largest` is still 0 here.
    return chart::UnitExponent(largest);
}

// Both limits of y start at 0, so zero is always within the range, whatever the sign of the
// errors. The exponent must be the one the values are later drawn with, or the rows would not fit
// the axis.
chart::DataRanges ErrorRanges(const std::vector<ErrorSeries>& series, int exponent) {
    double rows = 1, low = 0, high = 0;
    std::size_t most = 0;
    for (const ErrorSeries& s : series) {
        // Rows without a finite error still count here, since they keep their row numbers on the x
        // axis.
        most = std::max(most, s.values.size());
        for (double v : s.values) {
            if (!std::isfinite(v)) continue;
            low = std::min(low, chart::InUnit(v, exponent));
            high = std::max(high, chart::InUnit(v, exponent));
        }
    }
    // No rows give 0 to 1, one row gives 0 to 2 with its dot at 1, and 50 rows give 0 to 50.
    rows = most == 1 ? 2 : std::max(1.0, double(most));  // one row: in the middle, not on the edge
    chart::DataRanges ranges;
    ranges.x = {0, rows, 1};
    ranges.y = {low, high};
    return ranges;
}

// All that painting needs, worked out once and then only read. `shapes[i]` and `entries[i]` belong
// to series i; a last entry for the crosses may follow.
struct PreparedErrorPlot {
    ChartLayout layout;
    AxisTitles titles;
    ChartStyle style;
    std::vector<chart::RowShapes> shapes;
    std::vector<chart::LegendEntry> entries;
    bool noRows = true;
};

// The exponent comes first because the layout, the y title and the values must all be in the same
// unit.
PreparedErrorPlot Prepare(const std::vector<ErrorSeries>& series, const AxisTitles& titles, const ChartStyle& style) {
    chart::CheckStyle(style);
    const int exponent = UnitExponentOf(series);
    PreparedErrorPlot plot;
    plot.style = style;
    plot.layout = chart::LayOut(ErrorRanges(series, exponent), style);
    plot.titles = {titles.x, chart::TitleInUnit(titles.y, exponent)};
    bool anyWrongFloor = false;
    for (std::size_t i = 0; i < series.size(); ++i) {
        std::vector<double> values = series[i].values;
        if (exponent != 0)
            for (double& v : values) v = chart::InUnit(v, exponent);
        plot.shapes.push_back(chart::RowShapesOf(values, series[i].wrongFloor, plot.layout));
        plot.entries.push_back({series[i].name, CurveColour(i), chart::LegendSample::Line, ""});
        // Asks the shapes and not the flags: a flagged row without a finite error gets no cross,
        // and so no legend entry.
        anyWrongFloor = anyWrongFloor || !plot.shapes.back().crosses.empty();
        // Stays true only while no series has a finite error, which includes an empty list of
        // series.
        plot.noRows = plot.noRows && plot.shapes.back().line.empty();
    }
    if (anyWrongFloor) plot.entries.push_back({"wrong floor", kCrossLegendColour, chart::LegendSample::Cross, ""});
    return plot;
}

// Draws in the colour the caller has set. RowShapesOf fills either the dots or the bars, so one of
// the two steps below has nothing to draw.
void PaintRows(cairo_t* cr, const chart::RowShapes& shapes) {
    cairo_set_line_width(cr, kLineWidth);
    chart::StrokeLine(cr, shapes.line);
    for (const Point& p : shapes.dots) {
        // Without a new sub-path cairo would join each dot to the one before it with a line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, p.x, p.y, kDotRadius, 0, 2 * 3.141592653589793);
    }
    cairo_fill(cr);
    if (!shapes.bars.empty()) {
        // Round caps make a column with a single height, where top equals bottom, show as a dot;
        // with butt caps it would vanish.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 2 * kDotRadius);
        for (const chart::ColumnBar& bar : shapes.bars) {
            cairo_move_to(cr, bar.x, bar.top);
            cairo_line_to(cr, bar.x, bar.bottom);
        }
        cairo_stroke(cr);
        // The cap is state of the context, so it is put back before the crosses and the next
        // series are stroked.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    }
    for (const Point& p : shapes.crosses) chart::AddCross(cr, p.x, p.y, kCrossHalfSize);
    cairo_set_line_width(cr, kCrossWidth);
    cairo_stroke(cr);
}

// The order is the stacking order: frame, series by index with later ones over earlier ones, then
// the note and the legend on top.
void PaintErrorPlot(cairo_t* cr, const PreparedErrorPlot& plot) {
    chart::PaintFrame(cr, plot.layout, plot.titles, plot.style);
    std::vector<std::vector<Point>> lines;
    for (std::size_t i = 0; i < plot.shapes.size(); ++i) {
        // The same index as in Prepare's legend entries, so line and sample agree; series 8 has
        // the colour of series 0 again.
        chart::SetColour(cr, CurveColour(i));
        PaintRows(cr, plot.shapes[i]);
        lines.push_back(plot.shapes[i].line);
    }
    if (plot.noRows) chart::PaintNoRowsNote(cr, plot.layout, plot.style);
    using chart::Corner;
    chart::PaintLegend(cr, plot.layout, plot.entries, lines,
                       {Corner::TopRight, Corner::TopLeft, Corner::BottomRight, Corner::BottomLeft}, plot.style);
}

}  // namespace

// Takes the same ranges and exponent as Prepare, so the layout returned is that of the drawn plot,
// its y axis in the scaled unit.
ChartLayout LayOutErrorPlot(const std::vector<ErrorSeries>& series, const ChartStyle& style) {
    return chart::LayOut(ErrorRanges(series, UnitExponentOf(series)), style);
}

std::vector<ChartBytes> DrawErrorPlot(const std::vector<ErrorSeries>& series, const AxisTitles& titles,
                                      const std::vector<ChartFormat>& formats, const ChartStyle& style) {
    // Prepared once for all formats; the painting lambda only reads it.
    const PreparedErrorPlot plot = Prepare(series, titles, style);
    return chart::RenderAll(formats, style, [&](cairo_t* cr) { PaintErrorPlot(cr, plot); });
}

ChartBytes DrawErrorPlot(const std::vector<ErrorSeries>& series, const AxisTitles& titles, ChartFormat format,
                         const ChartStyle& style) {
    return DrawErrorPlot(series, titles, std::vector<ChartFormat>{format}, style).front();
}

ChartPixels DrawErrorPlotPixels(const std::vector<ErrorSeries>& series, const AxisTitles& titles,
                                const ChartStyle& style) {
    const PreparedErrorPlot plot = Prepare(series, titles, style);
    return chart::RenderPixels(style, [&](cairo_t* cr) { PaintErrorPlot(cr, plot); });
}

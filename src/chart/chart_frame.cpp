/*
 * Paints the parts of a chart around its data with cairo, at the positions a ChartLayout gives,
 * and offers small drawing helpers for the data itself. PaintFrame lays down the background, grid,
 * axes, tick labels and titles in that order, each over the last. The painters share the cairo
 * context, so each sets the colour it needs, and the font or line width too, before it draws.
 */
#include <cmath>

#include "chart/chart_paint.h"
#include "chart/chart_text.h"

namespace chart {
namespace {

constexpr std::uint32_t kGridColour = 0xE4E4E4;
constexpr std::uint32_t kAxisColour = 0x333333;
constexpr std::uint32_t kTextColour = 0x222222;
constexpr double kQuarterTurn = 1.5707963267948966;  // radians

// A one-unit line on the middle of a pixel, so that it stays sharp in PNG.
double Crisp(double position) { return std::floor(position) + 0.5; }

void PaintGrid(cairo_t* cr, const ChartLayout& layout) {
    SetColour(cr, kGridColour);
    cairo_set_line_width(cr, 1);
    if (layout.x.names.empty())  // slots of runs need no lines between them
        for (double value : layout.x.ticks.values) {
            cairo_move_to(cr, Crisp(layout.X(value)), layout.top);
            cairo_line_to(cr, Crisp(layout.X(value)), layout.bottom);
        }
    for (double value : layout.y.ticks.values) {
        cairo_move_to(cr, layout.left, Crisp(layout.Y(value)));
        cairo_line_to(cr, layout.right, Crisp(layout.Y(value)));
    }
    cairo_stroke(cr);
}

// The left and bottom edges of the plot area, just outside it, with the tick
// marks pointing out.
void PaintAxes(cairo_t* cr, const ChartLayout& layout) {
    SetColour(cr, kAxisColour);
    cairo_set_line_width(cr, 1);
    // LayOut rounds these edges to whole units, so half a unit outwards is the middle of a pixel:
    // with left at 60 the line covers 59 to 60 and leaves the plot area untouched.
    const double axisX = layout.left - 0.5, axisY = layout.bottom + 0.5;
    cairo_move_to(cr, axisX, layout.top);
    cairo_line_to(cr, axisX, axisY);
    cairo_line_to(cr, layout.right, axisY);
    for (double value : layout.x.ticks.values) {
        cairo_move_to(cr, Crisp(layout.X(value)), axisY);
        cairo_line_to(cr, Crisp(layout.X(value)), axisY + kTickLength);
    }
    for (double value : layout.y.ticks.values) {
        cairo_move_to(cr, axisX, Crisp(layout.Y(value)));
        cairo_line_to(cr, axisX - kTickLength, Crisp(layout.Y(value)));
    }
    cairo_stroke(cr);
}

void PaintTickLabels(cairo_t* cr, const ChartLayout& layout, const ChartStyle& style) {
    UseFont(cr, TickFontSize(style));
    SetColour(cr, kTextColour);
    // Measured only after UseFont, since both figures depend on the font in force.
    const double ascent = Ascent(cr), descent = LineHeight(cr) - ascent;
    const std::vector<double>& x = layout.x.ticks.values;
    // Names in slots are cut to their slot's width.
    const double slot = x.size() > 1 ? layout.X(x[1]) - layout.X(x[0]) : layout.right - layout.left;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const std::string label = layout.x.names.empty() ? layout.x.Label(i) : Elided(cr, layout.x.Label(i), 0.95 * slot);
        ShowText(cr, label, layout.X(x[i]), layout.bottom + kTickLength + kLabelGap + ascent, 0.5);
    }
    const std::vector<double>& y = layout.y.ticks.values;
    // Lowering the baseline by half of ascent minus descent centres the text on its tick: with 12
    // and 4 it drops by 4, leaving 8 above the tick and 8 below.
    for (std::size_t i = 0; i < y.size(); ++i)
        ShowText(cr, layout.y.Label(i), layout.left - kTickLength - kLabelGap, layout.Y(y[i]) + (ascent - descent) / 2,
                 1);
}

void PaintTitles(cairo_t* cr, const ChartLayout& layout, const AxisTitles& titles, const ChartStyle& style) {
    UseFont(cr, style.fontSize);
    SetColour(cr, kTextColour);
    const double descent = LineHeight(cr) - Ascent(cr);
    ShowText(cr, titles.x, (layout.left + layout.right) / 2, style.height - kMargin - descent, 0.5);
    // The y title is drawn around a moved origin, turned to read upwards, with the tops of its
    // letters at the left margin. Without the restore, whatever is drawn next would be turned as
    // well.
    cairo_save(cr);
    cairo_translate(cr, kMargin + Ascent(cr), (layout.top + layout.bottom) / 2);
    cairo_rotate(cr, -kQuarterTurn);
    ShowText(cr, titles.y, 0, 0, 0.5);
    cairo_restore(cr);
}

}  // namespace

// Takes 0xRRGGBB and ignores higher bits. Cairo wants channels from 0 to 1, so 0x33 becomes 51 /
// 255 = 0.2.
void SetColour(cairo_t* cr, std::uint32_t rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

void SetColour(cairo_t* cr, std::uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha);
}

// Cairo can only narrow a clip this way, so a caller that later draws outside the plot area must
// save the context before and restore it after.
void ClipToPlot(cairo_t* cr, const ChartLayout& layout) {
    cairo_rectangle(cr, layout.left, layout.top, layout.right - layout.left, layout.bottom - layout.top);
    cairo_clip(cr);
}

void PaintNoRowsNote(cairo_t* cr, const ChartLayout& layout, const ChartStyle& style) {
    UseFont(cr, style.fontSize);
    SetColour(cr, kTextColour);
    const double descent = LineHeight(cr) - Ascent(cr);
    ShowText(cr, "no rows", (layout.left + layout.right) / 2, (layout.top + layout.bottom + Ascent(cr) - descent) / 2,
             0.5);
}

// Colour and line width are the caller's to set. A single point leaves no segment, so nothing is
// drawn for it.
void StrokeLine(cairo_t* cr, const std::vector<Point>& points) {
    if (points.empty()) return;
    cairo_move_to(cr, points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
    cairo_stroke(cr);
}

// Only adds to the current path, so many crosses can share one cairo_stroke by the caller.
void AddCross(cairo_t* cr, double x, double y, double halfSize) {
    cairo_move_to(cr, x - halfSize, y - halfSize);
    cairo_line_to(cr, x + halfSize, y + halfSize);
    cairo_move_to(cr, x - halfSize, y + halfSize);
    cairo_line_to(cr, x + halfSize, y - halfSize);
}

void PaintFrame(cairo_t* cr, const ChartLayout& layout, const AxisTitles& titles, const ChartStyle& style) {
    // The white paint covers whatever was drawn before, so the frame has to come ahead of the
    // data, and ahead of ClipToPlot, which would cut off the labels and titles.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    PaintGrid(cr, layout);
    PaintAxes(cr, layout);
    PaintTickLabels(cr, layout, style);
    PaintTitles(cr, layout, titles, style);
}

}  // namespace chart

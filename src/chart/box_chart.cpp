// Box plots of the runs side by side, one slot each, its name under it: a
// box from the lower to the upper quartile with the median across it,
// whiskers to the furthest values within 1.5 interquartile ranges of the box
// (Tukey's rule, as matplotlib's boxplot draws them: never inside the box),
// and the values beyond as rings, at most one per pixel row.
#include <algorithm>
#include <cmath>

#include "chart/chart.h"
#include "chart/chart_layout.h"
#include "chart/chart_paint.h"
#include "chart/chart_text.h"
#include "platform/raster/printable_text.h"
#include "chart/palette.h"

namespace {

constexpr double kWhiskerReach = 1.5;  // interquartile ranges
constexpr double kBoxShare = 0.5;      // of a slot's width
constexpr double kBoxAlpha = 0.15;
constexpr double kLineWidth = 1.2;
constexpr double kMedianWidth = 2.4;
constexpr double kRingRadius = 2.5;

struct BoxFigures {
    std::vector<double> sorted;  // finite, in the chart's unit
    double lowerQuartile = 0, median = 0, upperQuartile = 0, whiskerLow = 0, whiskerHigh = 0;
};

BoxFigures FiguresOf(const BoxSeries& series, int exponent) {
    BoxFigures f;
    for (double v : series.values)
        if (std::isfinite(v)) f.sorted.push_back(chart::InUnit(v, exponent));
    if (f.sorted.empty()) return f;
    if (!std::is_sorted(f.sorted.begin(), f.sorted.end())) std::sort(f.sorted.begin(), f.sorted.end());
    if (!std::isfinite(series.lowerQuartile) || !std::isfinite(series.median) || !std::isfinite(series.upperQuartile))
        throw ChartError("the quartiles of '" + raster::PrintableText(series.name) + "' are not numbers");
    // Quartiles lie among the values, in order; a last bit of rounding
    // beyond them (or quartiles of other values) is held to that.
    double quartiles[] = {series.lowerQuartile, series.median, series.upperQuartile};
    for (double& q : quartiles) q = std::clamp(chart::InUnit(q, exponent), f.sorted.front(), f.sorted.back());
    std::sort(std::begin(quartiles), std::end(quartiles));
    f.lowerQuartile = quartiles[0];
    f.median = quartiles[1];
    f.upperQuartile = quartiles[2];
    const double reach = kWhiskerReach * (f.upperQuartile - f.lowerQuartile);
    f.whiskerLow = std::min(*std::lower_bound(f.sorted.begin(), f.sorted.end(), f.lowerQuartile - reach), f.lowerQuartile);
    const auto highEnd = std::upper_bound(f.sorted.begin(), f.sorted.end(), f.upperQuartile + reach);
    f.whiskerHigh = highEnd == f.sorted.begin() ? f.upperQuartile : std::max(*(highEnd - 1), f.upperQuartile);
    return f;
}

int UnitExponentOf(const std::vector<BoxSeries>& boxes) {
    double largest = 0;
    for (const BoxSeries& box : boxes)
        for (double v : box.values)
            if (std::isfinite(v)) largest = std::max(largest, std::fabs(v));
    return chart::UnitExponent(largest);
}

struct PreparedBoxes {
    ChartLayout layout;
    AxisTitles titles;
    ChartStyle style;
    std::vector<BoxFigures> figures;
};

PreparedBoxes Prepare(const std::vector<BoxSeries>& boxes, const AxisTitles& titles, const ChartStyle& style) {
    chart::CheckStyle(style);
    const int exponent = UnitExponentOf(boxes);
    PreparedBoxes prepared;
    prepared.style = style;
    prepared.titles = {titles.x, chart::TitleInUnit(titles.y, exponent)};
    chart::DataRanges ranges;
    double low = 0, high = 0;
    for (const BoxSeries& box : boxes) {
        prepared.figures.push_back(FiguresOf(box, exponent));
        ranges.xNames.push_back(box.name);
        const std::vector<double>& sorted = prepared.figures.back().sorted;
        if (sorted.empty()) continue;
        low = std::min({low, sorted.front(), prepared.figures.back().whiskerLow});
        high = std::max({high, sorted.back(), prepared.figures.back().whiskerHigh});
    }
    if (ranges.xNames.empty()) ranges.xNames.push_back("");
    // One value only (one row, or rows all alike): in the middle, not on the edge.
    bool alike = high > 0 && low == 0;
    for (const BoxFigures& f : prepared.figures)
        alike = alike && (f.sorted.empty() || (f.sorted.front() == high && f.sorted.back() == high));
    ranges.y = {low, alike ? 2 * high : high};
    prepared.layout = chart::LayOut(ranges, style);
    return prepared;
}

// The values beyond the whiskers, one ring per pixel row (the sorted values
// go up or down the rows in order).
void AddOutliers(cairo_t* cr, const ChartLayout& layout, const BoxFigures& f, double x) {
    double lastRow = HUGE_VAL;
    for (double v : f.sorted) {
        if (v >= f.whiskerLow && v <= f.whiskerHigh) continue;
        const double y = layout.Y(v);
        if (std::floor(y) == lastRow) continue;
        lastRow = std::floor(y);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, kRingRadius, 0, 2 * 3.141592653589793);
    }
}

void PaintBox(cairo_t* cr, const ChartLayout& layout, const BoxFigures& f, double x, double halfWidth) {
    const double top = layout.Y(f.upperQuartile), bottom = layout.Y(f.lowerQuartile);
    cairo_rectangle(cr, x - halfWidth, top, 2 * halfWidth, bottom - top);
    cairo_set_line_width(cr, kLineWidth);
    // Whiskers with their caps.
    for (const auto& [from, to] : {std::pair{top, layout.Y(f.whiskerHigh)}, std::pair{bottom, layout.Y(f.whiskerLow)}}) {
        if (from == to) continue;  // the furthest value within reach lies in the box
        cairo_move_to(cr, x, from);
        cairo_line_to(cr, x, to);
        cairo_move_to(cr, x - halfWidth / 2, to);
        cairo_line_to(cr, x + halfWidth / 2, to);
    }
    AddOutliers(cr, layout, f, x);
    cairo_stroke(cr);
    cairo_set_line_width(cr, kMedianWidth);
    cairo_move_to(cr, x - halfWidth, layout.Y(f.median));
    cairo_line_to(cr, x + halfWidth, layout.Y(f.median));
    cairo_stroke(cr);
}

void PaintBoxes(cairo_t* cr, const PreparedBoxes& boxes) {
    const ChartLayout& layout = boxes.layout;
    chart::PaintFrame(cr, layout, boxes.titles, boxes.style);
    const std::vector<double>& slots = layout.x.ticks.values;
    const double slot = slots.size() > 1 ? layout.X(slots[1]) - layout.X(slots[0]) : layout.right - layout.left;
    const double halfWidth = std::min(kBoxShare * slot, 12 * boxes.style.fontSize) / 2;
    for (std::size_t i = 0; i < boxes.figures.size(); ++i) {
        const BoxFigures& f = boxes.figures[i];
        const double x = layout.X(double(i + 1));
        if (f.sorted.empty()) {
            chart::UseFont(cr, chart::TickFontSize(boxes.style));
            chart::SetColour(cr, 0x222222);
            chart::ShowText(cr, "no rows", x, (layout.top + layout.bottom) / 2, 0.5);
            continue;
        }
        const double top = layout.Y(f.upperQuartile), bottom = layout.Y(f.lowerQuartile);
        chart::SetColour(cr, CurveColour(i), kBoxAlpha);
        cairo_rectangle(cr, x - halfWidth, top, 2 * halfWidth, bottom - top);
        cairo_fill(cr);
        chart::SetColour(cr, CurveColour(i));
        PaintBox(cr, layout, f, x, halfWidth);
    }
}

}  // namespace

ChartLayout LayOutBoxes(const std::vector<BoxSeries>& boxes, const ChartStyle& style) {
    return Prepare(boxes, {}, style).layout;
}

std::vector<ChartBytes> DrawBoxes(const std::vector<BoxSeries>& boxes, const AxisTitles& titles,
                                  const std::vector<ChartFormat>& formats, const ChartStyle& style) {
    const PreparedBoxes prepared = Prepare(boxes, titles, style);
    return chart::RenderAll(formats, style, [&](cairo_t* cr) { PaintBoxes(cr, prepared); });
}

ChartBytes DrawBoxes(const std::vector<BoxSeries>& boxes, const AxisTitles& titles, ChartFormat format,
                     const ChartStyle& style) {
    return DrawBoxes(boxes, titles, std::vector<ChartFormat>{format}, style).front();
}

// The empirical CDF chart: for each curve the fraction of its errors at or
// below x, an exact step function, with dashed marks at the caller's values.
#include <algorithm>
#include <cmath>

#include "chart/chart.h"
#include "chart/chart_layout.h"
#include "chart/chart_paint.h"
#include "chart/chart_text.h"
#include "chart/palette.h"

namespace {

using chart::Point;

constexpr double kCurveWidth = 2;
constexpr double kMarkWidth = 1.2;
constexpr double kMarkDash[] = {5, 3};
constexpr double kMarkLabelGap = 3;

std::vector<double> SortedFinite(const std::vector<double>& values) {
    std::vector<double> sorted;
    std::copy_if(values.begin(), values.end(), std::back_inserter(sorted), [](double v) { return std::isfinite(v); });
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// From the left edge to the right one, in data units: 0 before the smallest
// value; at each distinct value v a rise from the fraction of values below v
// to the fraction at or below it (ties make one higher step); 1 after the
// largest. Empty for no values.
std::vector<Point> StepCorners(const std::vector<double>& sorted, double xLow, double xHigh) {
    if (sorted.empty()) return {};
    const auto n = double(sorted.size());
    std::vector<Point> corners{{xLow, 0}};
    double below = 0;
    for (std::size_t i = 0; i < sorted.size();) {
        std::size_t next = i;
        while (next < sorted.size() && sorted[next] == sorted[i]) ++next;
        const double atOrBelow = double(next) / n;
        corners.push_back({sorted[i], below});
        corners.push_back({sorted[i], atOrBelow});
        below = atOrBelow;
        i = next;
    }
    corners.push_back({xHigh, 1});
    return corners;
}

double FractionAtOrBelow(const std::vector<double>& sorted, double x) {
    return double(std::upper_bound(sorted.begin(), sorted.end(), x) - sorted.begin()) / double(sorted.size());
}

std::vector<Point> InChartUnits(const ChartLayout& layout, std::vector<Point> points) {
    for (Point& p : points) p = {layout.X(p.x), layout.Y(p.y)};
    return points;
}

chart::DataRanges CdfRanges(const std::vector<CdfCurve>& curves) {
    double low = 0, high = 0;
    const auto take = [&](double v) {
        if (!std::isfinite(v)) return;
        low = std::min(low, v);
        high = std::max(high, v);
    };
    for (const CdfCurve& curve : curves) {
        for (double v : curve.values) take(v);
        for (const ChartMarker& marker : curve.markers) take(marker.x);
    }
    return {low, high, 0, 0, 1};
}

struct LabelBox {
    double left, top, right, bottom;
    bool Overlaps(const LabelBox& other) const {
        constexpr double kApart = 4;  // side by side, labels keep this far apart
        return left < other.right + kApart && other.left < right + kApart && top < other.bottom && other.top < bottom;
    }
};

// The label's box, moved up past the labels already placed: up from its
// place is still clear of its own curve.
LabelBox PlaceLabel(LabelBox box, const std::vector<LabelBox>& placed) {
    const double height = box.bottom - box.top + 1;
    for (std::size_t tries = 0; tries <= placed.size(); ++tries) {
        const bool clear = std::none_of(placed.begin(), placed.end(), [&](const LabelBox& b) { return b.Overlaps(box); });
        if (clear) break;
        box.top -= height;
        box.bottom -= height;
    }
    return box;
}

// A dashed line from the x axis up to the curve at the mark's value, its
// label up and to the left of the top: a rising curve never passes there.
void PaintMarks(cairo_t* cr, const ChartLayout& layout, const CdfCurve& curve, const std::vector<double>& sorted,
                const ChartStyle& style, std::vector<LabelBox>& placed) {
    if (sorted.empty()) return;
    chart::UseFont(cr, chart::TickFontSize(style));
    const double ascent = chart::Ascent(cr), descent = chart::LineHeight(cr) - ascent;
    for (const ChartMarker& marker : curve.markers) {
        if (!std::isfinite(marker.x) || marker.x < layout.x.low || marker.x > layout.x.high) continue;
        const double x = layout.X(marker.x), top = layout.Y(FractionAtOrBelow(sorted, marker.x));
        cairo_set_line_width(cr, kMarkWidth);
        cairo_set_dash(cr, kMarkDash, 2, 0);
        cairo_move_to(cr, x, layout.bottom);
        cairo_line_to(cr, x, top);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);

        const double width = chart::TextWidth(cr, marker.label), baseline = top - kMarkLabelGap;
        const bool roomOnLeft = x - kMarkLabelGap - width >= layout.left;
        const double left = roomOnLeft ? x - kMarkLabelGap - width : x + kMarkLabelGap;
        placed.push_back(PlaceLabel({left, baseline - ascent, left + width, baseline + descent}, placed));
        chart::ShowText(cr, marker.label, left, placed.back().top + ascent, 0);
    }
}

void PaintCdf(cairo_t* cr, const std::vector<CdfCurve>& curves, const AxisTitles& titles, const ChartStyle& style) {
    const ChartLayout layout = LayOutCdf(curves, style);
    chart::PaintFrame(cr, layout, titles, style);
    std::vector<std::vector<Point>> lines;
    std::vector<chart::LegendEntry> entries;
    std::vector<LabelBox> labels;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const std::vector<double> sorted = SortedFinite(curves[i].values);
        lines.push_back(InChartUnits(layout, StepCorners(sorted, layout.x.low, layout.x.high)));
        entries.push_back({curves[i].name, CurveColour(i), false});
        chart::SetColour(cr, CurveColour(i));
        cairo_set_line_width(cr, kCurveWidth);
        chart::StrokeLine(cr, lines.back());
        PaintMarks(cr, layout, curves[i], sorted, style, labels);
    }
    using chart::Corner;
    chart::PaintLegend(cr, layout, entries, lines,
                       {Corner::BottomRight, Corner::TopLeft, Corner::BottomLeft, Corner::TopRight}, style);
}

}  // namespace

ChartLayout LayOutCdf(const std::vector<CdfCurve>& curves, const ChartStyle& style) {
    return chart::LayOut(CdfRanges(curves), style);
}

std::vector<unsigned char> DrawCdf(const std::vector<CdfCurve>& curves, const AxisTitles& titles,
                                   ChartFormat format, const ChartStyle& style) {
    return chart::Draw<PaintCdf>(curves, titles, format, style);
}

ChartPixels DrawCdfPixels(const std::vector<CdfCurve>& curves, const AxisTitles& titles, const ChartStyle& style) {
    return chart::DrawPixels<PaintCdf>(curves, titles, style);
}

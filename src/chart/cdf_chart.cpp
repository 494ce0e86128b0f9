// The empirical CDF chart: for each curve the fraction of its errors at or
// below x, a step function (cdf_steps.h), with dashed marks at its figures,
// which its legend entry names with their values, and optionally the
// Dvoretzky-Kiefer-Wolfowitz confidence band around it.
#include <algorithm>
#include <cmath>

#include "chart/cdf_steps.h"
#include "chart/chart.h"
#include "chart/chart_layout.h"
#include "chart/chart_paint.h"
#include "chart/palette.h"

namespace {

using chart::Point;

constexpr double kCurveWidth = 2;
constexpr double kMarkWidth = 1.2;
constexpr double kMarkDash[] = {5, 3};
constexpr double kBandAlpha = 0.15;
constexpr double kLogDecadesBelowMedian = 2;  // a log axis starts at most this far below the lowest median
// Of the plot's width, before an entry takes more lines; all of a small plot.
double LegendShare(const ChartLayout& layout) { return layout.right - layout.left < 400 ? 0.95 : 0.7; }

// A curve's finite values in ascending order: the caller's own where they
// are so already (millions of rows are not copied), else a sorted copy.
class SortedValues {
public:
    explicit SortedValues(const std::vector<double>& values) {
        bool ready = true;
        for (std::size_t i = 0; i < values.size() && ready; ++i)
            ready = std::isfinite(values[i]) && (i == 0 || !(values[i] < values[i - 1]));
        if (ready) {
            m_view = &values;
            return;
        }
        m_owned.reserve(values.size());
        std::copy_if(values.begin(), values.end(), std::back_inserter(m_owned), [](double v) { return std::isfinite(v); });
        std::sort(m_owned.begin(), m_owned.end());
    }
    const std::vector<double>& Get() const { return m_view ? *m_view : m_owned; }
    // A copy of its own, to change.
    std::vector<double>& Own() {
        if (m_view) m_owned = *m_view;
        m_view = nullptr;
        return m_owned;
    }

private:
    const std::vector<double>* m_view = nullptr;
    std::vector<double> m_owned;
};

struct CdfData {
    std::vector<SortedValues> sorted;  // finite values, in the chart's unit
    std::vector<std::vector<ChartMarker>> markers;
    std::optional<double> xMax;
    int unitExponent = 0;
};

void CheckOptions(const CdfOptions& options) {
    if (options.bandLevel != 0 && !(options.bandLevel > 0 && options.bandLevel < 100))
        throw ChartError("the confidence band's level must lie between 0 and 100 (a percentage)");
    if (options.xMax && !(std::isfinite(*options.xMax) && (*options.xMax > 0 || !options.logX)))
        throw ChartError("the x axis' end must be a finite number (above 0 on a log axis)");
}

// Values, marks and the axis end in one unit: as they are, or in a power of
// ten where they are too large for the ticks.
CdfData DataOf(const std::vector<CdfCurve>& curves, const CdfOptions& options) {
    CdfData data;
    double largest = options.xMax ? std::fabs(*options.xMax) : 0;
    for (const CdfCurve& curve : curves) {
        data.sorted.emplace_back(curve.values);
        const std::vector<double>& sorted = data.sorted.back().Get();
        if (!sorted.empty()) largest = std::max({largest, std::fabs(sorted.front()), std::fabs(sorted.back())});
        data.markers.push_back(curve.markers);
        for (const ChartMarker& marker : curve.markers)
            if (std::isfinite(marker.x)) largest = std::max(largest, std::fabs(marker.x));
    }
    data.unitExponent = chart::UnitExponent(largest);
    data.xMax = options.xMax;
    if (data.unitExponent != 0) {
        for (SortedValues& sorted : data.sorted)
            for (double& v : sorted.Own()) v = chart::InUnit(v, data.unitExponent);
        for (auto& markers : data.markers)
            for (ChartMarker& marker : markers) marker.x = chart::InUnit(marker.x, data.unitExponent);
        if (data.xMax) data.xMax = chart::InUnit(*data.xMax, data.unitExponent);
    }
    return data;
}

// A log axis from the smallest positive value, but no more than a hundredth
// of the lowest median: the curves start at the fraction of values below it.
chart::AxisSpan LogSpan(const CdfData& data, double high) {
    double smallest = HUGE_VAL, lowestMedian = HUGE_VAL;
    for (const SortedValues& values : data.sorted) {
        const std::vector<double>& sorted = values.Get();
        const auto positive = std::upper_bound(sorted.begin(), sorted.end(), 0.0);
        if (positive == sorted.end()) continue;
        smallest = std::min(smallest, *positive);
        lowestMedian = std::min(lowestMedian, std::max(sorted[sorted.size() / 2], *positive));
    }
    if (!std::isfinite(smallest)) return {1, 10, 0, true};
    const double low = std::max(smallest, lowestMedian * std::pow(10.0, -kLogDecadesBelowMedian));
    return {low, std::max(high, low), 0, true};
}

chart::DataRanges CdfRanges(const CdfData& data, const CdfOptions& options) {
    double low = 0, high = 0;
    const auto take = [&](double v) {
        if (!std::isfinite(v)) return;
        low = std::min(low, v);
        high = std::max(high, v);
    };
    std::optional<double> only;  // the one value of every curve, if they have one
    bool several = false;
    for (std::size_t i = 0; i < data.sorted.size(); ++i) {
        const std::vector<double>& sorted = data.sorted[i].Get();
        if (!sorted.empty()) {
            take(sorted.front());
            take(sorted.back());
            several = several || sorted.front() != sorted.back() || (only && *only != sorted.front());
            only = sorted.front();
        }
        for (const ChartMarker& marker : data.markers[i]) take(marker.x);
    }
    // One value only (one row, or rows all alike): its step in the middle.
    if (only && !several && *only > 0 && high == *only) high = 2 * *only;
    chart::DataRanges ranges;
    ranges.x = options.logX ? LogSpan(data, high) : chart::AxisSpan{low, high};
    if (data.xMax) {
        ranges.x.high = *data.xMax;
        ranges.x.endAtHigh = true;
        if (!(ranges.x.high > ranges.x.low)) throw ChartError("the x axis' end lies below its start");
    }
    ranges.y = {0, 1};
    return ranges;
}

struct Mark {
    double x, top;
};

struct PreparedCurve {
    std::vector<Point> line;  // chart units
    std::vector<Point> band;  // a closed outline; empty without a band
    std::vector<Mark> marks;
    chart::LegendEntry entry;
};

struct PreparedCdf {
    ChartLayout layout;
    AxisTitles titles;
    ChartStyle style;
    bool clip = false;
    bool noRows = true;
    std::vector<PreparedCurve> curves;
};

// The confidence band of the Dvoretzky-Kiefer-Wolfowitz inequality (with
// Massart's constant): the true CDF lies within eps = sqrt(ln(2 / alpha) / (2 n))
// of the empirical one everywhere with probability at least 1 - alpha.
std::vector<Point> Band(const ChartLayout& layout, const std::vector<chart::StepCorner>& steps, std::size_t n,
                        double level) {
    const double eps = std::sqrt(std::log(2 / (1 - level / 100)) / (2 * double(n)));
    std::vector<Point> outline;
    for (const chart::StepCorner& c : steps) outline.push_back({c.x, layout.Y(std::min(1.0, c.fraction + eps))});
    for (auto c = steps.rbegin(); c != steps.rend(); ++c) outline.push_back({c->x, layout.Y(std::max(0.0, c->fraction - eps))});
    return outline;
}

std::string Detail(std::size_t n, const std::vector<ChartMarker>& markers, const std::string& unit) {
    std::string detail = "(n = " + std::to_string(n) + ")";
    if (n == 0) return detail + ": no rows";
    for (std::size_t i = 0; i < markers.size(); ++i) detail += (i == 0 ? ": " : ", ") + markers[i].label;
    if (!markers.empty() && !unit.empty()) detail += " " + unit;
    return detail;
}

PreparedCurve PrepareCurve(const ChartLayout& layout, const CdfCurve& curve, const std::vector<double>& sorted,
                           const std::vector<ChartMarker>& markers, std::size_t index, const CdfOptions& options) {
    PreparedCurve prepared;
    prepared.entry = {curve.name, CurveColour(index), chart::LegendSample::Line, Detail(sorted.size(), curve.markers, options.unit)};
    if (sorted.empty()) return prepared;
    const std::vector<chart::StepCorner> steps =
        options.everyStep ? chart::ExactCdfSteps(sorted, layout) : chart::CdfSteps(sorted, layout);
    for (const chart::StepCorner& c : steps) prepared.line.push_back({c.x, layout.Y(c.fraction)});
    if (options.bandLevel > 0) prepared.band = Band(layout, steps, sorted.size(), options.bandLevel);
    for (const ChartMarker& marker : markers) {
        const double x = layout.X(marker.x);
        if (!std::isfinite(marker.x) || !(x >= layout.left && x <= layout.right)) continue;
        prepared.marks.push_back({x, layout.Y(chart::FractionAtOrBelow(sorted, marker.x))});
    }
    return prepared;
}

PreparedCdf Prepare(const std::vector<CdfCurve>& curves, const AxisTitles& titles, const ChartStyle& style,
                    const CdfOptions& options) {
    chart::CheckStyle(style);
    CheckOptions(options);
    const CdfData data = DataOf(curves, options);
    PreparedCdf prepared;
    prepared.style = style;
    prepared.layout = chart::LayOut(CdfRanges(data, options), style);
    prepared.titles = {chart::TitleInUnit(titles.x, data.unitExponent), titles.y};
    prepared.clip = options.logX || options.xMax.has_value();
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const std::vector<double>& sorted = data.sorted[i].Get();
        prepared.curves.push_back(PrepareCurve(prepared.layout, curves[i], sorted, data.markers[i], i, options));
        prepared.noRows = prepared.noRows && sorted.empty();
    }
    return prepared;
}

// A dashed line from the x axis up to the curve at the mark's value.
void PaintMarks(cairo_t* cr, const ChartLayout& layout, const std::vector<Mark>& marks) {
    cairo_set_line_width(cr, kMarkWidth);
    cairo_set_dash(cr, kMarkDash, 2, 0);
    for (const Mark& mark : marks) {
        cairo_move_to(cr, mark.x, layout.bottom);
        cairo_line_to(cr, mark.x, mark.top);
        cairo_stroke(cr);
    }
    cairo_set_dash(cr, nullptr, 0, 0);
}

void PaintBand(cairo_t* cr, const std::vector<Point>& band) {
    if (band.empty()) return;
    cairo_move_to(cr, band[0].x, band[0].y);
    for (std::size_t i = 1; i < band.size(); ++i) cairo_line_to(cr, band[i].x, band[i].y);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void PaintCdf(cairo_t* cr, const PreparedCdf& cdf) {
    const ChartLayout& layout = cdf.layout;
    chart::PaintFrame(cr, layout, cdf.titles, cdf.style);
    if (cdf.clip) chart::ClipToPlot(cr, layout);
    for (std::size_t i = 0; i < cdf.curves.size(); ++i) {
        chart::SetColour(cr, CurveColour(i), kBandAlpha);
        PaintBand(cr, cdf.curves[i].band);
    }
    std::vector<std::vector<Point>> lines;
    std::vector<chart::LegendEntry> entries;
    for (std::size_t i = 0; i < cdf.curves.size(); ++i) {
        const PreparedCurve& curve = cdf.curves[i];
        chart::SetColour(cr, CurveColour(i));
        cairo_set_line_width(cr, kCurveWidth);
        chart::StrokeLine(cr, curve.line);
        PaintMarks(cr, layout, curve.marks);
        lines.push_back(curve.line);
        for (const Mark& mark : curve.marks) lines.push_back({{mark.x, layout.bottom}, {mark.x, mark.top}});
        entries.push_back(curve.entry);
    }
    cairo_reset_clip(cr);
    if (cdf.noRows) chart::PaintNoRowsNote(cr, layout, cdf.style);
    using chart::Corner;
    chart::PaintLegend(cr, layout, entries, lines,
                       {Corner::BottomRight, Corner::TopLeft, Corner::BottomLeft, Corner::TopRight}, cdf.style,
                       LegendShare(layout));
}

}  // namespace

ChartLayout LayOutCdf(const std::vector<CdfCurve>& curves, const ChartStyle& style, const CdfOptions& options) {
    CheckOptions(options);
    return chart::LayOut(CdfRanges(DataOf(curves, options), options), style);
}

std::vector<ChartBytes> DrawCdf(const std::vector<CdfCurve>& curves, const AxisTitles& titles,
                                const std::vector<ChartFormat>& formats, const ChartStyle& style,
                                const CdfOptions& options) {
    const PreparedCdf cdf = Prepare(curves, titles, style, options);
    return chart::RenderAll(formats, style, [&](cairo_t* cr) { PaintCdf(cr, cdf); });
}

ChartBytes DrawCdf(const std::vector<CdfCurve>& curves, const AxisTitles& titles, ChartFormat format,
                   const ChartStyle& style, const CdfOptions& options) {
    return DrawCdf(curves, titles, std::vector<ChartFormat>{format}, style, options).front();
}

ChartPixels DrawCdfPixels(const std::vector<CdfCurve>& curves, const AxisTitles& titles, const ChartStyle& style,
                          const CdfOptions& options) {
    const PreparedCdf cdf = Prepare(curves, titles, style, options);
    return chart::RenderPixels(style, [&](cairo_t* cr) { PaintCdf(cr, cdf); });
}

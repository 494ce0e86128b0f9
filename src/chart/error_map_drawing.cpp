#include "chart/error_map_drawing.h"

#include <cairo.h>

#include <cmath>
#include <memory>

#include "chart/chart_paint.h"
#include "chart/chart_text.h"
#include "image/png_encode.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr std::uint32_t kDotColour = 0x111111;
constexpr std::uint32_t kHalo = 0xFFFFFF;
constexpr std::uint32_t kZoneColour = 0xD55E00;  // Okabe-Ito vermillion
constexpr std::uint32_t kWallMarkColour = 0xE41A1C;
constexpr double kDotRadius = 1.6;
constexpr double kArrowWidth = 1.3;
constexpr double kArrowHead = 5;
constexpr double kZoneWidth = 1.5;
constexpr double kMarkHalfSize = 3.5;
constexpr double kLegendFont = 10;
constexpr int kLegendMargin = 6;
constexpr int kBarHeight = 10;

double Centre(double v) { return v + 0.5; }

// The plan's pixels as a cairo surface, shared with the picture: cairo's
// ARGB32 is the same native word 0xAARRGGBB, and every pixel is opaque.
std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> PlanSurface(PixelImage& plan) {
    return {cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(plan.pixels.data()),
                                                CAIRO_FORMAT_ARGB32, plan.width, plan.height, plan.width * 4),
            cairo_surface_destroy};
}

void PaintArrows(cairo_t* cr, const std::vector<MapArrow>& arrows) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const bool halo : {true, false})
        for (const MapArrow& a : arrows) {
            const double x1 = Centre(a.from.x), y1 = Centre(a.from.y), x2 = Centre(a.to.x), y2 = Centre(a.to.y);
            const double length = std::hypot(x2 - x1, y2 - y1);
            if (length == 0) continue;
            const double ux = (x2 - x1) / length, uy = (y2 - y1) / length;
            const double head = std::min(kArrowHead, length * 0.6);
            cairo_move_to(cr, x1, y1);
            cairo_line_to(cr, x2, y2);
            cairo_move_to(cr, x2 - head * (ux - 0.5 * uy), y2 - head * (uy + 0.5 * ux));
            cairo_line_to(cr, x2, y2);
            cairo_line_to(cr, x2 - head * (ux + 0.5 * uy), y2 - head * (uy - 0.5 * ux));
            chart::SetColour(cr, halo ? 0x000000 : a.rgb);
            cairo_set_line_width(cr, halo ? kArrowWidth + 1.4 : kArrowWidth);
            cairo_stroke(cr);
        }
}

void PaintDots(cairo_t* cr, const std::vector<MapPoint>& dots) {
    for (const MapPoint& p : dots) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, Centre(p.x), Centre(p.y), kDotRadius, 0, 2 * kPi);
    }
    chart::SetColour(cr, kHalo);
    cairo_set_line_width(cr, 1);
    cairo_stroke_preserve(cr);
    chart::SetColour(cr, kDotColour);
    cairo_fill(cr);
}

struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool Meets(const Box& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

// Where the legend goes: the top right corner of a picture `width` wide.
Box LegendBox(cairo_t* cr, const MapLegend& legend, int width) {
    chart::UseFont(cr, kLegendFont);
    const int textHeight = int(std::ceil(chart::LineHeight(cr)));
    const int titleHeight = legend.title.empty() ? 0 : textHeight + kLegendMargin / 2;
    const int boxWidth = int(legend.bar.size()) + 2 * kLegendMargin;
    const int boxHeight = titleHeight + kBarHeight + textHeight + 2 * kLegendMargin + kLegendMargin / 2;
    const int left = width - boxWidth - kLegendMargin;
    return {double(left), double(kLegendMargin), double(left + boxWidth), double(kLegendMargin + boxHeight)};
}

// Each zone's name inside its first ring's box: at the top left, or at the
// bottom left where the legend covers the top.
void PaintZones(cairo_t* cr, const std::vector<MapZone>& zones, const Box& legend) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    for (const MapZone& zone : zones)
        for (const auto& ring : zone.rings) {
            for (std::size_t i = 0; i < ring.size(); ++i)
                (i == 0 ? cairo_move_to : cairo_line_to)(cr, ring[i].x, ring[i].y);
            cairo_close_path(cr);
        }
    chart::SetColour(cr, kZoneColour);
    cairo_set_line_width(cr, kZoneWidth);
    cairo_stroke(cr);
    chart::UseFont(cr, kLegendFont);
    for (const MapZone& zone : zones) {
        if (zone.rings.empty() || zone.rings[0].empty()) continue;
        double left = zone.rings[0][0].x, top = zone.rings[0][0].y, bottom = top;
        for (const MapPoint& p : zone.rings[0]) {
            left = std::min(left, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        const std::string name = chart::ValidUtf8(zone.name);
        const double x = left + 3, width = chart::TextWidth(cr, name), height = chart::LineHeight(cr);
        const Box label{x, top + 3, x + width, top + 3 + height};
        const double y = label.Meets(legend) ? bottom - 3 - (height - chart::Ascent(cr)) : top + 3 + chart::Ascent(cr);
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, name.c_str());
        chart::SetColour(cr, kHalo);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        chart::SetColour(cr, kZoneColour);
        chart::ShowText(cr, name, x, y, 0);
    }
}

void PaintWallMarks(cairo_t* cr, const std::vector<MapPoint>& marks) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const bool halo : {true, false}) {
        for (const MapPoint& p : marks) chart::AddCross(cr, Centre(p.x), Centre(p.y), kMarkHalfSize);
        chart::SetColour(cr, halo ? kHalo : kWallMarkColour);
        cairo_set_line_width(cr, halo ? 3.5 : 1.6);
        cairo_stroke(cr);
    }
}

// A white box with a black frame: the title, the bar, the labels under its
// ends. Whole units, so that in pixels the bar's colours come out exact.
void PaintLegend(cairo_t* cr, const MapLegend& legend, const Box& box) {
    chart::UseFont(cr, kLegendFont);
    const int barWidth = int(legend.bar.size());
    const int titleHeight = legend.title.empty() ? 0 : int(std::ceil(chart::LineHeight(cr))) + kLegendMargin / 2;
    const int left = int(box.left), top = int(box.top);
    const int boxWidth = int(box.right - box.left), boxHeight = int(box.bottom - box.top);
    chart::SetColour(cr, 0x000000);
    cairo_rectangle(cr, left, top, boxWidth, boxHeight);
    cairo_fill(cr);
    chart::SetColour(cr, 0xFFFFFF);
    cairo_rectangle(cr, left + 1, top + 1, boxWidth - 2, boxHeight - 2);
    cairo_fill(cr);
    const int barLeft = left + kLegendMargin, barTop = top + kLegendMargin + titleHeight;
    for (int x = 0; x < barWidth; ++x) {
        chart::SetColour(cr, legend.bar[std::size_t(x)]);
        cairo_rectangle(cr, barLeft + x, barTop, 1, kBarHeight);
        cairo_fill(cr);
    }
    chart::SetColour(cr, 0x000000);
    const double ascent = chart::Ascent(cr);
    if (!legend.title.empty()) chart::ShowText(cr, chart::ValidUtf8(legend.title), barLeft, top + kLegendMargin + ascent, 0);
    const double labels = barTop + kBarHeight + kLegendMargin / 2 + ascent;
    chart::ShowText(cr, legend.low, barLeft, labels, 0);
    chart::ShowText(cr, legend.high, barLeft + barWidth, labels, 1);
}

void PaintOverlays(cairo_t* cr, const ErrorMapPicture& picture) {
    PaintArrows(cr, picture.arrows);
    PaintDots(cr, picture.dots);
    const Box legend = picture.legend ? LegendBox(cr, picture.legendContent, picture.plan.width) : Box();
    PaintZones(cr, picture.zones, legend);
    PaintWallMarks(cr, picture.wallMarks);
    if (picture.legend) PaintLegend(cr, picture.legendContent, legend);
}

void Check(cairo_t* cr) {
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        throw ChartError(std::string("cannot draw the error map: ") + cairo_status_to_string(cairo_status(cr)));
}

}  // namespace

PixelImage DrawErrorMapPixels(const ErrorMapPicture& picture) {
    PixelImage out = picture.plan;
    const auto surface = PlanSurface(out);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
    PaintOverlays(cr.get(), picture);
    Check(cr.get());
    cairo_surface_flush(surface.get());
    return out;
}

std::vector<unsigned char> DrawErrorMap(const ErrorMapPicture& picture, ChartFormat format) {
    if (format == ChartFormat::Png) return EncodePng(DrawErrorMapPixels(picture));
    PixelImage plan = picture.plan;
    const auto surface = PlanSurface(plan);
    ChartStyle style;
    style.width = plan.width;
    style.height = plan.height;
    return chart::Render(format, style, [&](cairo_t* cr) {
        // The plan once, its pixels kept sharp when the picture is enlarged.
        cairo_set_source_surface(cr, surface.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        PaintOverlays(cr, picture);
    });
}

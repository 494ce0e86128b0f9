/*
 * Draws an error map: the plan's pixels with arrows, dots, zone outlines, wall marks and a legend
 * on top. One overlay routine serves the formats alike. For pixels it runs once per tile, directly
 * on a copy of the plan and shifted to the tile's origin; for SVG and PDF it runs once over the
 * whole page, after the plan has been placed there as images. Overlay coordinates are therefore
 * those of the plan throughout, and a `reach` box limits what is handed to cairo to the
 * surroundings of the part being drawn.
 */
#include "chart/error_map_drawing.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "chart/chart_paint.h"
#include "chart/chart_text.h"
#include "platform/raster/printable_text.h"
#include "chart/map_reach.h"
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
// Cairo's image surfaces are at most this many pixels a side: a larger plan
// is drawn, and held, in tiles of at most this size.
constexpr int kTileSide = 32767;
// The most units a side of a vector error map may have: all of it within
// cairo's reach of its origin (the reach above included).
constexpr int kLargestVectorSide = 1 << 22;

using chart::Box;

// From a pixel's index to its middle: pixel 3 covers 3 to 4, so its centre is 3.5. Arrows, dots
// and wall marks go through this, while zone rings are used as they are.
double Centre(double v) { return v + 0.5; }

// A part of the plan: pixels [left, left + width) x [top, top + height).
struct Tile {
    int left = 0, top = 0, width = 0, height = 0;
    // Wider than the tile itself, so that a mark centred just outside still paints the part of it
    // that falls inside.
    Box Reach() const {
        return Box{double(left), double(top), double(left + width), double(top + height)}.Grown(chart::kMapReach);
    }
};

std::vector<Tile> TilesOf(const PixelImage& plan) {
    std::vector<Tile> tiles;
    for (int top = 0; top < plan.height; top += kTileSide)
        for (int left = 0; left < plan.width; left += kTileSide)
            tiles.push_back({left, top, std::min(kTileSide, plan.width - left), std::min(kTileSide, plan.height - top)});
    return tiles;
}

// A tile of the plan's pixels as a cairo surface, shared with the picture:
// cairo's ARGB32 is the same native word 0xAARRGGBB, and every pixel is opaque.
std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> PlanSurface(PixelImage& plan, const Tile& tile) {
    // The index is computed in std::size_t because the product can exceed an int on a large plan.
    auto* first = plan.pixels.data() + std::size_t(tile.top) * std::size_t(plan.width) + std::size_t(tile.left);
    // The stride is the whole plan's, not the tile's, so each row of the tile starts one plan row
    // further on. The surface owns no pixels: the plan must outlive it, and drawing on it changes
    // the plan.
    return {cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(first), CAIRO_FORMAT_ARGB32,
                                                tile.width, tile.height, plan.width * 4),
            cairo_surface_destroy};
}

void PaintArrows(cairo_t* cr, const std::vector<MapArrow>& arrows, const Box& reach) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The black halos of the arrows are laid down first, so that no halo covers the colour of a
    // neighbouring arrow.
    for (const bool halo : {true, false})
        for (const MapArrow& a : arrows) {
            const double x1 = Centre(a.from.x), y1 = Centre(a.from.y), x2 = Centre(a.to.x), y2 = Centre(a.to.y);
            const double length = std::hypot(x2 - x1, y2 - y1);
            // An arrow without length has no direction, and the division below would fail to give
            // one.
            if (length == 0) continue;
            const std::optional<chart::MapSegment> shaft = chart::ClippedSegment({x1, y1}, {x2, y2}, reach);
            if (!shaft) continue;
            // Taken from the arrow's true ends rather than the clipped ones, so the head is the
            // same in each tile that shows it.
            const double ux = (x2 - x1) / length, uy = (y2 - y1) / length;
            // Short arrows get a smaller head: length 4 gives 2.4, while from about 8.3 on it
            // stays at 5.
            const double head = std::min(kArrowHead, length * 0.6);
            cairo_move_to(cr, shaft->from.x, shaft->from.y);
            cairo_line_to(cr, shaft->to.x, shaft->to.y);
            // A clipped shaft ends at the limit of the reach, not at the tip, so the head is left
            // out unless the real tip is within it.
            if (reach.Holds(MapPoint{x2, y2})) {
                // The barbs start one head length back from the tip and half of that to either
                // side. For an arrow pointing right with head 5, they begin at (x2 - 5, y2 - 2.5)
                // and (x2 - 5, y2 + 2.5).
                cairo_move_to(cr, x2 - head * (ux - 0.5 * uy), y2 - head * (uy + 0.5 * ux));
                cairo_line_to(cr, x2, y2);
                cairo_line_to(cr, x2 - head * (ux + 0.5 * uy), y2 - head * (uy - 0.5 * ux));
            }
            chart::SetColour(cr, halo ? 0x000000 : a.rgb);
            cairo_set_line_width(cr, halo ? kArrowWidth + 1.4 : kArrowWidth);
            // Stroked one by one, since each arrow may have its own colour.
            cairo_stroke(cr);
        }
}

void PaintDots(cairo_t* cr, const std::vector<MapPoint>& dots, const Box& reach) {
    for (const MapPoint& p : dots) {
        if (!reach.Holds(MapPoint{Centre(p.x), Centre(p.y)})) continue;
        // Without this, cairo would join the previous dot to the start of this arc with a line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, Centre(p.x), Centre(p.y), kDotRadius, 0, 2 * kPi);
    }
    chart::SetColour(cr, kHalo);
    cairo_set_line_width(cr, 1);
    // The stroke reaches half a unit to each side of the circle, and the fill then covers its
    // inner half, leaving a white rim from 1.6 to 2.1. The path is kept because both steps need
    // it.
    cairo_stroke_preserve(cr);
    chart::SetColour(cr, kDotColour);
    cairo_fill(cr);
}

// Where the legend goes: the top right corner of a picture `width` wide.
Box LegendBox(cairo_t* cr, const MapLegend& legend, int width) {
    // LineHeight measures the current font, so the font has to be set first.
    chart::UseFont(cr, kLegendFont);
    const int textHeight = int(std::ceil(chart::LineHeight(cr)));
    const int titleHeight = legend.title.empty() ? 0 : textHeight + kLegendMargin / 2;
    const int boxWidth = int(legend.bar.size()) + 2 * kLegendMargin;
    // PaintLegend lays out its rows from the same sums, so the two must change together. With a
    // title and a text height of 12 this is 15 + 10 + 12 + 12 + 3 = 52.
    const int boxHeight = titleHeight + kBarHeight + textHeight + 2 * kLegendMargin + kLegendMargin / 2;
    // A bar of 200 colours gives a box 212 wide, so in a picture 1000 wide it starts at 782.
    const int left = width - boxWidth - kLegendMargin;
    return {double(left), double(kLegendMargin), double(left + boxWidth), double(kLegendMargin + boxHeight)};
}

// Each zone's name inside its first ring's box: at the top left, or at the
// bottom left where the legend covers the top.
void PaintZones(cairo_t* cr, const std::vector<MapZone>& zones, const Box& legend, const Box& reach) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    for (const MapZone& zone : zones)
        for (const auto& ring : zone.rings) {
            const chart::RingOutline outline = chart::ClippedRing(ring, reach);
            for (const auto& line : outline.lines)
                for (std::size_t i = 0; i < line.size(); ++i)
                    (i == 0 ? cairo_move_to : cairo_line_to)(cr, line[i].x, line[i].y);
            // Closing joins the current piece's end to its start, so it is done just where
            // ClippedRing reports the outline closed.
            if (outline.closed) cairo_close_path(cr);
        }
    chart::SetColour(cr, kZoneColour);
    cairo_set_line_width(cr, kZoneWidth);
    cairo_stroke(cr);
    // Names come after the outlines have been stroked, so no zone's border runs over another
    // zone's name.
    chart::UseFont(cr, kLegendFont);
    for (const MapZone& zone : zones) {
        if (zone.rings.empty() || zone.rings[0].empty()) continue;
        // The box is taken from the whole ring, not the clipped one, so that the name lands in the
        // same place whichever tile is being drawn.
        double left = zone.rings[0][0].x, top = zone.rings[0][0].y, bottom = top;
        for (const MapPoint& p : zone.rings[0]) {
            left = std::min(left, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        // cairo_text_path gets the string directly, without the conversion that TextWidth and
        // ShowText do themselves.
        const std::string name = raster::PrintableText(zone.name);
        const double x = left + 3, width = chart::TextWidth(cr, name), height = chart::LineHeight(cr);
        const Box label{x, top + 3, x + width, top + 3 + height};
        // y is the baseline. At the top it lies one ascent below the gap of 3; at the bottom the
        // descent is kept free: bottom 200, height 12 and ascent 9 give 200 - 3 - 3 = 194.
        const double y = label.Meets(legend) ? bottom - 3 - (height - chart::Ascent(cr)) : top + 3 + chart::Ascent(cr);
        if (!reach.Holds(Box{x, y - height, x + width, y + height})) continue;
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, name.c_str());
        chart::SetColour(cr, kHalo);
        cairo_set_line_width(cr, 2.5);
        // A white outline under the letters keeps them readable on the plan; ShowText then draws
        // the same text at the same point over it.
        cairo_stroke(cr);
        chart::SetColour(cr, kZoneColour);
        chart::ShowText(cr, name, x, y, 0);
    }
}

void PaintWallMarks(cairo_t* cr, const std::vector<MapPoint>& marks, const Box& reach) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Stroking clears the path, so the crosses are added again for the second pass. The white pass
    // is 3.5 wide and the red 1.6, which leaves a rim of 0.95 on each side.
    for (const bool halo : {true, false}) {
        for (const MapPoint& p : marks)
            if (reach.Holds(MapPoint{Centre(p.x), Centre(p.y)})) chart::AddCross(cr, Centre(p.x), Centre(p.y), kMarkHalfSize);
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
    // White inset by one unit on a black rectangle leaves a frame one unit wide, with no stroke
    // that could straddle pixels.
    cairo_rectangle(cr, left + 1, top + 1, boxWidth - 2, boxHeight - 2);
    cairo_fill(cr);
    const int barLeft = left + kLegendMargin, barTop = top + kLegendMargin + titleHeight;
    // One column per colour of the bar, so the bar is as many units wide as it has entries.
    for (int x = 0; x < barWidth; ++x) {
        chart::SetColour(cr, legend.bar[std::size_t(x)]);
        cairo_rectangle(cr, barLeft + x, barTop, 1, kBarHeight);
        cairo_fill(cr);
    }
    chart::SetColour(cr, 0x000000);
    const double ascent = chart::Ascent(cr);
    if (!legend.title.empty()) chart::ShowText(cr, raster::PrintableText(legend.title), barLeft, top + kLegendMargin + ascent, 0);
    const double labels = barTop + kBarHeight + kLegendMargin / 2 + ascent;
    chart::ShowText(cr, legend.low, barLeft, labels, 0);
    // Aligned by its right end, so the label grows inwards from the end of the bar.
    chart::ShowText(cr, legend.high, barLeft + barWidth, labels, 1);
}

// Everything over the plan, as far as `reach` goes.
void PaintOverlays(cairo_t* cr, const ErrorMapPicture& picture, const Box& reach) {
    PaintArrows(cr, picture.arrows, reach);
    PaintDots(cr, picture.dots, reach);
    // Worked out before the zones, whose names move away from it, and from the width of the whole
    // plan, so that the tiles agree on its place.
    const Box legend = picture.legend ? LegendBox(cr, picture.legendContent, picture.plan.width) : Box();
    PaintZones(cr, picture.zones, legend, reach);
    PaintWallMarks(cr, picture.wallMarks, reach);
    // Last, so that the box covers the marks beneath it.
    if (picture.legend && reach.Holds(legend)) PaintLegend(cr, picture.legendContent, legend);
}

void Check(cairo_t* cr) {
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        throw ChartError(std::string("cannot draw the error map: ") + cairo_status_to_string(cairo_status(cr)));
}

}  // namespace

PixelImage DrawErrorMapPixels(const ErrorMapPicture& picture) {
    // A copy, because the tile surfaces draw directly into these pixels and the picture stays as
    // it was.
    PixelImage out = picture.plan;
    // Each tile gets the overlays moved by whole pixels, so they join as if drawn at once.
    for (const Tile& tile : TilesOf(out)) {
        const auto surface = PlanSurface(out, tile);
        const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
        // Moves plan coordinates onto the tile: in a tile starting at 32767, x = 32770 lands on 3.
        cairo_translate(cr.get(), -tile.left, -tile.top);
        PaintOverlays(cr.get(), picture, tile.Reach());
        Check(cr.get());
        cairo_surface_flush(surface.get());
    }
    return out;
}

std::vector<unsigned char> DrawErrorMap(const ErrorMapPicture& picture, ChartFormat format) {
    if (format == ChartFormat::Png) return EncodePng(DrawErrorMapPixels(picture));
    // PlanSurface needs pixels it may write to, hence the copy. It has to last until RenderVector
    // returns, as the surfaces below point into it.
    PixelImage plan = picture.plan;
    if (plan.width > kLargestVectorSide || plan.height > kLargestVectorSide)
        throw ChartError("an SVG or PDF error map is at most " + std::to_string(kLargestVectorSide) +
                         " units a side; the plan is " + std::to_string(plan.width) + " x " +
                         std::to_string(plan.height) + " pixels: draw it as a PNG");
    const std::vector<Tile> tiles = TilesOf(plan);
    std::vector<std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>> surfaces;
    for (const Tile& tile : tiles) surfaces.push_back(PlanSurface(plan, tile));
    const Tile whole{0, 0, plan.width, plan.height};
    return chart::RenderVector(format, plan.width, plan.height, [&](cairo_t* cr) {
        // The plan once (in tiles when it is larger than cairo's images), its
        // pixels kept sharp when the picture is enlarged.
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            // The offset puts each tile back at its place in the plan, so the page uses plan
            // coordinates and the overlays need no shift.
            cairo_set_source_surface(cr, surfaces[i].get(), tiles[i].left, tiles[i].top);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_paint(cr);
        }
        PaintOverlays(cr, picture, whole.Reach());
    });
}

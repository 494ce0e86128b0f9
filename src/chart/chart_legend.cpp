/*
 * Draws a chart's legend: a framed box with a sample and text for each entry, set in the corner
 * where it hides least of the plotted lines. PaintLegend first turns the entries into text lines
 * that fit a width limit, and those lines fix the box's size. The size is needed before the
 * candidate corners can be compared by how many line segments meet the box there. Painting comes
 * last, from the same text lines, so what was measured is what is shown. The measuring depends on
 * the font set on the cairo context, which is why the font is chosen first.
 */
#include <algorithm>
#include <cmath>

#include "chart/chart_paint.h"
#include "chart/chart_text.h"
#include "platform/raster/printable_text.h"

namespace chart {
namespace {

constexpr std::uint32_t kBorderColour = 0xBFBFBF;
constexpr std::uint32_t kTextColour = 0x222222;

struct Box {
    double left, top, right, bottom;
};

// Liang-Barsky: whether any part of the segment from a to b lies in the box.
bool SegmentMeetsBox(Point a, Point b, const Box& box) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    // q is the distance from a to each edge, negative when a lies beyond it; p is the movement
    // towards that edge. The part of the segment inside the box runs from `enter` to `leave`, as
    // fractions of its length.
    const double q[4] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
    double enter = 0, leave = 1;
    for (int k = 0; k < 4; ++k) {
        // Parallel to this edge, so only the side a lies on matters. A zero-length segment takes
        // this branch four times and becomes a point test, with the edges counting as inside.
        if (p[k] == 0) {
            if (q[k] < 0) return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        if (enter > leave) return false;
    }
    return true;
}

std::size_t Crossings(const std::vector<std::vector<Point>>& lines, const Box& box) {
    std::size_t count = 0;
    for (const auto& line : lines) {
        // A lone point has no segment, so it is tested as one from itself to itself; an empty line
        // adds nothing.
        if (line.size() == 1) count += SegmentMeetsBox(line[0], line[0], box);
        // Segments are counted, not lines: a curve with ten segments in the box weighs ten.
        for (std::size_t i = 1; i < line.size(); ++i) count += SegmentMeetsBox(line[i - 1], line[i], box);
    }
    return count;
}

Box BoxIn(Corner corner, const ChartLayout& layout, double width, double height, double inset) {
    const bool left = corner == Corner::TopLeft || corner == Corner::BottomLeft;
    const bool top = corner == Corner::TopLeft || corner == Corner::TopRight;
    // Whole coordinates, which the half-unit offset of the border in PaintLegend relies on: a plot
    // edge at 50.3 with inset 6 gives 56.
    const double x = std::round(left ? layout.left + inset : layout.right - inset - width);
    const double y = std::round(top ? layout.top + inset : layout.bottom - inset - height);
    return {x, y, x + width, y + height};
}

Box LeastCrossedBox(const ChartLayout& layout, const std::vector<std::vector<Point>>& lines,
                    const std::vector<Corner>& corners, double width, double height, double inset) {
    // Needs at least one corner, which PaintLegend checks beforehand.
    Box best = BoxIn(corners.front(), layout, width, height, inset);
    std::size_t fewest = Crossings(lines, best);
    for (Corner corner : corners) {
        const Box box = BoxIn(corner, layout, width, height, inset);
        const std::size_t crossings = Crossings(lines, box);
        // Strictly fewer, so on a tie the corner listed earlier wins.
        if (crossings < fewest) {
            best = box;
            fewest = crossings;
        }
    }
    return best;
}

void PaintSample(cairo_t* cr, const LegendEntry& entry, double left, double middle, double length) {
    SetColour(cr, entry.colour);
    if (entry.sample == LegendSample::Cross) {
        cairo_set_line_width(cr, 1.6);
        AddCross(cr, left + length / 2, middle, length / 5);
    } else {
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, left, middle);
        cairo_line_to(cr, left + length, middle);
    }
    cairo_stroke(cr);
}

constexpr std::size_t kMostDetailLines = 3;
const char kEllipsis[] = "\xE2\x80\xA6";  // U+2026

// The detail cut after its commas into lines of at most `maxText`, at most
// kMostDetailLines of them: what does not fit is left out, the last line then
// ending in an ellipsis. Each piece is measured once.
std::vector<std::string> DetailLines(cairo_t* cr, const std::string& detail, double maxText) {
    std::vector<std::string> pieces;
    for (std::size_t start = 0; start < detail.size();) {
        const std::size_t comma = detail.find(", ", start);
        // The comma and space stay with the piece before them: "a, b, c" becomes "a, ", "b, " and
        // "c".
        const std::size_t end = comma == std::string::npos ? detail.size() : comma + 2;
        pieces.push_back(raster::PrintableText(detail.substr(start, end - start)));
        start = end;
    }
    const double space = TextWidth(cr, " "), ellipsis = TextWidth(cr, kEllipsis);
    std::vector<std::string> lines{""};
    double width = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::string piece = pieces[i];
        const double pieceWidth = TextWidth(cr, piece);
        const bool last = i + 1 == pieces.size();
        // On the last allowed line, room is kept for the ellipsis unless this piece ends the
        // detail.
        const double room = maxText - (lines.size() == kMostDetailLines && !last ? ellipsis : 0);
        // A piece's closing space is not held against the limit, since the loop at the end strips
        // it if the line stops there.
        if (width + pieceWidth - (last ? 0 : space) <= room) {
            lines.back() += piece;
            width += pieceWidth;
            continue;
        }
        // Either the last allowed line is full or the very first piece is too wide for a line of
        // its own; both end the cutting here.
        if (lines.size() == kMostDetailLines || lines.back().empty()) {
            if (lines.back().empty()) lines.back() = Elided(cr, piece, maxText);
            if (!last) lines.back() += kEllipsis;
            break;
        }
        lines.push_back(piece);
        width = pieceWidth;
        if (width - (last ? 0 : space) > maxText) {
            lines.back() = Elided(cr, piece, maxText);
            // Counts the line as full, so that the next piece of text starts another.
            width = maxText;
        }
    }
    for (std::string& line : lines)
        while (!line.empty() && line.back() == ' ') line.pop_back();
    return lines;
}

// The entry's text on one line, or the name on one and the detail on up to
// three more when that is too wide.
std::vector<std::string> EntryLines(cairo_t* cr, const LegendEntry& entry, double maxText) {
    if (entry.detail.empty()) return {Elided(cr, entry.name, maxText)};
    const std::string one = entry.name + " " + entry.detail;
    // A detail of 1000 bytes or more is not measured in one go but passed on to be cut into
    // pieces.
    if (entry.detail.size() < 1000 && TextWidth(cr, one) <= maxText) return {raster::PrintableText(one)};
    std::vector<std::string> lines{Elided(cr, entry.name, maxText)};
    for (std::string& line : DetailLines(cr, entry.detail, maxText)) lines.push_back(std::move(line));
    return lines;
}

}  // namespace

// One row per entry, or two for a long one: a sample of the line (or
// cross), then the text, which keeps the box under `widthShare` of the
// plot's width.
void PaintLegend(cairo_t* cr, const ChartLayout& layout, const std::vector<LegendEntry>& entries,
                 const std::vector<std::vector<Point>>& lines, const std::vector<Corner>& corners,
                 const ChartStyle& style, double widthShare) {
    if (entries.empty() || corners.empty()) return;
    const double font = style.fontSize, pad = 0.6 * font, sample = 2 * font, gap = 0.5 * font, row = 1.4 * font;
    UseFont(cr, font);
    // With font 10, a plot 400 wide and a share of 0.45, this is 180 - 20 - 5 - 12 = 143. In a
    // narrow plot the floor of three font sizes takes over, here 30.
    const double maxText = std::max(widthShare * (layout.right - layout.left) - sample - gap - 2 * pad, 3 * font);
    std::vector<std::vector<std::string>> texts;
    double textWidth = 0;
    std::size_t rows = 0;
    for (const LegendEntry& entry : entries) {
        texts.push_back(EntryLines(cr, entry, maxText));
        for (const std::string& line : texts.back()) textWidth = std::max(textWidth, TextWidth(cr, line));
        rows += texts.back().size();
    }
    const double width = std::ceil(2 * pad + sample + gap + textWidth), height = std::ceil(2 * pad + row * double(rows));
    const Box box = LeastCrossedBox(layout, lines, corners, width, height, pad);

    // A border one unit wide is centred on its path, so the half unit makes it cover whole pixels:
    // from 56.5 it fills 56 to 57.
    cairo_rectangle(cr, box.left + 0.5, box.top + 0.5, width - 1, height - 1);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill_preserve(cr);
    SetColour(cr, kBorderColour);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    const double ascent = Ascent(cr), descent = LineHeight(cr) - ascent;
    // Counts text rows across the entries, so an entry of several lines pushes the next one down.
    // The sample sits beside its entry's first row.
    std::size_t at = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        PaintSample(cr, entries[i], box.left + pad, box.top + pad + row * (double(at) + 0.5), sample);
        SetColour(cr, kTextColour);
        for (const std::string& line : texts[i]) {
            const double middle = box.top + pad + row * (double(at++) + 0.5);
            // Puts the middle of ascent plus descent on the row's middle: with 9 and 3 the
            // baseline is 3 lower, and the text reaches 6 both ways.
            ShowText(cr, line, box.left + pad + sample + gap, middle + (ascent - descent) / 2, 0);
        }
    }
}

}  // namespace chart

/*
 * Decides every pixel of lines, dots, text, fills and copies separately, in integer arithmetic
 * without rounding errors. All drawing ends in Put, which drops what is off the surface or outside
 * the clip, so the loops above it limit their ranges only to save time. Lines split by pen width:
 * thin ones step along their longer axis, wide ones are two pen dots and a filled four-cornered
 * body.
 */
#include "support/plain_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/raster/raster_detail.h"

namespace {

namespace d = raster::detail;
using d::i128;
using d::i64;
using raster::Pixel;

bool Visible(const raster::Target& t, i64 x, i64 y) {
    return x >= std::max(t.clip.left, 0) && x < std::min(t.clip.right, t.width) && y >= std::max(t.clip.top, 0) &&
           y < std::min(t.clip.bottom, t.height);
}

void Put(const raster::Target& t, i64 x, i64 y, Pixel color) {
    if (t.pixels != nullptr && Visible(t, x, y)) t.pixels[y * i64(t.stride) + x] = color;
}

i64 Abs(i64 v) { return v < 0 ? -v : v; }

// One-pixel line: step i of D along the major axis, the minor offset
// ceil((2 d i - D) / 2D), i.e. the exact one rounded to the nearest with
// halves to the smaller coordinate. Only the steps whose major coordinate is
// on the target are visited.
void ThinLine(const raster::Target& t, Pixel color, i64 x0, i64 y0, i64 x1, i64 y1) {
    const i64 dx = x1 - x0, dy = y1 - y0;
    if (dx == 0 && dy == 0) return;
    const bool xMajor = Abs(dx) >= Abs(dy);
    const i64 D = xMajor ? Abs(dx) : Abs(dy);
    const i64 d = xMajor ? dy : dx;
    const i64 m0 = xMajor ? x0 : y0, n0 = xMajor ? y0 : x0;
    const i64 sm = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const i64 extent = xMajor ? t.width : t.height;
    // Walks the surface, not the line, so a line with far-off ends costs no more than one pass
    // over the width or height.
    for (i64 m = 0; m < extent; ++m) {
        const i64 i = (m - m0) * sm;
        if (i < 0 || i >= D) continue;
        // The product needs 128 bits, since both factors can reach 2^32. From (0,0) to (4,2), D =
        // 4 and d = 2 give minor offsets 0, 0, 1, 1 for i = 0 to 3; the exact half at i = 1 goes
        // down to 0.
        const i64 n = n0 + d::CeilDiv(i128(2) * d * i - D, i128(2) * D);
        Put(t, xMajor ? m : n, xMajor ? n : m, color);
    }
}

// Smallest k >= 0 with (2k + odd)^2 * len2 >= w^2 c^2.
i64 SmallestReach(i64 w, i64 c, i128 len2, int odd) {
    // Comparing squares avoids a square root. The callers' c is never longer than the line, so k
    // stops at about w / 2.
    i64 k = 0;
    while (i128(2 * k + odd) * (2 * k + odd) * len2 < i128(w) * w * c * c) ++k;
    return k;
}

// floor(w c / (2 len) + 1/2).
i64 NearestHalfUp(i64 w, i64 c, i128 len2) {
    // Unlike SmallestReach, an exact half goes up: w = 3 with c equal to the length gives 1.5 and
    // returns 2.
    i64 m = 0;
    while (i128(2 * m + 1) * (2 * m + 1) * len2 <= i128(w) * w * c * c) ++m;
    return m;
}

struct Vertex {
    i64 x, y;
};

// Pixel centres inside the convex polygon, left and top edges in, right and bottom out.
void FillConvex(const raster::Target& t, Pixel color, const Vertex* v, int count) {
    i64 yMin = v[0].y, yMax = v[0].y;
    for (int i = 1; i < count; ++i) yMin = std::min(yMin, v[i].y), yMax = std::max(yMax, v[i].y);
    for (i64 y = std::max<i64>(yMin, 0); y < std::min<i64>(yMax, t.height); ++y) {
        std::vector<i64> xs;
        for (int i = 0; i < count; ++i) {
            Vertex a = v[i], b = v[(i + 1) % count];
            if (a.y == b.y) continue;
            if (a.y > b.y) std::swap(a, b);
            // The lower end of an edge is left out, so a corner shared by two edges is counted
            // once.
            if (y < a.y || y >= b.y) continue;
            // Rounding up serves both sides: the left crossing becomes the first pixel inside, the
            // right one the first outside. Edge (0,0)-(3,2) crosses y = 1 at 1.5, giving 2.
            xs.push_back(d::CeilDiv(i128(a.x) * (b.y - a.y) + i128(b.x - a.x) * (y - a.y), b.y - a.y));
        }
        if (xs.size() < 2) continue;
        std::sort(xs.begin(), xs.end());
        for (i64 x = std::max<i64>(xs.front(), 0); x < std::min<i64>(xs.back(), t.width); ++x) Put(t, x, y, color);
    }
}

// A pen `width` wide: the round dots at both ends and the body, the line
// pushed sideways by width / 2 along its normal.
void WideLine(const raster::Target& t, Pixel color, int width, i64 x0, i64 y0, i64 x1, i64 y1) {
    // The dots come before the zero-length test, so a wide line without length still paints a dot,
    // while a thin one paints nothing.
    PlainPenDot(t, color, width, x0, y0);
    PlainPenDot(t, color, width, x1, y1);
    const i64 dx = x1 - x0, dy = y1 - y0;
    if (dx == 0 && dy == 0) return;
    i64 nx = -dy, ny = dx;
    // Turns the normal to the right, or straight down for a horizontal line, so drawing from
    // either end gives the same body.
    if (nx < 0 || (nx == 0 && ny < 0)) nx = -nx, ny = -ny;
    const i128 len2 = i128(dx) * dx + i128(dy) * dy;
    const i64 outY = SmallestReach(width, Abs(ny), len2, 0);
    const Vertex out{SmallestReach(width, nx, len2, 0), ny > 0 ? outY : ny < 0 ? -outY : 0};
    const i64 inX = -SmallestReach(width, nx, len2, 1);
    const i64 inY = ny > 0 ? -SmallestReach(width, ny, len2, 1) : NearestHalfUp(width, -ny, len2);
    // A horizontal line of width 3 gets out.y = 2 and inY = -1; with the bottom edge excluded,
    // that fills rows y - 1 to y + 1.
    const Vertex quad[4] = {{x0 + out.x, y0 + out.y}, {x1 + out.x, y1 + out.y}, {x1 + inX, y1 + inY},
                            {x0 + inX, y0 + inY}};
    FillConvex(t, color, quad, 4);
}

// The system font's glyphs, straight from its table.
struct Glyph {
    int advance;
    std::uint16_t rows[16];
};
// The order matters: entries 0 to 94 serve characters 32 to 126, and entry 95 serves every other
// byte.
constexpr Glyph kGlyphs[] = {
#include "platform/raster/system_font_glyphs.inc"
};

}  // namespace

void PlainLine(const raster::Target& target, const raster::Pen& pen, long long x0, long long y0, long long x1,
               long long y1) {
    if (pen.width <= 1)
        ThinLine(target, pen.color, x0, y0, x1, y1);
    else
        WideLine(target, pen.color, std::min(pen.width, d::kMaxPenWidth), x0, y0, x1, y1);
}

void PlainPenDot(const raster::Target& target, Pixel color, int width, long long x, long long y) {
    const i64 reach = (width - 1) / 2;
    // Width 3 gives reach 1 and a limit of 4, a plus of five pixels; width 4 has the same reach
    // but a limit of 9, which lets the corners in.
    for (i64 dy = -reach; dy <= reach; ++dy)
        for (i64 dx = -reach; dx <= reach; ++dx)
            if (4 * (dx * dx + dy * dy) <= i64(width - 1) * (width - 1)) Put(target, x + dx, y + dy, color);
}

void PlainText(const raster::Target& target, int x, int y, const char* text, int length) {
    i64 pen = x;
    for (int i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const Glyph& g = kGlyphs[c >= 32 && c <= 126 ? c - 32 : 95];
        for (int row = 0; row < 16; ++row)
            for (int column = 0; column < g.advance; ++column) {
                // Bit 15 is the leftmost column, so an advance can be at most 16.
                const bool ink = (g.rows[row] >> (15 - column)) & 1u;
                Put(target, pen + column, i64(y) + row, ink ? raster::MakePixel(0, 0, 0) : raster::MakePixel(255, 255, 255));
            }
        pen += g.advance;
    }
}

void PlainFill(const raster::Target& target, int x, int y, int w, int h, Pixel color) {
    for (i64 row = std::max(y, 0); row < std::min<i64>(i64(y) + h, target.height); ++row)
        for (i64 column = std::max(x, 0); column < std::min<i64>(i64(x) + w, target.width); ++column)
            Put(target, column, row, color);
}

void PlainCopy(const raster::Target& target, int x, int y, int w, int h, const Pixel* src, int srcWidth,
               int srcHeight, int srcStride, int sx, int sy) {
    // Must come before the copy below, whose size calculation would wrap round for a height of
    // zero.
    if (src == nullptr || srcWidth <= 0 || srcHeight <= 0) return;
    // The source may be part of the target's own pixels; the copy keeps overlapping blocks right.
    // The last row needs only srcWidth pixels, not a full stride.
    const std::vector<Pixel> source(src, src + std::size_t(srcStride) * std::size_t(srcHeight - 1) + srcWidth);
    for (i64 row = std::max(y, 0); row < std::min<i64>(i64(y) + h, target.height); ++row)
        for (i64 column = std::max(x, 0); column < std::min<i64>(i64(x) + w, target.width); ++column) {
            // With x = -2 and sx = 0, target column 0 reads source column 2. Pixels that map
            // outside the source keep their old colour.
            const i64 fromX = column - x + sx, fromY = row - y + sy;
            if (fromX >= 0 && fromX < srcWidth && fromY >= 0 && fromY < srcHeight)
                Put(target, column, row, source[fromY * srcStride + fromX]);
        }
}

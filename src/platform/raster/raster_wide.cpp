// The wide pen, `w` pixels: a round dot ((w - 1) / 2 around each end) and a
// body, the parallelogram from the ends pushed sideways by w / 2 along the
// normal. On the side the normal points to +x (+y for horizontal lines) the
// push is rounded away from zero, on the other side to the nearest (halves
// up); the parallelogram is filled like a polygon: a pixel is in when its
// centre is inside, left and top edges included, right and bottom excluded.
//
// The sample dots are width-3 lines one pixel long: those lines, and the
// width-3 dot, are drawn from stamps that the general drawing made once.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/raster/raster.h"
#include "platform/raster/raster_detail.h"

namespace raster::detail {
namespace {

i64 Abs(i64 v) { return v < 0 ? -v : v; }
i64 Sign(i64 v) { return (v > 0) - (v < 0); }

void GeneralPenDot(const Target& target, const Clip& clip, Pixel color, int width, i64 x, i64 y) {
    // Pixels with 4 (dx^2 + dy^2) <= (width - 1)^2.
    const i64 limit = i64(width - 1) * (width - 1);
    const i64 reach = (width - 1) / 2;
    const i64 top = std::max(y - reach, clip.top);
    const i64 bottom = std::min(y + reach + 1, clip.bottom);
    for (i64 row = top; row < bottom; ++row) {
        const i64 dy = row - y;
        // The largest half with 4 (half^2 + dy^2) <= limit.
        const i64 room = (limit - 4 * dy * dy) / 4;
        i64 half = i64(std::sqrt(double(room)));
        while (half * half > room) --half;
        while ((half + 1) * (half + 1) <= room) ++half;
        const i64 left = std::max(x - half, clip.left);
        const i64 right = std::min(x + half + 1, clip.right);
        if (left < right) std::fill_n(target.pixels + row * target.stride + left, right - left, color);
    }
}

// Smallest k >= 0 with (2k + odd)^2 * len2 >= w^2 c^2, i.e. k >= w c / (2 len) - odd / 2.
i64 SmallestReach(i64 w, i64 c, i128 len2, int odd) {
    const i128 target = i128(w) * w * c * c;
    i64 k = 0;
    while (i128(2 * k + odd) * (2 * k + odd) * len2 < target) ++k;
    return k;
}

// floor(w c / (2 len) + 1/2): largest m with m == 0 or (2m - 1)^2 len2 <= w^2 c^2.
i64 NearestHalfUp(i64 w, i64 c, i128 len2) {
    const i128 target = i128(w) * w * c * c;
    i64 m = 0;
    while (i128(2 * m + 1) * (2 * m + 1) * len2 <= target) ++m;
    return m;
}

struct Vertex {
    i64 x;
    i64 y;
};

// Fills a convex polygon: pixel centres inside, left and top edges in, right and bottom out.
void FillConvex(const Target& target, const Clip& clip, Pixel color, const Vertex* v, int count) {
    i64 yMin = v[0].y;
    i64 yMax = v[0].y;
    for (int i = 1; i < count; ++i) {
        yMin = std::min(yMin, v[i].y);
        yMax = std::max(yMax, v[i].y);
    }
    const i64 top = std::max(yMin, clip.top);
    const i64 bottom = std::min(yMax, clip.bottom);
    for (i64 y = top; y < bottom; ++y) {
        i64 xs[4];
        int n = 0;
        for (int i = 0; i < count && n < 4; ++i) {
            Vertex a = v[i];
            Vertex b = v[(i + 1) % count];
            if (a.y == b.y) continue;
            if (a.y > b.y) std::swap(a, b);
            if (y < a.y || y >= b.y) continue;
            // x = a.x + (b.x - a.x) (y - a.y) / (b.y - a.y), rounded up.
            xs[n++] = CeilDiv(i128(a.x) * (b.y - a.y) + i128(b.x - a.x) * (y - a.y), b.y - a.y);
        }
        if (n < 2) continue;
        std::sort(xs, xs + n);
        const i64 left = std::max(xs[0], clip.left);
        const i64 right = std::min(xs[n - 1], clip.right);
        if (left < right) std::fill_n(target.pixels + y * target.stride + left, right - left, color);
    }
}

void GeneralWideLine(const Target& target, const Clip& clip, Pixel color, int width, i64 x0, i64 y0, i64 x1,
                     i64 y1) {
    GeneralPenDot(target, clip, color, width, x0, y0);
    GeneralPenDot(target, clip, color, width, x1, y1);
    const i64 dx = x1 - x0;
    const i64 dy = y1 - y0;
    if (dx == 0 && dy == 0) return;
    // The normal on the +x side (+y when the line is horizontal).
    i64 nx = -dy;
    i64 ny = dx;
    if (nx < 0 || (nx == 0 && ny < 0)) {
        nx = -nx;
        ny = -ny;
    }
    const i128 len2 = i128(dx) * dx + i128(dy) * dy;
    const Vertex out{SmallestReach(width, nx, len2, 0), Sign(ny) * SmallestReach(width, Abs(ny), len2, 0)};
    const i64 inX = -SmallestReach(width, nx, len2, 1);
    const i64 inY = ny > 0 ? -SmallestReach(width, ny, len2, 1) : NearestHalfUp(width, -ny, len2);
    const Vertex quad[4] = {{x0 + out.x, y0 + out.y}, {x1 + out.x, y1 + out.y}, {x1 + inX, y1 + inY},
                            {x0 + inX, y0 + inY}};
    FillConvex(target, clip, color, quad, 4);
}

// Pixels a pen `width` wide can reach beyond the ends of its line: the dot's
// (width - 1) / 2, the body's push of at most width / 2 rounded up.
i64 PenReach(int width) { return width / 2 + 1; }

// What the width-3 pen draws for a line from (0, 0) to (dx, dy), |dx|, |dy| <= 1:
// one bit for each of the columns -3 .. 3 (bit 0 the leftmost) in each of the rows -3 .. 3.
constexpr int kStampReach = 3;
struct Stamp {
    std::uint8_t rows[2 * kStampReach + 1];
};

struct Width3Stamps {
    Stamp stamps[3][3];  // [dy + 1][dx + 1]
    Width3Stamps() {
        constexpr int side = 2 * kStampReach + 1;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                Pixel pixels[side * side] = {};
                const Target target{pixels, side, side, side, {0, 0, side, side}};
                GeneralWideLine(target, {0, 0, side, side}, 1, 3, kStampReach, kStampReach, kStampReach + dx,
                                kStampReach + dy);
                Stamp& stamp = stamps[dy + 1][dx + 1];
                for (int row = 0; row < side; ++row) {
                    stamp.rows[row] = 0;
                    for (int column = 0; column < side; ++column)
                        if (pixels[row * side + column]) stamp.rows[row] |= std::uint8_t(1u << column);
                }
            }
    }
};

const Stamp& Width3Stamp(i64 dx, i64 dy) {
    static const Width3Stamps table;
    return table.stamps[dy + 1][dx + 1];
}

void DrawStamp(const Target& target, const Clip& clip, Pixel color, const Stamp& stamp, i64 x, i64 y) {
    const i64 left = x - kStampReach;
    const i64 top = y - kStampReach;
    const bool inside = clip.Contains(left, top) && clip.Contains(x + kStampReach, y + kStampReach);
    for (int row = 0; row < 2 * kStampReach + 1; ++row) {
        Pixel* line = target.pixels + (top + row) * target.stride + left;
        for (unsigned bits = stamp.rows[row]; bits != 0; bits &= bits - 1) {
            const int column = __builtin_ctz(bits);
            if (inside || clip.Contains(left + column, top + row)) line[column] = color;
        }
    }
}

}  // namespace

void PenDot(const Target& target, const Clip& clip, Pixel color, int width, i64 x, i64 y) {
    const i64 reach = (width - 1) / 2;
    if (Misses(clip, x - reach, y - reach, x + reach, y + reach)) return;
    if (width == 3)
        DrawStamp(target, clip, color, Width3Stamp(0, 0), x, y);
    else
        GeneralPenDot(target, clip, color, width, x, y);
}

void WideLine(const Target& target, const Clip& clip, Pixel color, int width, i64 x0, i64 y0, i64 x1, i64 y1) {
    const i64 reach = PenReach(width);
    if (Misses(clip, std::min(x0, x1) - reach, std::min(y0, y1) - reach, std::max(x0, x1) + reach,
               std::max(y0, y1) + reach))
        return;
    const i64 dx = x1 - x0;
    const i64 dy = y1 - y0;
    if (width == 3 && Abs(dx) <= 1 && Abs(dy) <= 1)
        DrawStamp(target, clip, color, Width3Stamp(dx, dy), x0, y0);
    else
        GeneralWideLine(target, clip, color, width, x0, y0, x1, y1);
}

}  // namespace raster::detail

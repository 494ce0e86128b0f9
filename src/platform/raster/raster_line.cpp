// Lines: the one-pixel line of the classic devices and the wide pen.
//
// One-pixel line: along the major axis every pixel from the start up to, not
// including, the end; the minor coordinate is the exact one rounded to the
// nearest, halves to the smaller coordinate.
//
// Wide pen, `w` pixels: a round dot ((w - 1) / 2 around each end) and a body,
// the parallelogram from the ends pushed sideways by w / 2 along the normal.
// On the side the normal points to +x (+y for horizontal lines) the push is
// rounded away from zero, on the other side to the nearest (halves up); the
// parallelogram is filled like a polygon: a pixel is in when its centre is
// inside, left and top edges included, right and bottom excluded.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/raster/raster.h"
#include "platform/raster/raster_detail.h"

namespace raster {
namespace detail {

namespace {

i64 Abs(i64 v) { return v < 0 ? -v : v; }

i128 FloorQuot(i128 a, i128 b) {  // b > 0
    i128 q = a / b;
    if (q * b > a) --q;
    return q;
}

// The range of steps i in [lo, hi] whose minor offset ceil((2 d i - D) / 2D)
// lies in [minLo, minHi]; D > 0, |d| <= D. Returns false when empty.
bool ClipMinor(i64 d, i64 D, i64 minLo, i64 minHi, i64& lo, i64& hi) {
    if (minLo > minHi) return false;
    if (d == 0) return minLo <= 0 && 0 <= minHi;
    const i128 twoD = i128(2) * D;
    // offset >= m  <=>  2 d i > 2 D m - D ;  offset <= m  <=>  2 d i <= 2 D m + D
    const i128 kLo = twoD * minLo - D;
    const i128 kHi = twoD * minHi + D;
    i128 first = lo;
    i128 last = hi;
    if (d > 0) {
        first = std::max(first, FloorQuot(kLo, i128(2) * d) + 1);
        last = std::min(last, FloorQuot(kHi, i128(2) * d));
    } else {
        const i128 twoAbs = i128(2) * -d;
        first = std::max(first, -FloorQuot(kHi, twoAbs));      // ceil(-kHi / twoAbs)
        last = std::min(last, -FloorQuot(kLo, twoAbs) - 1);    // ceil(-kLo / twoAbs) - 1
    }
    if (first > last) return false;
    lo = i64(first);
    hi = i64(last);
    return true;
}

}  // namespace

void ThinLine(const Target& target, const Clip& clip, Pixel color, i64 x0, i64 y0, i64 x1, i64 y1) {
    const i64 dx = x1 - x0;
    const i64 dy = y1 - y0;
    if ((dx == 0 && dy == 0) || clip.Empty()) return;
    const bool xMajor = Abs(dx) >= Abs(dy);
    const i64 D = xMajor ? Abs(dx) : Abs(dy);      // pixels drawn: steps 0 .. D-1
    const i64 d = xMajor ? dy : dx;                // minor travel over the whole line
    const i64 m0 = xMajor ? x0 : y0;
    const i64 n0 = xMajor ? y0 : x0;
    const i64 sm = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const i64 mLo = xMajor ? clip.left : clip.top;
    const i64 mHi = xMajor ? clip.right : clip.bottom;
    const i64 nLo = xMajor ? clip.top : clip.left;
    const i64 nHi = xMajor ? clip.bottom : clip.right;

    i64 lo = 0;
    i64 hi = D - 1;
    if (sm > 0) {
        lo = std::max(lo, mLo - m0);
        hi = std::min(hi, mHi - 1 - m0);
    } else {
        lo = std::max(lo, m0 - (mHi - 1));
        hi = std::min(hi, m0 - mLo);
    }
    if (lo > hi || !ClipMinor(d, D, nLo - n0, nHi - 1 - n0, lo, hi)) return;

    // offset = ceil(num / 2D) with num = 2 d i - D, kept as offset * 2D - rest, 0 <= rest < 2D.
    const i64 twoD = 2 * D;
    const i128 num = i128(2) * d * lo - D;
    i64 offset = CeilDiv(num, twoD);
    i64 rest = i64(i128(offset) * twoD - num);
    const i64 step = 2 * d;

    const std::ptrdiff_t stride = target.stride;
    const std::ptrdiff_t majorStep = xMajor ? sm : sm * stride;
    const std::ptrdiff_t minorStep = xMajor ? stride : 1;
    const i64 x = xMajor ? m0 + sm * lo : n0 + offset;
    const i64 y = xMajor ? n0 + offset : m0 + sm * lo;
    Pixel* p = target.pixels + y * stride + x;
    for (i64 i = lo; i <= hi; ++i) {
        *p = color;
        p += majorStep;
        rest -= step;
        if (rest < 0) {
            rest += twoD;
            p += minorStep;
        } else if (rest >= twoD) {
            rest -= twoD;
            p -= minorStep;
        }
    }
}

void PenDot(const Target& target, const Clip& clip, Pixel color, int width, i64 x, i64 y) {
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

namespace {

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

i64 Sign(i64 v) { return (v > 0) - (v < 0); }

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

}  // namespace

void WideLine(const Target& target, const Clip& clip, Pixel color, int width, i64 x0, i64 y0, i64 x1, i64 y1) {
    PenDot(target, clip, color, width, x0, y0);
    PenDot(target, clip, color, width, x1, y1);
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

}  // namespace detail

void Line(const Target& target, const Pen& pen, int x0, int y0, int x1, int y1) {
    const detail::Clip clip = detail::ClipOf(target);
    if (clip.Empty()) return;
    if (pen.width <= 1) {
        detail::ThinLine(target, clip, pen.color, x0, y0, x1, y1);
        return;
    }
    detail::WideLine(target, clip, pen.color, std::min(pen.width, detail::kMaxPenWidth), x0, y0, x1, y1);
}

}  // namespace raster

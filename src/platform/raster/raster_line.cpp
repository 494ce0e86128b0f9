// Lines: the one-pixel line of the classic devices (the wide pen is in
// raster_wide.cpp).
//
// One-pixel line: along the major axis every pixel from the start up to, not
// including, the end; the minor coordinate is the exact one rounded to the
// nearest, halves to the smaller coordinate.
#include <algorithm>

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

// Steps 0 .. count-1 of a line from pixel `at` of `pixels`, whose minor offset at step i
// is ceil((2 d i - D) / 2D), kept as offset * 2D - rest with 0 <= rest < 2D.
// When the minor coordinate falls (d < 0) the same steps are taken on
// 2D - 1 - rest, so that only one kind of step is ever taken, and it is
// chosen without a branch.
inline void StepLine(Pixel* pixels, i64 at, Pixel color, i64 count, i64 rest, i64 d, i64 D, i64 majorStep,
                     i64 minorStep) {
    const i64 twoD = 2 * D;
    if (d < 0) {
        rest = twoD - 1 - rest;
        d = -d;
        minorStep = -minorStep;
    }
    const i64 step = 2 * d;
    for (i64 i = 0; i < count; ++i) {
        pixels[at] = color;
        at += majorStep;
        rest -= step;
        const i64 carry = rest >> 63;  // all ones when the minor coordinate moves on
        rest += carry & twoD;
        at += carry & minorStep;
    }
}

}  // namespace

void ThinLine(const Target& target, const Clip& clip, Pixel color, i64 x0, i64 y0, i64 x1, i64 y1) {
    // Every pixel drawn lies within the box of the two ends.
    if (Misses(clip, std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1))) return;
    const i64 dx = x1 - x0;
    const i64 dy = y1 - y0;
    if (dx == 0 && dy == 0) return;
    const bool xMajor = Abs(dx) >= Abs(dy);
    const i64 D = xMajor ? Abs(dx) : Abs(dy);      // pixels drawn: steps 0 .. D-1
    const i64 d = xMajor ? dy : dx;                // minor travel over the whole line
    const i64 sm = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const i64 stride = target.stride;
    const i64 majorStep = xMajor ? sm : sm * stride;
    const i64 minorStep = xMajor ? stride : 1;
    if (clip.Contains(x0, y0) && clip.Contains(x1, y1)) {
        // Wholly inside: from the first pixel, where the offset is 0 and the rest D.
        StepLine(target.pixels, y0 * stride + x0, color, D, D, d, D, majorStep, minorStep);
        return;
    }
    const i64 m0 = xMajor ? x0 : y0;
    const i64 n0 = xMajor ? y0 : x0;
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

    // The offset and the rest at the first step drawn.
    const i64 twoD = 2 * D;
    const i128 num = i128(2) * d * lo - D;
    const i64 offset = CeilDiv(num, twoD);
    const i64 rest = i64(i128(offset) * twoD - num);
    const i64 x = xMajor ? m0 + sm * lo : n0 + offset;
    const i64 y = xMajor ? n0 + offset : m0 + sm * lo;
    StepLine(target.pixels, y * stride + x, color, hi - lo + 1, rest, d, D, majorStep, minorStep);
}

}  // namespace detail

void DrawLine(const Target& target, const Pen& pen, int x0, int y0, int x1, int y1) {
    const detail::Clip clip = detail::ClipOf(target);
    if (pen.width <= 1)
        detail::ThinLine(target, clip, pen.color, x0, y0, x1, y1);
    else
        detail::WideLine(target, clip, pen.color, std::min(pen.width, kMaxPenWidth), x0, y0, x1, y1);
}

}  // namespace raster

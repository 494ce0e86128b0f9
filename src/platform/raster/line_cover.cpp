// The line's pixels come from the rasterizer's own one-pixel line, drawn in
// short pieces into a small scratch surface moved along the line: the line
// rule is translation invariant and exact under any clip, so each piece
// holds exactly the line's pixels within its box.
#include "platform/raster/line_cover.h"

#include <algorithm>
#include <array>

#include "platform/raster/raster_detail.h"

namespace raster {
namespace {

using detail::i128;
using detail::i64;

constexpr i64 kPieceSteps = 32;                    // major steps per piece
constexpr i64 kPieceSide = kPieceSteps + 3;        // room for the minor travel of a piece
constexpr Pixel kDrawn = 1;

i64 Abs(i64 v) { return v < 0 ? -v : v; }

}  // namespace

bool LineCovers(Point from, Point to, int width, int height, const PixelTest& test) {
    const auto inside = [&](i64 x, i64 y) { return x >= 0 && y >= 0 && x < width && y < height; };
    const i64 dx = i64(to.x) - from.x, dy = i64(to.y) - from.y;
    if (dx != 0 || dy != 0) {
        const bool xMajor = Abs(dx) >= Abs(dy);
        const i64 D = xMajor ? Abs(dx) : Abs(dy);
        const i64 d = xMajor ? dy : dx;
        const i64 sm = (xMajor ? dx : dy) > 0 ? 1 : -1;
        const i64 m0 = xMajor ? from.x : from.y, n0 = xMajor ? from.y : from.x;
        const i64 majorSize = xMajor ? width : height, minorSize = xMajor ? height : width;
        // The steps 0 .. D - 1 whose major coordinate lies on the area.
        i64 lo = 0, hi = D - 1;
        if (sm > 0) {
            lo = std::max(lo, -m0);
            hi = std::min(hi, majorSize - 1 - m0);
        } else {
            lo = std::max(lo, m0 - (majorSize - 1));
            hi = std::min(hi, m0);
        }
        std::array<Pixel, kPieceSteps * kPieceSide> scratch;
        for (i64 first = lo; first <= hi; first += kPieceSteps) {
            const i64 last = std::min(hi, first + kPieceSteps - 1);
            // The minor coordinate at step i lies within one pixel of
            // n0 + d i / D, and moves one way only.
            const i64 nFirst = n0 + detail::FloorDiv(i128(d) * first, D);
            const i64 nLast = n0 + detail::FloorDiv(i128(d) * last, D);
            const i64 nLow = std::max<i64>(std::min(nFirst, nLast) - 1, 0);
            const i64 nHigh = std::min(std::max(nFirst, nLast) + 1, minorSize - 1);
            if (nLow > nHigh) continue;
            const i64 mLow = std::min(m0 + sm * first, m0 + sm * last);
            const i64 majorSpan = last - first + 1, minorSpan = nHigh - nLow + 1;
            const i64 left = xMajor ? mLow : nLow, top = xMajor ? nLow : mLow;
            const int w = int(xMajor ? majorSpan : minorSpan), h = int(xMajor ? minorSpan : majorSpan);
            std::fill(scratch.begin(), scratch.begin() + w * h, Pixel(0));
            const Target piece = MakeTarget(scratch.data(), w, h, w);
            detail::ThinLine(piece, detail::ClipOf(piece), kDrawn, from.x - left, from.y - top, to.x - left,
                             to.y - top);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (scratch[std::size_t(y * w + x)] == kDrawn && test(int(left + x), int(top + y))) return true;
        }
    }
    return inside(to.x, to.y) && test(to.x, to.y);
}

}  // namespace raster

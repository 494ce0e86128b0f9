// Pieces shared by the rasterizer's files: wide integers, the clip box, and
// the one-pixel line on 64-bit coordinates (wide lines and arcs build on it).
#pragma once

#include <cstdint>

#include "platform/raster/raster.h"

namespace raster::detail {

using i64 = std::int64_t;
__extension__ typedef __int128 i128;

// The floor and the ceiling of a / b for b > 0; the quotient must fit 64 bits.
inline i64 FloorDiv(i128 a, i128 b) {
    i128 q = a / b;
    if (q * b > a) --q;
    return i64(q);
}
inline i64 CeilDiv(i128 a, i128 b) {
    i128 q = a / b;
    if (q * b < a) ++q;
    return i64(q);
}

// The target's clip rectangle, held within the buffer; right and bottom exclusive.
struct Clip {
    i64 left;
    i64 top;
    i64 right;
    i64 bottom;

    bool Empty() const { return left >= right || top >= bottom; }
    bool Contains(i64 x, i64 y) const { return x >= left && x < right && y >= top && y < bottom; }
};

inline Clip ClipOf(const Target& target) {
    if (target.pixels == nullptr) return {0, 0, 0, 0};
    return {target.clip.left > 0 ? target.clip.left : 0, target.clip.top > 0 ? target.clip.top : 0,
            target.clip.right < target.width ? target.clip.right : target.width,
            target.clip.bottom < target.height ? target.clip.bottom : target.height};
}

// True when the box [left, right] x [top, bottom] (inclusive) misses the clip
// (or the clip is empty). One branch for all four sides: which of them
// misses varies from one primitive to the next.
inline bool Misses(const Clip& clip, i64 left, i64 top, i64 right, i64 bottom) {
    return (right < clip.left) | (left >= clip.right) | (bottom < clip.top) | (top >= clip.bottom) |
           (clip.left >= clip.right) | (clip.top >= clip.bottom);
}

inline void PutPixel(const Target& target, const Clip& clip, i64 x, i64 y, Pixel color) {
    if (clip.Contains(x, y)) target.pixels[y * i64(target.stride) + x] = color;
}

// From (x0, y0) to (x1, y1) without the end pixel; ties on the minor axis go
// to the smaller coordinate. Coordinates may be anything up to about 2^40.
void ThinLine(const Target& target, const Clip& clip, Pixel color, i64 x0, i64 y0, i64 x1, i64 y1);

// The round end of a pen `width` wide: the pixels within (width - 1) / 2 of the centre.
void PenDot(const Target& target, const Clip& clip, Pixel color, int width, i64 x, i64 y);

// A line with a pen of `width` >= 2 pixels: round dots at both ends and the body between.
void WideLine(const Target& target, const Clip& clip, Pixel color, int width, i64 x0, i64 y0, i64 x1, i64 y1);

using raster::kMaxPenWidth;

}  // namespace raster::detail

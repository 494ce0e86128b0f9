// Software rasterizer over a 32-bit pixel buffer, with the classic device
// semantics: a line leaves out its end pixel, arcs follow the given direction,
// copies are exact. Everything is clipped; any 32-bit coordinate is legal.
// No Qt here: the buffers come from CBitmap or from the window's backing store.
#pragma once

#include <cstdint>

namespace raster {

using Pixel = std::uint32_t;  // 0xFFRRGGBB

constexpr Pixel MakePixel(int r, int g, int b) {
    return 0xFF000000u | (Pixel(r & 0xFF) << 16) | (Pixel(g & 0xFF) << 8) | Pixel(b & 0xFF);
}

struct Point {
    int x;
    int y;
};

// Right and bottom are exclusive.
struct ClipRect {
    int left;
    int top;
    int right;
    int bottom;
};

// A view of pixels to draw on. The clip rectangle lies within the buffer.
struct Target {
    Pixel* pixels;
    int width;
    int height;
    int stride;  // in pixels
    ClipRect clip;
};

// The whole buffer as the clip.
Target MakeTarget(Pixel* pixels, int width, int height, int stride);

struct Pen {
    int width;  // 0 and 1 both give one-pixel lines
    Pixel color;
};

// Pen widths above this are drawn as this wide.
constexpr int kMaxPenWidth = 4096;

// True when the box [left, right] x [top, bottom] (inclusive) misses the
// target's clip within its buffer. The primitives below begin with it, inline
// in every caller: most of what a small paint draws misses, and then costs
// no more than this.
inline bool MissesClip(const Target& t, std::int64_t left, std::int64_t top, std::int64_t right,
                       std::int64_t bottom) {
    const std::int64_t clipRight = t.clip.right < t.width ? t.clip.right : t.width;
    const std::int64_t clipBottom = t.clip.bottom < t.height ? t.clip.bottom : t.height;
    // One branch for all sides: which of them misses varies from one primitive to the next.
    return (right < t.clip.left) | (right < 0) | (left >= clipRight) | (bottom < t.clip.top) | (bottom < 0) |
           (top >= clipBottom) | (t.pixels == nullptr);
}

void FillRect(const Target& target, int x, int y, int w, int h, Pixel color);

// From (x0, y0) to (x1, y1), the end pixel not drawn.
void DrawLine(const Target& target, const Pen& pen, int x0, int y0, int x1, int y1);
inline void Line(const Target& target, const Pen& pen, int x0, int y0, int x1, int y1) {
    // How far beyond the line's box the pen can draw (see raster_wide.cpp).
    const std::int64_t reach = pen.width <= 1 ? 0 : (pen.width < kMaxPenWidth ? pen.width : kMaxPenWidth) / 2 + 1;
    if (MissesClip(target, (x0 < x1 ? x0 : x1) - reach, (y0 < y1 ? y0 : y1) - reach, (x0 < x1 ? x1 : x0) + reach,
                   (y0 < y1 ? y1 : y0) + reach))
        return;
    DrawLine(target, pen, x0, y0, x1, y1);
}

// A straight line from `current` to the arc's beginning, then the arc on the
// ellipse inscribed in the rectangle, from the ray through `start` to the ray
// through `end`, in the given direction. Returns the new current position,
// the arc's end. The rectangle may reach beyond the 32-bit range.
Point ArcTo(const Target& target, const Pen& pen, Point current, std::int64_t left, std::int64_t top,
            std::int64_t right, std::int64_t bottom, Point start, Point end, bool clockwise);

// Copies a w x h block from (sx, sy) of the source to (x, y), unchanged.
void CopyBlock(const Target& target, int x, int y, int w, int h, const Pixel* src, int srcWidth, int srcHeight,
               int srcStride, int sx, int sy);
inline void Copy(const Target& target, int x, int y, int w, int h, const Pixel* src, int srcWidth, int srcHeight,
                 int srcStride, int sx, int sy) {
    if (w <= 0 || h <= 0 || MissesClip(target, x, y, std::int64_t(x) + w - 1, std::int64_t(y) + h - 1)) return;
    CopyBlock(target, x, y, w, h, src, srcWidth, srcHeight, srcStride, sx, sy);
}

}  // namespace raster

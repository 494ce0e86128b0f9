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

void FillRect(const Target& target, int x, int y, int w, int h, Pixel color);

// From (x0, y0) to (x1, y1), the end pixel not drawn.
void Line(const Target& target, const Pen& pen, int x0, int y0, int x1, int y1);

// A straight line from `current` to the arc's beginning, then the arc on the
// ellipse inscribed in the rectangle, from the ray through `start` to the ray
// through `end`, in the given direction. Returns the new current position,
// the arc's end. The rectangle may reach beyond the 32-bit range.
Point ArcTo(const Target& target, const Pen& pen, Point current, std::int64_t left, std::int64_t top,
            std::int64_t right, std::int64_t bottom, Point start, Point end, bool clockwise);

// Copies a w x h block from (sx, sy) of the source to (x, y), unchanged.
void Copy(const Target& target, int x, int y, int w, int h, const Pixel* src, int srcWidth,
          int srcHeight, int srcStride, int sx, int sy);

}  // namespace raster

// The rasterizer's primitives drawn the plain way, pixel by pixel from their
// definitions, for comparison with its fast paths: lines of any width, the
// round pen dot, text in the system font, fills and block copies. Every
// pixel is tested against the clip on its own.
#pragma once

#include "platform/raster/raster.h"

// From (x0, y0) to (x1, y1) without the end pixel; any 32-bit coordinates.
void PlainLine(const raster::Target& target, const raster::Pen& pen, long long x0, long long y0, long long x1,
               long long y1);

// The round end of a pen `width` wide at (x, y).
void PlainPenDot(const raster::Target& target, raster::Pixel color, int width, long long x, long long y);

// The text with its top left corner at (x, y), black on white.
void PlainText(const raster::Target& target, int x, int y, const char* text, int length);

void PlainFill(const raster::Target& target, int x, int y, int w, int h, raster::Pixel color);

// A w x h block from (sx, sy) of the source to (x, y); the source is read
// whole before anything is written.
void PlainCopy(const raster::Target& target, int x, int y, int w, int h, const raster::Pixel* src, int srcWidth,
               int srcHeight, int srcStride, int sx, int sy);

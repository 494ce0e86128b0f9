// Copies that change the scale: the nearest-neighbour stretch of a block, and
// the copy of every n-th pixel of an area, which is all a view reduced n
// times ever shows of it.
#pragma once

#include "platform/raster/raster.h"

namespace raster {

// The source block (sx, sy, sw, sh) onto the target block (x, y, w, h):
// target pixel (x + i, y + j) takes the source pixel under its centre,
// (sx + floor((i + 1/2) sw / w), sy + floor((j + 1/2) sh / h)). Target pixels
// whose source pixel lies outside the source buffer stay as they were.
void ScaledCopy(const Target& target, int x, int y, int w, int h, const Pixel* src, int srcWidth, int srcHeight,
                int srcStride, int sx, int sy, int sw, int sh);

// Within the target's clip, each pixel (px, py) with px = phaseX and
// py = phaseY modulo `step` takes the source pixel of the same place, or
// `fill` where the source (null: none) does not reach. No other pixel changes.
void CopyEvery(const Target& target, int step, int phaseX, int phaseY, const Pixel* src, int srcWidth,
               int srcHeight, int srcStride, Pixel fill);

}  // namespace raster

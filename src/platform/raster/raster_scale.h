// Copies that change the scale: the nearest-neighbour stretch of a block,
// and the same for a view reduced n times, which shows only one pixel of
// each n x n block, drawn over the background only there.
#pragma once

#include "platform/raster/raster.h"

namespace raster {

// The source block (sx, sy, sw, sh) onto the target block (x, y, w, h):
// target pixel (x + i, y + j) takes the source pixel under its centre,
// (sx + floor((i + 1/2) sw / w), sy + floor((j + 1/2) sh / h)). Target pixels
// whose source pixel lies outside the source buffer stay as they were.
void ScaledCopy(const Target& target, int x, int y, int w, int h, const Pixel* src, int srcWidth, int srcHeight,
                int srcStride, int sx, int sy, int sw, int sh);

// For a reduced view: the stretch above from a layer drawn on empty pixels
// (0, which no drawing makes) over a background. Where the layer's source
// pixel is drawn, the target takes it and the layer's pixel is emptied again;
// elsewhere the target takes the background's pixel of the same place, or
// `fill` where the background (null: none) does not reach. The layer is
// read only within `drawn` (layer pixels; right and bottom exclusive):
// nothing was drawn beyond it. With a `backgroundStep` n above 1 the
// background is given reduced: its pixel (k, m) is the full one's
// (m n + n/2, k n + n/2), the one the view shows (its width and height stay
// the full one's).
void ComposeReduced(const Target& target, int x, int y, int w, int h, Pixel* layer, int layerWidth,
                    int layerHeight, int layerStride, int sx, int sy, int sw, int sh, const Pixel* background,
                    int backgroundWidth, int backgroundHeight, int backgroundStride, Pixel fill,
                    const ClipRect& drawn, int backgroundStep = 1);

}  // namespace raster

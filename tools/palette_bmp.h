// Floor plans in the form the viewer's built-in one has: a 4-bit BMP on the
// classic 16-colour palette, each pixel the palette's nearest colour.
#pragma once

#include <vector>

#include "platform/raster/pixel_image.h"

// The 16 colours in palette order, 0xFFRRGGBB.
extern const raster::Pixel kClassicPalette[16];

// The index of the colour nearest to `pixel` (Euclidean in RGB); of equally
// near colours the first in palette order.
int NearestPaletteIndex(raster::Pixel pixel);

// The bytes of a bottom-up 4-bit BMP file of `image` (BITMAPINFOHEADER,
// 16-colour table, rows padded to four bytes).
std::vector<unsigned char> EncodePaletteBmp(const PixelImage& image);

// Pictures as PNG files in memory, so that they can be written safely: a
// palette of 4 bits (at most 16 colours) or 8 bits (at most 256), else 8-bit
// RGB; no interlace; compressed for speed over size.
#pragma once

#include <vector>

#include "platform/raster/pixel_image.h"

// The bytes of the PNG file of `image` (at least one pixel wide and high).
std::vector<unsigned char> EncodePng(const PixelImage& image);

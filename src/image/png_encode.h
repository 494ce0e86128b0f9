// Pictures as PNG files in memory, so that they can be written safely: 8-bit
// RGB, no interlace, compressed for speed over size.
#pragma once

#include <vector>

#include "platform/raster/pixel_image.h"

// The bytes of the PNG file of `image` (at least one pixel wide and high).
std::vector<unsigned char> EncodePng(const PixelImage& image);

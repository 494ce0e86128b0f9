// Uncompressed palette BMP files (1, 4 or 8 bits per pixel), as the built-in
// images are stored, decoded straight into 32-bit pixels.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/raster.h"

// False when the data is not such a file (the caller may try other decoders).
bool DecodePaletteBmp(const unsigned char* data, std::size_t size, int& width, int& height,
                      std::vector<raster::Pixel>& pixels);

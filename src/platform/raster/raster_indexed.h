// Pixels kept as 4-bit indices into a palette of 16 colours, two to a byte
// with the left one in the high half, as 16-colour BMP files store them; the
// colours are looked up only where the pixels are copied.
#pragma once

#include <cstddef>

#include "platform/raster/raster.h"

namespace raster {

struct IndexedPixels {
    const unsigned char* rows = nullptr;  // the top row's first byte
    std::ptrdiff_t stride = 0;            // bytes from a row to the one below it
    int width = 0;
    int height = 0;
    Pixel palette[16] = {};
};

// As CopyBlock, from indexed pixels: the block's pixels, each its colour.
void CopyIndexedBlock(const Target& target, int x, int y, int w, int h, const IndexedPixels& src, int sx, int sy);

}  // namespace raster

// A picture as plain 32-bit pixels, row by row: what image files decode to,
// what the headless render gives, what the PNG encoder takes; and a view of
// such pixels kept elsewhere.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/raster/raster.h"

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<raster::Pixel> pixels;  // row by row, 0xFFRRGGBB

    raster::Pixel At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// Pixels row by row, 0xFFRRGGBB, held by someone else for as long as the view is used.
struct PixelView {
    const raster::Pixel* pixels = nullptr;
    int width = 0;
    int height = 0;
};

// Bytes lent for as long as a picture is worked on, contents undefined:
// memory the process already has (the rest of the large page a section's
// pixels end in), so that the work needs fewer fresh pages.
struct SpareBytes {
    unsigned char* bytes = nullptr;
    std::size_t size = 0;
};

inline PixelView ViewOf(const PixelImage& image) { return {image.pixels.data(), image.width, image.height}; }

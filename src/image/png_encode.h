// Pictures as PNG files in memory, so that they can be written safely: a
// palette of 4 bits (at most 16 colours) or 8 bits (at most 256), else 8-bit
// RGB; no interlace; compressed for speed over size, by ISA-L (bench/png_bench
// measures it against libdeflate and zlib). The encoder works in the bytes it
// is lent while they last (image/png_work.h).
#pragma once

#include <vector>

#include "platform/raster/pixel_image.h"

// What deflates the scan lines: ISA-L's level 1 (Debian's libisal-dev, the
// fastest here), libdeflate at its fastest level, or zlib at its fastest
// (runs only for palette indices): the same pixels any way.
enum class PngCompressor { Isal, Libdeflate, Zlib };

// The bytes of the PNG file of `image` (at least one pixel wide and high);
// the same bytes whatever is lent.
std::vector<unsigned char> EncodePng(const PixelView& image, PngCompressor compressor = PngCompressor::Isal,
                                     SpareBytes lent = {});
inline std::vector<unsigned char> EncodePng(const PixelImage& image,
                                            PngCompressor compressor = PngCompressor::Isal) {
    return EncodePng(ViewOf(image), compressor);
}

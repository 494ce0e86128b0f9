/*
 * Checks a palette BMP completely before it writes any output, so a false return leaves width,
 * height and pixels as they were. The palette is turned into pixels once, and each index in the
 * rows is then a table lookup. Rows come out top first, whichever way the file stores them.
 */
#include "platform/bmp_decode.h"

#include <cstdint>

namespace {

std::uint32_t U32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t U16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

}  // namespace

bool DecodePaletteBmp(const unsigned char* data, std::size_t size, int& width, int& height,
                      std::vector<raster::Pixel>& pixels) {
    if (size < 54 || data[0] != 'B' || data[1] != 'M') return false;
    const std::uint32_t offset = U32(data + 10);
    const std::uint32_t header = U32(data + 14);
    if (header < 40 || 14 + std::uint64_t(header) > size) return false;
    const std::int32_t w = std::int32_t(U32(data + 18));
    const std::int32_t h = std::int32_t(U32(data + 22));
    const unsigned bits = U16(data + 28);
    if (U16(data + 26) != 1 || U32(data + 30) != 0 || (bits != 1 && bits != 4 && bits != 8)) return false;
    if (w <= 0 || w > 65536 || h == 0 || h < -65536 || h > 65536) return false;
    std::uint32_t colours = U32(data + 46);
    // Zero stands for the full palette of the bit depth, and larger counts are cut to it, so the
    // table of 256 cannot overflow.
    if (colours == 0 || colours > (1u << bits)) colours = 1u << bits;
    const std::uint64_t paletteAt = 14 + std::uint64_t(header);
    if (paletteAt + 4ull * colours > size) return false;
    raster::Pixel palette[256] = {};
    for (std::uint32_t i = 0; i < colours; ++i) {
        const unsigned char* c = data + paletteAt + 4 * i;
        palette[i] = raster::MakePixel(c[2], c[1], c[0]);
    }
    const bool bottomUp = h > 0;
    const std::uint64_t rows = bottomUp ? std::uint64_t(h) : std::uint64_t(-std::int64_t(h));
    // Rows are padded to whole 4-byte units: 10 pixels of 4 bits are 40 bits, (40 + 31) / 32 = 2
    // units, so 8 bytes.
    const std::uint64_t stride = ((std::uint64_t(w) * bits + 31) / 32) * 4;
    if (offset > size || stride * rows > size - offset) return false;

    width = w;
    height = int(rows);
    pixels.resize(std::size_t(w) * rows);
    const unsigned mask = (1u << bits) - 1;
    for (std::uint64_t y = 0; y < rows; ++y) {
        const unsigned char* row = data + offset + stride * (bottomUp ? rows - 1 - y : y);
        raster::Pixel* out = pixels.data() + y * std::uint64_t(w);
        for (std::int32_t x = 0; x < w; ++x) {
            const std::uint64_t bit = std::uint64_t(x) * bits;
            // The leftmost pixel sits in the highest bits. With 4 bits, x = 3 starts at bit 12:
            // byte 1, shifted by 8 - 4 - 4 = 0, its low half.
            const unsigned index = (row[bit / 8] >> (8 - bits - bit % 8)) & mask;
            out[x] = palette[index];
        }
    }
    return true;
}

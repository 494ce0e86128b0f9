/*
 * Gives each pixel of an image one of sixteen fixed colours and packs the indices into a 4-bit BMP
 * held in memory. EncodePaletteBmp appends the headers first and then the rows, asking
 * NearestPaletteIndex once for each pixel. The search and the colour table in the headers both
 * read kClassicPalette, so its order fixes what an index means in the file.
 */
#include "palette_bmp.h"

#include <cstdint>

const raster::Pixel kClassicPalette[16] = {
    raster::MakePixel(0, 0, 0),       raster::MakePixel(128, 0, 0),     raster::MakePixel(0, 128, 0),
    raster::MakePixel(128, 128, 0),   raster::MakePixel(0, 0, 128),     raster::MakePixel(128, 0, 128),
    raster::MakePixel(0, 128, 128),   raster::MakePixel(128, 128, 128), raster::MakePixel(192, 192, 192),
    raster::MakePixel(255, 0, 0),     raster::MakePixel(0, 255, 0),     raster::MakePixel(255, 255, 0),
    raster::MakePixel(0, 0, 255),     raster::MakePixel(255, 0, 255),   raster::MakePixel(0, 255, 255),
    raster::MakePixel(255, 255, 255),
};

namespace {

using Bytes = std::vector<unsigned char>;

int Channel(raster::Pixel p, int shift) { return int((p >> shift) & 0xFF); }

// The top byte is left out, so alpha has no say. The largest sum, black to white, is 3 * 65025 =
// 195075.
int SquaredDistance(raster::Pixel a, raster::Pixel b) {
    int sum = 0;
    for (int shift : {16, 8, 0}) {
        const int d = Channel(a, shift) - Channel(b, shift);
        sum += d * d;
    }
    return sum;
}

void PutLE(Bytes& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back((unsigned char)(value >> (8 * i)));
}

// Rounds the row's bits up to whole 32-bit words: 521 pixels take 2084 bits, so 66 words or 264
// bytes.
std::size_t RowBytes(int width) { return (std::size_t(width) * 4 + 31) / 32 * 4; }

void PutHeaders(Bytes& out, const PixelImage& image) {
    const std::uint32_t tableEnd = 14 + 40 + 16 * 4;
    const auto pixelBytes = std::uint32_t(RowBytes(image.width) * std::size_t(image.height));
    out.push_back('B');
    out.push_back('M');
    PutLE(out, tableEnd + pixelBytes, 4);
    PutLE(out, 0, 4);  // reserved
    PutLE(out, tableEnd, 4);
    PutLE(out, 40, 4);
    PutLE(out, std::uint32_t(image.width), 4);
    // A positive height means the bottom row comes first, which is the order EncodePaletteBmp
    // writes.
    PutLE(out, std::uint32_t(image.height), 4);
    PutLE(out, 1, 2);  // planes
    PutLE(out, 4, 2);  // bits per pixel
    PutLE(out, 0, 4);  // no compression
    PutLE(out, pixelBytes, 4);
    PutLE(out, 2835, 4);  // 72 dots per inch, as metres
    PutLE(out, 2835, 4);
    PutLE(out, 16, 4);  // colours used
    PutLE(out, 0, 4);   // all important
    // Each colour as B, G, R, 0.
    for (raster::Pixel colour : kClassicPalette) PutLE(out, colour & 0xFFFFFFu, 4);
}

}  // namespace

int NearestPaletteIndex(raster::Pixel pixel) {
    int best = 0;
    for (int i = 1; i < 16; ++i)
        if (SquaredDistance(pixel, kClassicPalette[i]) < SquaredDistance(pixel, kClassicPalette[best]))
            best = i;
    return best;
}

std::vector<unsigned char> EncodePaletteBmp(const PixelImage& image) {
    Bytes out;
    PutHeaders(out, image);
    const std::size_t rowBytes = RowBytes(image.width);
    for (int y = image.height - 1; y >= 0; --y) {
        // Starts at zero because each byte gets its two indices by OR. The left pixel takes the
        // high half, so 9 then 3 gives 0x93.
        Bytes row(rowBytes, 0);
        for (int x = 0; x < image.width; ++x) {
            const int index = NearestPaletteIndex(image.At(x, y));
            row[std::size_t(x) / 2] |= (unsigned char)(x % 2 == 0 ? index << 4 : index);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

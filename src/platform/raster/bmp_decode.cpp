/*
 * Turns the bytes of a BMP file into pixels, or locates its rows in place. ReadBmpHeader takes the
 * raw fields, ReadLayout checks them against the data size and builds the colour table and stride,
 * and DecodeBmp and ReadIndexedBmp both start from the resulting Layout. The pixel loops do no
 * bounds checks of their own, so whatever they rely on has to be checked in ReadLayout first.
 */
#include "platform/raster/bmp_decode.h"

#include <algorithm>

namespace {

std::uint32_t U32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t U16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

constexpr std::uint32_t kRgb = 0;        // uncompressed
constexpr std::uint32_t kBitFields = 3;  // uncompressed, channels given by masks
constexpr std::int64_t kMaxSide = 1 << 20;

// Returns false so that a caller can refuse in one statement; `error` may be null, as it is from
// ReadIndexedBmp.
bool Refuse(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

// A channel given by a bit mask, scaled to 8 bits.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;

    // A zero mask returns early because the loop would find no set bit to stop at; max stays 0 and
    // Of gives 0. For 0x7C00 shift becomes 10 and max 31.
    explicit Channel(std::uint32_t m) : mask(m) {
        if (mask == 0) return;
        while (!((mask >> shift) & 1)) ++shift;
        max = mask >> shift;
    }
    int Of(std::uint32_t value) const {
        if (max == 0) return 0;
        // Adding max / 2 rounds to the nearest value: with max 31, a field of 16 gives (4080 + 15)
        // / 31 = 132.
        return int((((value & mask) >> shift) * 255 + max / 2) / max);
    }
};

struct Masks {
    std::uint32_t red, green, blue;
};

// The masks follow a 40-byte header, or are its extension in the longer ones:
// at the same place either way.
Masks MasksOf(const unsigned char* data, const BmpHeader& h) {
    if (h.compression == kBitFields) return {U32(data + 54), U32(data + 58), U32(data + 62)};
    if (h.bits == 16) return {0x7C00, 0x03E0, 0x001F};
    return {0xFF0000, 0xFF00, 0xFF};
}

}  // namespace

bool ReadBmpHeader(const unsigned char* data, std::size_t size, BmpHeader& h) {
    if (size < 26 || data[0] != 'B' || data[1] != 'M') return false;
    h.pixelOffset = U32(data + 10);
    h.headerSize = U32(data + 14);
    if (h.headerSize == 12) {  // the old core header: 16-bit sizes, no compression
        h.width = U16(data + 18);
        h.height = U16(data + 20);
        h.bits = U16(data + 24);
        h.compression = kRgb;
        return true;
    }
    if (h.headerSize < 40) return false;
    h.width = std::int32_t(U32(data + 18));
    const std::int64_t rows = std::int32_t(U32(data + 22));
    h.bottomUp = rows > 0;
    // A negative height marks rows stored top-down. In 64 bits even the lowest 32-bit value can be
    // negated.
    h.height = rows < 0 ? -rows : rows;
    // With less data bits stays 0, but ReadLayout refuses such a file anyway, since 14 +
    // headerSize is at least 54 here.
    if (size >= 54) {
        h.bits = U16(data + 28);
        h.compression = U32(data + 30);
    }
    return true;
}

namespace {

// Where an uncompressed file's rows and colours are, once every size in it
// has been checked against the data.
struct Layout {
    BmpHeader h;
    bool palette = false;
    raster::Pixel table[256] = {};
    std::uint64_t stride = 0;  // bytes a row
};

bool ReadLayout(const unsigned char* data, std::size_t size, Layout& l, std::string* error) {
    BmpHeader& h = l.h;
    if (!ReadBmpHeader(data, size, h)) return Refuse(error, "not a BMP file");
    if (14 + h.headerSize > size) return Refuse(error, "a BMP file cut short");
    l.palette = h.bits == 1 || h.bits == 4 || h.bits == 8;
    if (!l.palette && h.bits != 16 && h.bits != 24 && h.bits != 32)
        return Refuse(error, "a BMP file with an unknown number of bits per pixel");
    if (h.compression != kRgb && !(h.compression == kBitFields && (h.bits == 16 || h.bits == 32)))
        return Refuse(error, "a compressed BMP file; save it uncompressed or as PNG");
    if (h.width <= 0 || h.height <= 0 || h.width > kMaxSide || h.height > kMaxSide)
        return Refuse(error, "a BMP file with an impossible size");
    const std::uint64_t tableAt = 14 + h.headerSize;
    const std::uint64_t entry = h.headerSize == 12 ? 3 : 4;
    std::uint32_t colours = 0;
    if (l.palette) {
        colours = h.headerSize >= 40 ? U32(data + 46) : 0;
        // A count of 0 stands for the full table, and a count beyond what the bits can index is
        // cut, which keeps the loop below within table's 256 entries.
        if (colours == 0 || colours > (1u << h.bits)) colours = 1u << h.bits;
    }
    // Three 4-byte masks from offset 54 end at 66; MasksOf reads them without a check.
    const std::uint64_t masksEnd = h.compression == kBitFields ? 66 : 0;
    if (tableAt + entry * colours > size || masksEnd > size || tableAt > size)
        return Refuse(error, "a BMP file cut short");
    // An index beyond the file's colours is black, as opaque as every other pixel.
    std::fill(l.table, l.table + 256, raster::MakePixel(0, 0, 0));
    for (std::uint32_t i = 0; i < colours; ++i) {
        const unsigned char* c = data + tableAt + entry * i;
        l.table[i] = raster::MakePixel(c[2], c[1], c[0]);
    }
    // Rows are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
    // words, so 12 bytes.
    l.stride = ((std::uint64_t(h.width) * h.bits + 31) / 32) * 4;
    // The offset is tested first so that the subtraction cannot wrap; kMaxSide keeps the product
    // well within 64 bits.
    if (h.pixelOffset > size || l.stride * std::uint64_t(h.height) > size - h.pixelOffset)
        return Refuse(error, "a BMP file cut short");
    return true;
}

}  // namespace

bool DecodeBmp(const unsigned char* data, std::size_t size, int& width, int& height,
               std::vector<raster::Pixel>& pixels, std::string* error) {
    Layout l;
    if (!ReadLayout(data, size, l, error)) return false;
    const BmpHeader& h = l.h;
    const bool palette = l.palette;
    const raster::Pixel* table = l.table;
    const std::uint64_t stride = l.stride;
    const auto rows = std::uint64_t(h.height);
    const Masks m = MasksOf(data, h);
    const Channel red(m.red), green(m.green), blue(m.blue);
    // The outputs are first written here, so a refused file leaves them as they were.
    width = int(h.width);
    height = int(h.height);
    pixels.resize(std::size_t(h.width) * rows);
    const unsigned indexMask = palette ? (1u << h.bits) - 1 : 0;
    for (std::uint64_t y = 0; y < rows; ++y) {
        const unsigned char* row = data + h.pixelOffset + stride * (h.bottomUp ? rows - 1 - y : y);
        raster::Pixel* out = pixels.data() + y * std::uint64_t(h.width);
        for (std::int64_t x = 0; x < h.width; ++x) {
            if (palette) {
                const std::uint64_t bit = std::uint64_t(x) * h.bits;
                // The leftmost pixel sits in the highest bits: at 4 bits a pixel, x = 0 shifts by
                // 4 and x = 1 by 0.
                out[x] = table[(row[bit / 8] >> (8 - h.bits - bit % 8)) & indexMask];
            } else if (h.bits == 24) {
                const unsigned char* p = row + 3 * x;
                out[x] = raster::MakePixel(p[2], p[1], p[0]);
            } else {
                const std::uint32_t v = h.bits == 16 ? U16(row + 2 * x) : U32(row + 4 * x);
                out[x] = raster::MakePixel(red.Of(v), green.Of(v), blue.Of(v));
            }
        }
    }
    return true;
}

bool ReadIndexedBmp(const unsigned char* data, std::size_t size, raster::IndexedPixels& pixels) {
    Layout l;
    if (!ReadLayout(data, size, l, nullptr) || l.h.bits != 4) return false;
    const BmpHeader& h = l.h;
    const auto stride = std::ptrdiff_t(l.stride);
    // `rows` points at the top row of the picture, which a bottom-up file stores last, and the
    // negative stride then walks down it. With 3 rows of 8 bytes it starts 16 bytes past
    // pixelOffset and steps by -8.
    pixels.rows = data + h.pixelOffset + (h.bottomUp ? stride * std::ptrdiff_t(h.height - 1) : 0);
    pixels.stride = h.bottomUp ? -stride : stride;
    pixels.width = int(h.width);
    pixels.height = int(h.height);
    std::copy_n(l.table, 16, pixels.palette);
    return true;
}

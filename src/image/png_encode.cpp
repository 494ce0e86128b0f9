#include "image/png_encode.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

#include <libdeflate.h>
#include <zlib.h>

namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::size_t kChunkLimit = 1 << 16;  // IDAT chunks of at most this size
constexpr std::size_t kMaxPalette = 256;
constexpr int kLibdeflateLevel = 1;  // its fastest, still smaller than zlib's fastest here

void PutU32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back((unsigned char)(value >> shift));
}

void PutChunk(Bytes& out, const char* type, const unsigned char* data, std::size_t size) {
    PutU32(out, std::uint32_t(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    const auto crc = libdeflate_crc32(0, out.data() + start, size + 4);
    PutU32(out, std::uint32_t(crc));
}

// The picture as palette indices, when it has at most 256 colours: a third
// of the bytes to compress, and most plots qualify.
class Palette {
public:
    bool Build(const PixelImage& image) {
        m_indices.resize(image.pixels.size());
        raster::Pixel last = 0;
        unsigned char lastIndex = 0;
        bool haveLast = false;
        for (std::size_t i = 0; i < image.pixels.size(); ++i) {
            const raster::Pixel p = image.pixels[i];
            if (!haveLast || p != last) {
                if (!Find(p, lastIndex)) return false;
                last = p;
                haveLast = true;
            }
            m_indices[i] = lastIndex;
        }
        return true;
    }

    const Bytes& Indices() const { return m_indices; }
    std::size_t Size() const { return m_colours.size(); }

    Bytes Entries() const {
        Bytes rgb;
        for (raster::Pixel p : m_colours)
            rgb.insert(rgb.end(), {(unsigned char)(p >> 16), (unsigned char)(p >> 8), (unsigned char)p});
        return rgb;
    }

private:
    static constexpr std::size_t kSlots = 1024;  // open addressing, never more than a quarter full

    // The colour's index, added if new; false once there are too many.
    bool Find(raster::Pixel p, unsigned char& index) {
        std::size_t slot = (p * 2654435761u) % kSlots;
        while (m_used[slot]) {
            if (m_keys[slot] == p) {
                index = m_values[slot];
                return true;
            }
            slot = (slot + 1) % kSlots;
        }
        if (m_colours.size() == kMaxPalette) return false;
        m_used[slot] = true;
        m_keys[slot] = p;
        m_values[slot] = index = (unsigned char)m_colours.size();
        m_colours.push_back(p);
        return true;
    }

    bool m_used[kSlots] = {};
    raster::Pixel m_keys[kSlots] = {};
    unsigned char m_values[kSlots] = {};
    std::vector<raster::Pixel> m_colours;
    Bytes m_indices;
};

// Bits per pixel of the scan lines: 4 for at most 16 colours, 8 for a larger
// palette, 24 for RGB.
int BitsPerPixel(bool indexed, std::size_t colours) { return !indexed ? 24 : colours <= 16 ? 4 : 8; }

void PutHeader(Bytes& out, const PixelImage& image, bool indexed, int bits) {
    static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.insert(out.end(), kSignature, kSignature + sizeof kSignature);
    Bytes header;
    PutU32(header, std::uint32_t(image.width));
    PutU32(header, std::uint32_t(image.height));
    // 8 bits, palette or RGB, deflate, adaptive filtering, no interlace.
    header.insert(header.end(), {(unsigned char)(bits == 4 ? 4 : 8), (unsigned char)(indexed ? 3 : 2), 0, 0, 0});
    PutChunk(out, "IHDR", header.data(), header.size());
}

// The filtered scan lines, compressed whole into one zlib stream.
Bytes Compressed(const Bytes& lines, bool indexed, PngCompressor compressor) {
    if (compressor == PngCompressor::Libdeflate) {
        struct Free {
            void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
        };
        const std::unique_ptr<libdeflate_compressor, Free> c(libdeflate_alloc_compressor(kLibdeflateLevel));
        if (!c) throw std::bad_alloc();
        Bytes out(libdeflate_zlib_compress_bound(c.get(), lines.size()));
        out.resize(libdeflate_zlib_compress(c.get(), lines.data(), lines.size(), out.data(), out.size()));
        if (out.empty()) throw std::bad_alloc();
        return out;
    }
    // zlib's fastest level; palette indices compress best as plain runs.
    z_stream stream{};
    if (deflateInit2(&stream, 1, Z_DEFLATED, 15, 9, indexed ? Z_RLE : Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    Bytes out(deflateBound(&stream, uLong(lines.size())));
    stream.next_in = const_cast<unsigned char*>(lines.data());
    stream.avail_in = uInt(lines.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(out.size() - stream.avail_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) throw std::bad_alloc();
    return out;
}

// Palette rows go unfiltered; RGB rows with "Sub", each byte less the one to
// its left, which turns the plot's long runs into zeros.
void IndexedRow(const Palette& palette, const PixelImage& image, int y, int bits, Bytes& row) {
    row[0] = 0;
    const auto start = palette.Indices().begin() + std::ptrdiff_t(y) * image.width;
    if (bits == 8) {
        std::copy(start, start + image.width, row.begin() + 1);
        return;
    }
    // Two pixels to a byte, the left one in the high half.
    for (int x = 0; x < image.width; x += 2) {
        const unsigned high = start[x];
        const unsigned low = x + 1 < image.width ? start[x + 1] : 0;
        row[1 + std::size_t(x / 2)] = (unsigned char)(high << 4 | low);
    }
}

void RgbRow(const PixelImage& image, int y, Bytes& row) {
    row[0] = 1;
    const raster::Pixel* pixels = &image.pixels[std::size_t(y) * std::size_t(image.width)];
    raster::Pixel left = 0;
    for (int x = 0; x < image.width; ++x) {
        unsigned char* rgb = &row[1 + 3 * std::size_t(x)];
        for (int c = 0; c < 3; ++c)
            rgb[c] = (unsigned char)((pixels[x] >> (16 - 8 * c)) - (left >> (16 - 8 * c)));
        left = pixels[x];
    }
}

}  // namespace

std::vector<unsigned char> EncodePng(const PixelImage& image, PngCompressor compressor) {
    auto palette = std::make_unique<Palette>();
    const bool indexed = palette->Build(image);
    const int bits = BitsPerPixel(indexed, palette->Size());
    Bytes out;
    PutHeader(out, image, indexed, bits);
    if (indexed) {
        const Bytes entries = palette->Entries();
        PutChunk(out, "PLTE", entries.data(), entries.size());
    }
    const std::size_t rowBytes = 1 + (std::size_t(image.width) * std::size_t(bits) + 7) / 8;
    Bytes lines(rowBytes * std::size_t(image.height));
    Bytes row(rowBytes);
    for (int y = 0; y < image.height; ++y) {
        if (indexed)
            IndexedRow(*palette, image, y, bits, row);
        else
            RgbRow(image, y, row);
        std::copy(row.begin(), row.end(), lines.begin() + std::ptrdiff_t(rowBytes * std::size_t(y)));
    }
    const Bytes stream = Compressed(lines, indexed, compressor);
    for (std::size_t at = 0; at < stream.size(); at += kChunkLimit)
        PutChunk(out, "IDAT", stream.data() + at, std::min(kChunkLimit, stream.size() - at));
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

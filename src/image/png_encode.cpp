#include "image/png_encode.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

#include <libdeflate.h>

#include "image/png_deflate.h"
#include "image/png_work.h"
#include "platform/raster/prefault.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::size_t kChunkLimit = 1 << 16;  // IDAT chunks of at most this size
constexpr std::size_t kMaxPalette = 256;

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

// Colours numbered in the order they first appear, up to a limit.
class Palette {
public:
    explicit Palette(std::size_t most) : m_most(most) {}
    void Widen(std::size_t most) { m_most = most; }

    // The index of `p`, added if new; false once there would be too many.
    // A colour met before is found in its own slot, without a branch the
    // processor could guess wrong.
    bool Find(raster::Pixel p, unsigned& index) {
        const std::uint64_t slot = m_slots[SlotOf(p)];
        if ((slot >> 8) != (kTaken | p)) return Probe(p, index);
        index = unsigned(slot & 0xFF);
        return true;
    }

    std::size_t Size() const { return m_colours.size(); }

    Bytes Entries() const {
        Bytes rgb;
        for (raster::Pixel p : m_colours)
            rgb.insert(rgb.end(), {(unsigned char)(p >> 16), (unsigned char)(p >> 8), (unsigned char)p});
        return rgb;
    }

private:
    // Open addressing, never more than a quarter full; a slot holds the
    // colour above a taken bit, its index in the lowest byte.
    static constexpr int kSlotBits = 10;
    static constexpr std::size_t kSlots = std::size_t(1) << kSlotBits;
    static constexpr std::uint64_t kTaken = std::uint64_t(1) << 32;

    // The top bits of a multiplicative hash: every bit of the colour counts.
    static std::size_t SlotOf(raster::Pixel p) { return std::uint32_t(p * 2654435761u) >> (32 - kSlotBits); }

    bool Probe(raster::Pixel p, unsigned& index) {
        std::size_t slot = SlotOf(p);
        for (; m_slots[slot] != 0; slot = (slot + 1) % kSlots)
            if ((m_slots[slot] >> 8) == (kTaken | p)) {
                index = unsigned(m_slots[slot] & 0xFF);
                return true;
            }
        if (m_colours.size() == m_most) return false;
        index = unsigned(m_colours.size());
        m_slots[slot] = (kTaken | p) << 8 | index;
        m_colours.push_back(p);
        return true;
    }

    std::size_t m_most;
    std::uint64_t m_slots[kSlots] = {};
    std::vector<raster::Pixel> m_colours;
};

// Scan lines: a filter byte, then the row's bytes.
std::size_t RowBytes(int width, int bits) { return 1 + (std::size_t(width) * std::size_t(bits) + 7) / 8; }

// Scan lines, every byte of which is written: their pages mapped at once.
std::unique_ptr<PngBuffer> LinesBuffer(PngWork& work, const PixelView& image, int bits) {
    auto lines = std::make_unique<PngBuffer>(work, RowBytes(image.width, bits) * std::size_t(image.height));
    raster::PrefaultForWriting(lines->bytes, lines->size);
    return lines;
}

// Pairs of pixels with the byte they make at 4 bits: one look-up per byte
// instead of two (a plan with a plot on it has a few hundred pairs at most).
class PairBytes {
public:
    // The byte of the two pixels at `p`, if the pair was met before.
    bool Find(const raster::Pixel* p, unsigned char& byte) const {
        const Slot& slot = m_slots[SlotOf(Key(p))];
        if (!slot.taken || slot.key != Key(p)) return false;
        byte = slot.byte;
        return true;
    }
    void Add(const raster::Pixel* p, unsigned char byte) { m_slots[SlotOf(Key(p))] = {Key(p), byte, true}; }

private:
    static constexpr int kSlotBits = 10;
    struct Slot {
        std::uint64_t key;
        unsigned char byte;
        bool taken;
    };
    static std::uint64_t Key(const raster::Pixel* p) { return std::uint64_t(p[0]) << 32 | p[1]; }
    static std::size_t SlotOf(std::uint64_t key) { return std::size_t((key * 0x9E3779B97F4A7C15u) >> (64 - kSlotBits)); }

    Slot m_slots[std::size_t(1) << kSlotBits] = {};
};

// One row as indices of `bits` (4 or 8) bits, unfiltered: two pixels to a
// byte at 4 bits, the left one in the high half. False once the palette is full.
bool IndexedRow(const raster::Pixel* pixels, int width, int bits, Palette& palette, PairBytes& pairs,
                unsigned char* row) {
    *row++ = 0;
    unsigned high = 0, low = 0;
    if (bits == 8) {
        for (int x = 0; x < width; ++x) {
            if (!palette.Find(pixels[x], high)) return false;
            row[x] = (unsigned char)high;
        }
        return true;
    }
    int x = 0;
    for (; x + 1 < width; x += 2, ++row) {
        if (pairs.Find(pixels + x, *row)) continue;
        if (!palette.Find(pixels[x], high) || !palette.Find(pixels[x + 1], low)) return false;
        *row = (unsigned char)(high << 4 | low);
        pairs.Add(pixels + x, *row);
    }
    if (x < width) {
        if (!palette.Find(pixels[x], high)) return false;
        *row = (unsigned char)(high << 4);
    }
    return true;
}

// The scan lines as palette indices of `bits` bits; false if the picture has
// more colours than they can number.
bool IndexedLines(const PixelView& image, int bits, Palette& palette, unsigned char* lines) {
    const std::size_t rowBytes = RowBytes(image.width, bits);
    const auto pairs = std::make_unique<PairBytes>();
    for (int y = 0; y < image.height; ++y)
        if (!IndexedRow(image.pixels + std::size_t(y) * std::size_t(image.width), image.width, bits, palette, *pairs,
                        lines + rowBytes * std::size_t(y)))
            return false;
    return true;
}

// RGB rows with "Sub", each byte less the one to its left, which turns the
// plot's long runs into zeros.
void RgbLines(const PixelView& image, unsigned char* lines) {
    const std::size_t width = std::size_t(image.width);
    unsigned char* out = lines;
    for (int y = 0; y < image.height; ++y) {
        *out++ = 1;
        const raster::Pixel* pixels = image.pixels + std::size_t(y) * width;
        raster::Pixel left = 0;
        for (std::size_t x = 0; x < width; ++x, out += 3) {
            const raster::Pixel p = pixels[x];
            out[0] = (unsigned char)((p >> 16) - (left >> 16));
            out[1] = (unsigned char)((p >> 8) - (left >> 8));
            out[2] = (unsigned char)(p - left);
            left = p;
        }
    }
}

void PutHeader(Bytes& out, const PixelView& image, bool indexed, int bits) {
    static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.insert(out.end(), kSignature, kSignature + sizeof kSignature);
    Bytes header;
    PutU32(header, std::uint32_t(image.width));
    PutU32(header, std::uint32_t(image.height));
    // 8 bits, palette or RGB, deflate, adaptive filtering, no interlace.
    header.insert(header.end(), {(unsigned char)(bits == 4 ? 4 : 8), (unsigned char)(indexed ? 3 : 2), 0, 0, 0});
    PutChunk(out, "IHDR", header.data(), header.size());
}

}  // namespace

std::vector<unsigned char> EncodePng(const PixelView& image, PngCompressor compressor, SpareBytes lent) {
    PngWork work(lent);
    // At most 16 colours: 4 bits; found more, again at 8 bits (the colours
    // found keep their numbers); more than 256: RGB.
    auto palette = std::make_unique<Palette>(16);
    int bits = 4;
    auto lines = LinesBuffer(work, image, bits);
    bool indexed = IndexedLines(image, bits, *palette, lines->bytes);
    if (!indexed) {
        palette->Widen(kMaxPalette);
        bits = 8;
        lines = LinesBuffer(work, image, bits);
        indexed = IndexedLines(image, bits, *palette, lines->bytes);
    }
    if (!indexed) {
        bits = 24;
        lines = LinesBuffer(work, image, bits);
        RgbLines(image, lines->bytes);
    }
    std::unique_ptr<PngBuffer> stream;
    const std::size_t streamSize = DeflateLines(work, *lines, indexed, compressor, stream);
    lines.reset();
    Bytes out;
    out.reserve(streamSize + streamSize / kChunkLimit * 12 + 3 * kMaxPalette + 128);
    PutHeader(out, image, indexed, bits);
    if (indexed) {
        const Bytes entries = palette->Entries();
        PutChunk(out, "PLTE", entries.data(), entries.size());
    }
    for (std::size_t at = 0; at < streamSize; at += kChunkLimit)
        PutChunk(out, "IDAT", stream->bytes + at, std::min(kChunkLimit, streamSize - at));
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

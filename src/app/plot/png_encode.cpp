/*
 * Encodes an image as a PNG in memory: signature and header, then the filtered rows as one zlib
 * stream cut into IDAT chunks, then the end chunk. One row buffer is refilled for each line and
 * one deflate stream runs through them all. Rows must therefore go in from top to bottom, and the
 * last must be marked as such, or the stream is never finished.
 */
#include "app/plot/png_encode.h"

#include <cstdint>
#include <new>
#include <string>

#include <zlib.h>

namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::size_t kChunkLimit = 1 << 20;  // IDAT chunks of at most this size

// Most significant byte first, as PNG stores integers: 800 is 0x320 and goes out as 00 00 03 20.
void PutU32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back((unsigned char)(value >> shift));
}

void PutChunk(Bytes& out, const char* type, const unsigned char* data, std::size_t size) {
    PutU32(out, std::uint32_t(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    // The checksum covers the type and the data but not the length, hence the start taken after
    // the length and the 4 added to the size.
    const auto crc = crc32(0, out.data() + start, uInt(size + 4));
    PutU32(out, std::uint32_t(crc));
}

void PutHeader(Bytes& out, const PixelImage& image) {
    static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.insert(out.end(), kSignature, kSignature + sizeof kSignature);
    Bytes header;
    PutU32(header, std::uint32_t(image.width));
    PutU32(header, std::uint32_t(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter set, no interlace
    PutChunk(out, "IHDR", header.data(), header.size());
}

// One scan line with its filter byte: "Sub", each byte less the one to its
// left, which makes the long runs of the plot compress well and fast.
void FilterRow(const PixelImage& image, int y, Bytes& row) {
    row[0] = 1;
    unsigned char left[3] = {0, 0, 0};
    const raster::Pixel* pixels = &image.pixels[std::size_t(y) * std::size_t(image.width)];
    for (int x = 0; x < image.width; ++x) {
        const unsigned char rgb[3] = {(unsigned char)(pixels[x] >> 16), (unsigned char)(pixels[x] >> 8),
                                      (unsigned char)pixels[x]};
        for (int c = 0; c < 3; ++c) {
            // The difference wraps modulo 256: 10 after a left neighbour of 12 is stored as 254,
            // and a decoder adding 12 back gets 10.
            row[1 + 3 * std::size_t(x) + std::size_t(c)] = (unsigned char)(rgb[c] - left[c]);
            left[c] = rgb[c];
        }
    }
}

// The compressed stream, cut into IDAT chunks as it fills.
class IdatWriter {
public:
    explicit IdatWriter(Bytes& out) : m_out(out), m_buffer(kChunkLimit) {}

    // Deflates `row`, finishing the stream when `last`.
    void Add(z_stream& stream, Bytes& row, bool last) {
        stream.next_in = row.data();
        stream.avail_in = uInt(row.size());
        int status = Z_OK;
        do {
            // Output continues where the row before left off. A chunk is cut only when the buffer
            // is full or the stream ends, so a row may add nothing to the file yet.
            stream.next_out = m_buffer.data() + m_used;
            stream.avail_out = uInt(kChunkLimit - m_used);
            status = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            m_used = kChunkLimit - stream.avail_out;
            if (m_used == kChunkLimit || (last && status == Z_STREAM_END)) {
                PutChunk(m_out, "IDAT", m_buffer.data(), m_used);
                m_used = 0;
            }
        } while (stream.avail_in > 0 || (last && status != Z_STREAM_END));
    }

private:
    Bytes& m_out;
    Bytes m_buffer;
    std::size_t m_used = 0;
};

class Deflater {
public:
    Deflater() {
        // Level 1 is zlib's fastest; 15 gives a 32 KB window with the zlib wrapper that PNG
        // requires.
        if (deflateInit2(&m_stream, 1, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY) != Z_OK) throw std::bad_alloc();
    }
    ~Deflater() { deflateEnd(&m_stream); }
    // A copy would share zlib's internal state, and both destructors would try to end it.
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    z_stream& Stream() { return m_stream; }

private:
    z_stream m_stream{};
};

}  // namespace

std::vector<unsigned char> EncodePng(const PixelImage& image) {
    Bytes out;
    PutHeader(out, image);
    Deflater deflater;
    IdatWriter idat(out);
    Bytes row(1 + 3 * std::size_t(image.width));
    for (int y = 0; y < image.height; ++y) {
        FilterRow(image, y, row);
        idat.Add(deflater.Stream(), row, y + 1 == image.height);
    }
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

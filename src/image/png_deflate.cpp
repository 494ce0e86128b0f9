#include "image/png_deflate.h"

#include <new>

#include <isa-l/igzip_lib.h>
#include <libdeflate.h>
#include <zlib.h>

namespace {

// ISA-L's level 1 in one call, with its smaller buffer of symbols (as fast
// here, and fewer pages): a plan's lines in about a third of libdeflate's
// time, for a stream some 7-16 % longer.
std::size_t ByIsal(PngWork& work, const PngBuffer& lines, std::unique_ptr<PngBuffer>& out) {
    std::unique_ptr<unsigned char[]> streamOwned, levelOwned;
    auto* const stream = new (work.Take(sizeof(isal_zstream), streamOwned)) isal_zstream;
    isal_deflate_stateless_init(stream);
    stream->level = 1;
    stream->level_buf_size = ISAL_DEF_LVL1_SMALL;
    stream->level_buf = work.Take(stream->level_buf_size, levelOwned);
    stream->gzip_flag = IGZIP_ZLIB;
    // Room for the lines kept as they are, in stored blocks, and more.
    out = std::make_unique<PngBuffer>(work, lines.size + lines.size / 8 + 1024);
    stream->next_in = lines.bytes;
    stream->avail_in = std::uint32_t(lines.size);
    stream->next_out = out->bytes;
    stream->avail_out = std::uint32_t(out->size);
    stream->end_of_stream = 1;
    stream->flush = NO_FLUSH;
    if (isal_deflate_stateless(stream) != COMP_OK || stream->avail_in != 0) throw std::bad_alloc();
    return stream->total_out;
}

// libdeflate at its fastest level.
std::size_t ByLibdeflate(PngWork& work, const PngBuffer& lines, std::unique_ptr<PngBuffer>& out) {
    struct Free {
        void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
    };
    const std::unique_ptr<libdeflate_compressor, Free> c(libdeflate_alloc_compressor(1));
    if (!c) throw std::bad_alloc();
    out = std::make_unique<PngBuffer>(work, libdeflate_zlib_compress_bound(c.get(), lines.size));
    const std::size_t size = libdeflate_zlib_compress(c.get(), lines.bytes, lines.size, out->bytes, out->size);
    if (size == 0) throw std::bad_alloc();
    return size;
}

// zlib's fastest level; palette indices compress best as plain runs.
std::size_t ByZlib(PngWork& work, const PngBuffer& lines, bool indexed, std::unique_ptr<PngBuffer>& out) {
    z_stream stream{};
    if (deflateInit2(&stream, 1, Z_DEFLATED, 15, 9, indexed ? Z_RLE : Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    out = std::make_unique<PngBuffer>(work, deflateBound(&stream, uLong(lines.size)));
    stream.next_in = lines.bytes;
    stream.avail_in = uInt(lines.size);
    stream.next_out = out->bytes;
    stream.avail_out = uInt(out->size);
    const int status = deflate(&stream, Z_FINISH);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) throw std::bad_alloc();
    return out->size - stream.avail_out;
}

}  // namespace

std::size_t DeflateLines(PngWork& work, const PngBuffer& lines, bool indexed, PngCompressor compressor,
                         std::unique_ptr<PngBuffer>& out) {
    // ISA-L counts its bytes in 32 bits: lines past that (a picture of some
    // billion pixels) go to libdeflate.
    if (compressor == PngCompressor::Isal && lines.size > (std::size_t(1) << 31)) compressor = PngCompressor::Libdeflate;
    switch (compressor) {
        case PngCompressor::Isal: return ByIsal(work, lines, out);
        case PngCompressor::Libdeflate: return ByLibdeflate(work, lines, out);
        case PngCompressor::Zlib: break;
    }
    return ByZlib(work, lines, indexed, out);
}

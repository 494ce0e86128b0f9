// The deflating of a PNG's scan lines into its one zlib stream, by each of
// the compressors bench/png_bench measures side by side.
#pragma once

#include <cstddef>
#include <memory>

#include "image/png_encode.h"
#include "image/png_work.h"

// The filtered scan lines (palette indices when `indexed`) compressed whole
// into `out`, in the memory of `work`: the stream's size in bytes.
std::size_t DeflateLines(PngWork& work, const PngBuffer& lines, bool indexed, PngCompressor compressor,
                         std::unique_ptr<PngBuffer>& out);

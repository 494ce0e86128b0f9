// Large buffers made ready for writing in one step: the kernel gives a fresh
// process its pages one fault at a time (some microseconds each), which for a
// full plan image costs more than drawing it.
#pragma once

#include <cstddef>

namespace raster {

// Asks for the whole pages within [begin, begin + bytes) to be mapped for
// writing now. Only a hint: where the system cannot, the pages come on first
// touch as they would anyway.
void PrefaultForWriting(void* begin, std::size_t bytes);

}  // namespace raster

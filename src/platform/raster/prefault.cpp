#include "platform/raster/prefault.h"

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace raster {

void PrefaultForWriting(void* begin, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    // Below a few pages the faults cost less than the call.
    constexpr std::size_t kFewPages = 16;
    static const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto start = (std::uintptr_t(begin) + page - 1) & ~(page - 1);
    const auto end = (std::uintptr_t(begin) + bytes) & ~(page - 1);
    if (end <= start || end - start < kFewPages * page) return;
    madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);  // a hint: a refusal changes nothing
#else
    (void)begin;
    (void)bytes;
#endif
}

}  // namespace raster

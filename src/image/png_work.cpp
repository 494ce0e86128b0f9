#include "image/png_work.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>

#include <libdeflate.h>

namespace {

constexpr std::size_t kAlign = 64;

// The work lending its bytes on this thread, if any (innermost first).
thread_local PngWork* t_work = nullptr;

void* CompressorMemory(std::size_t size) {
    if (t_work)
        if (void* p = t_work->TakeLent(size)) return p;
    return std::malloc(size);
}

void FreeCompressorMemory(void* p) {
    if (!(t_work && t_work->IsLent(p))) std::free(p);
}

}  // namespace

PngWork::PngWork(SpareBytes lent)
    : m_begin(lent.bytes), m_next(lent.bytes), m_end(lent.bytes + lent.size), m_outer(t_work) {
    // Once for the process: the functions fall back on malloc and free, as
    // libdeflate's own do, wherever no bytes are lent.
    static std::once_flag installed;
    std::call_once(installed, [] { libdeflate_set_memory_allocator(CompressorMemory, FreeCompressorMemory); });
    t_work = this;
}

PngWork::~PngWork() { t_work = m_outer; }

void* PngWork::TakeLent(std::size_t size) {
    if (m_next == nullptr) return nullptr;
    const auto at = (reinterpret_cast<std::uintptr_t>(m_next) + kAlign - 1) & ~std::uintptr_t(kAlign - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(m_end);
    if (at > end || size > end - at) return nullptr;
    m_next = reinterpret_cast<unsigned char*>(at + size);
    return reinterpret_cast<void*>(at);
}

bool PngWork::IsLent(const void* p) const {
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    return m_begin != nullptr && at >= reinterpret_cast<std::uintptr_t>(m_begin) &&
           at < reinterpret_cast<std::uintptr_t>(m_end);
}

unsigned char* PngWork::Take(std::size_t size, std::unique_ptr<unsigned char[]>& owned) {
    if (void* p = TakeLent(size)) return static_cast<unsigned char*>(p);
    owned.reset(new unsigned char[size]);
    return owned.get();
}

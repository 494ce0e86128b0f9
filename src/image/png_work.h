// Where the PNG encoder does its work (its scan lines, the compressor's
// tables, the compressed stream): in bytes its caller lends while they last,
// memory the process already has (such as the rest of the large page a
// picture was drawn on), else on the heap. A fresh page costs the process
// some microseconds (the kernel clears it and accounts for it), and the work
// for a plan's picture takes about a hundred of them.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/raster/pixel_image.h"

class PngWork {
public:
    // While it lives, libdeflate's compressors made on this thread take
    // their memory from `lent` too.
    explicit PngWork(SpareBytes lent);
    ~PngWork();
    PngWork(const PngWork&) = delete;
    PngWork& operator=(const PngWork&) = delete;

    // `size` bytes, uncleared, aligned for any use: lent while they last,
    // else from the heap (held in `owned`, which then frees them).
    unsigned char* Take(std::size_t size, std::unique_ptr<unsigned char[]>& owned);
    // Lent bytes only; null once they would run out.
    void* TakeLent(std::size_t size);
    bool IsLent(const void* p) const;

private:
    unsigned char* m_begin;
    unsigned char* m_next;
    unsigned char* m_end;
    PngWork* m_outer;
};

// Bytes not cleared first: each is written before it is read, and a page
// never written is never given to the process.
struct PngBuffer {
    PngBuffer(PngWork& work, std::size_t n) : size(n), bytes(work.Take(n, owned)) {}
    std::size_t size;
    std::unique_ptr<unsigned char[]> owned;
    unsigned char* bytes;
};

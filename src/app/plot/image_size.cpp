/*
 * Reads the first 26 bytes of a file and takes the size from fixed places in them, big-endian for
 * PNG and little-endian for BMP.
 */
#include "app/plot/image_size.h"

#include <cstdio>
#include <cstring>

namespace {

// Widened before shifting, because a first byte of 0x80 or more would overflow a 32-bit int.
std::int64_t BigEndian(const unsigned char* p) {
    return (std::int64_t(p[0]) << 24) | (std::int64_t(p[1]) << 16) | (std::int64_t(p[2]) << 8) | p[3];
}

// Starts at the last byte, the highest one: 2C 01 gives 0x012C, 300.
std::int64_t LittleEndian(const unsigned char* p, int bytes) {
    std::int64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

}  // namespace

bool ReadImageSize(const std::string& path, std::int64_t& width, std::int64_t& height) {
    unsigned char h[26] = {};
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    const std::size_t n = std::fread(h, 1, sizeof h, file);
    std::fclose(file);
    if (n >= 24 && std::memcmp(h, "\x89PNG\r\n\x1a\n", 8) == 0 && std::memcmp(h + 12, "IHDR", 4) == 0) {
        width = BigEndian(h + 16);
        height = BigEndian(h + 20);
        return true;
    }
    if (n < 26 || h[0] != 'B' || h[1] != 'M') return false;
    if (LittleEndian(h + 14, 4) == 12) {  // the old core header: 16-bit sizes
        width = LittleEndian(h + 18, 2);
        height = LittleEndian(h + 20, 2);
        return true;
    }
    width = std::int32_t(std::uint32_t(LittleEndian(h + 18, 4)));
    // The 32-bit cast brings back the sign: 4294967196 becomes -100, and the next line makes it
    // 100.
    height = std::int32_t(std::uint32_t(LittleEndian(h + 22, 4)));
    if (height < 0) height = -height;  // rows top-down
    return true;
}

// Copies from indexed pixels: one table lookup per pixel, or on processors
// with SSSE3 sixteen pixels at a time by byte shuffles, one for each byte of
// the palette's colours.
#include "platform/raster/raster_indexed.h"

#include <algorithm>
#include <cstdint>

#include "platform/raster/raster_detail.h"

#if defined(__x86_64__)
#include <immintrin.h>
// glibc's header is C (it spells bool _Bool), which g++ takes and clang++ does not.
#if defined(__GLIBC__) && !defined(__clang__) && __has_include(<sys/platform/x86.h>)
#define QUIVALE_GLIBC_CPU_FEATURES 1
#include <sys/platform/x86.h>
#endif
#endif

namespace raster {

using detail::i64;

namespace {

// The pixel at column c of a row.
inline Pixel At(const unsigned char* row, const Pixel* palette, i64 c) {
    return palette[c & 1 ? row[c >> 1] & 15 : row[c >> 1] >> 4];
}

// Columns [c, c + n) of a row, n even and c even: whole bytes.
void ExpandBytes(Pixel* out, const unsigned char* bytes, i64 n, const Pixel* palette) {
    for (i64 i = 0; i < n / 2; ++i) {
        out[2 * i] = palette[bytes[i] >> 4];
        out[2 * i + 1] = palette[bytes[i] & 15];
    }
}

#if defined(__x86_64__)
struct Planes {
    __m128i blue, green, red, alpha;
};

// Pixels [at, at + 16) of a row, `at` even.
__attribute__((target("ssse3"), always_inline)) inline void Block16(Pixel* out, const unsigned char* bytes, i64 at,
                                                                    const Planes& p) {
    const __m128i low = _mm_set1_epi8(15);
    const __m128i packed = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + at / 2));
    const __m128i left = _mm_and_si128(_mm_srli_epi16(packed, 4), low);
    const __m128i right = _mm_and_si128(packed, low);
    const __m128i index = _mm_unpacklo_epi8(left, right);  // the 16 pixels' indices in order
    const __m128i b = _mm_shuffle_epi8(p.blue, index), g = _mm_shuffle_epi8(p.green, index);
    const __m128i r = _mm_shuffle_epi8(p.red, index), a = _mm_shuffle_epi8(p.alpha, index);
    const __m128i bgLow = _mm_unpacklo_epi8(b, g), bgHigh = _mm_unpackhi_epi8(b, g);
    const __m128i raLow = _mm_unpacklo_epi8(r, a), raHigh = _mm_unpackhi_epi8(r, a);
    auto* to = reinterpret_cast<__m128i*>(out + at);
    _mm_storeu_si128(to, _mm_unpacklo_epi16(bgLow, raLow));
    _mm_storeu_si128(to + 1, _mm_unpackhi_epi16(bgLow, raLow));
    _mm_storeu_si128(to + 2, _mm_unpacklo_epi16(bgHigh, raHigh));
    _mm_storeu_si128(to + 3, _mm_unpackhi_epi16(bgHigh, raHigh));
}

__attribute__((target("ssse3"))) void ExpandBytesSsse3(Pixel* out, const unsigned char* bytes, i64 n,
                                                       const Pixel* palette) {
    if (n < 16) return ExpandBytes(out, bytes, n, palette);
    // The palette as four planes of 16 bytes: blue, green, red and alpha.
    unsigned char plane[4][16];
    for (int i = 0; i < 16; ++i)
        for (int b = 0; b < 4; ++b) plane[b][i] = static_cast<unsigned char>(palette[i] >> (8 * b));
    const Planes p{_mm_loadu_si128(reinterpret_cast<const __m128i*>(plane[0])),
                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(plane[1])),
                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(plane[2])),
                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(plane[3]))};
    i64 done = 0;
    for (; done + 16 <= n; done += 16) Block16(out, bytes, done, p);
    // The rest as one more block ending with the row (n is even): it writes
    // some pixels again, with the same colours.
    if (done < n) Block16(out, bytes, n - 16, p);
}

using Expander = void (*)(Pixel*, const unsigned char*, i64, const Pixel*);
// Asked of what the C library found at its start where it tells (glibc):
// the compiler's own test runs CPUID again at every start, and in a virtual
// machine each CPUID is a trip to the host of some microseconds.
bool HasSsse3() {
#if defined(QUIVALE_GLIBC_CPU_FEATURES)
    return CPU_FEATURE_ACTIVE(SSSE3);
#else
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3");
#endif
}

const Expander kExpand = HasSsse3() ? ExpandBytesSsse3 : ExpandBytes;
#else
constexpr auto kExpand = ExpandBytes;
#endif

}  // namespace

void CopyIndexedBlock(const Target& target, int x, int y, int w, int h, const IndexedPixels& src, int sx, int sy) {
    const detail::Clip clip = detail::ClipOf(target);
    if (detail::Misses(clip, x, y, i64(x) + w - 1, i64(y) + h - 1) ||
        (src.rows == nullptr) | (w <= 0) | (h <= 0) | (src.width <= 0) | (src.height <= 0))
        return;
    // Destination columns and rows that are on the target and come from the source.
    const i64 shiftX = i64(sx) - x;
    const i64 shiftY = i64(sy) - y;
    const i64 left = std::max({i64(x), clip.left, -shiftX});
    const i64 right = std::min({i64(x) + w, clip.right, i64(src.width) - shiftX});
    const i64 top = std::max({i64(y), clip.top, -shiftY});
    const i64 bottom = std::min({i64(y) + h, clip.bottom, i64(src.height) - shiftY});
    if (left >= right || top >= bottom) return;
    for (i64 row = top; row < bottom; ++row) {
        const unsigned char* in = src.rows + (row + shiftY) * src.stride;
        Pixel* out = target.pixels + row * target.stride + left;
        i64 c = left + shiftX;
        const i64 end = right + shiftX;
        if (c & 1) *out++ = At(in, src.palette, c++);  // a right half first
        const i64 whole = (end - c) & ~i64(1);
        kExpand(out, in + c / 2, whole, src.palette);
        if (c + whole < end) out[whole] = At(in, src.palette, c + whole);  // a left half last
    }
}

}  // namespace raster

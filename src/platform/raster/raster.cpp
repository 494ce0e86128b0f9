// Targets, solid fills and block copies.
#include "platform/raster/raster.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/raster/raster_detail.h"

namespace raster {

using detail::i64;

Target MakeTarget(Pixel* pixels, int width, int height, int stride) {
    if (pixels == nullptr || width <= 0 || height <= 0 || stride < width) return {pixels, 0, 0, stride, {0, 0, 0, 0}};
    return {pixels, width, height, stride, {0, 0, width, height}};
}

namespace detail {
namespace {

// A row of at most 16 pixels between two buffers, as two blocks of a fixed
// size that may overlap (each within the row): no call for the marks' rows.
inline void CopyShortRow(Pixel* to, const Pixel* from, i64 n) {
    auto blocks = [&](auto block) {
        constexpr i64 k = sizeof(block) / sizeof(Pixel);
        std::memcpy(&block, from, sizeof block);
        std::memcpy(to, &block, sizeof block);
        std::memcpy(&block, from + n - k, sizeof block);
        std::memcpy(to + n - k, &block, sizeof block);
    };
    struct Four { Pixel p[4]; };
    struct Eight { Pixel p[8]; };
    if (n >= 8)
        blocks(Eight{});
    else if (n >= 4)
        blocks(Four{});
    else if (n >= 2)
        blocks(std::uint64_t{});
    else
        *to = *from;
}

}  // namespace

}  // namespace detail

void FillRect(const Target& target, int x, int y, int w, int h, Pixel color) {
    const detail::Clip clip = detail::ClipOf(target);
    if (w <= 0 || h <= 0 || clip.Empty()) return;
    const i64 left = std::max<i64>(x, clip.left);
    const i64 right = std::min<i64>(i64(x) + w, clip.right);
    const i64 top = std::max<i64>(y, clip.top);
    const i64 bottom = std::min<i64>(i64(y) + h, clip.bottom);
    if (left >= right || top >= bottom) return;
    for (i64 row = top; row < bottom; ++row)
        std::fill_n(target.pixels + row * target.stride + left, right - left, color);
}

void CopyBlock(const Target& target, int x, int y, int w, int h, const Pixel* src, int srcWidth, int srcHeight,
               int srcStride, int sx, int sy) {
    const detail::Clip clip = detail::ClipOf(target);
    if (detail::Misses(clip, x, y, i64(x) + w - 1, i64(y) + h - 1) ||
        (src == nullptr) | (w <= 0) | (h <= 0) | (srcWidth <= 0) | (srcHeight <= 0))
        return;
    // Destination columns and rows that are on the target and come from the source.
    const i64 shiftX = i64(sx) - x;
    const i64 shiftY = i64(sy) - y;
    const i64 left = std::max({i64(x), clip.left, -shiftX});
    const i64 right = std::min({i64(x) + w, clip.right, i64(srcWidth) - shiftX});
    const i64 top = std::max({i64(y), clip.top, -shiftY});
    const i64 bottom = std::min({i64(y) + h, clip.bottom, i64(srcHeight) - shiftY});
    if (left >= right || top >= bottom) return;
    const std::size_t bytes = std::size_t(right - left) * sizeof(Pixel);
    if (src != target.pixels && right - left <= 16) {
        for (i64 row = top; row < bottom; ++row)
            detail::CopyShortRow(target.pixels + row * target.stride + left,
                                 src + (row + shiftY) * srcStride + left + shiftX, right - left);
        return;
    }
    auto copyRow = [&](i64 row) {
        std::memmove(target.pixels + row * target.stride + left, src + (row + shiftY) * srcStride + left + shiftX,
                     bytes);
    };
    // Within one buffer a downward copy goes bottom-up so no row is read after it was written.
    if (src == target.pixels && shiftY < 0) {
        for (i64 row = bottom - 1; row >= top; --row) copyRow(row);
    } else {
        for (i64 row = top; row < bottom; ++row) copyRow(row);
    }
}

}  // namespace raster

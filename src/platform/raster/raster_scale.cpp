#include "platform/raster/raster_scale.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/raster/raster_detail.h"

namespace raster {

using detail::i64;

namespace {

// floor((2 i + 1) n / 2 d): the source index under the centre of target index i.
i64 CentreSource(i64 i, i64 n, i64 d) { return detail::FloorDiv(detail::i128(2 * i + 1) * n, 2 * d); }

// The first value >= v that is `phase` modulo `step`.
i64 NextOnGrid(i64 v, int step, int phase) {
    const i64 offset = ((phase - v) % step + step) % step;
    return v + offset;
}

}  // namespace

void ScaledCopy(const Target& target, int x, int y, int w, int h, const Pixel* src, int srcWidth, int srcHeight,
                int srcStride, int sx, int sy, int sw, int sh) {
    const detail::Clip clip = detail::ClipOf(target);
    if (src == nullptr || w <= 0 || h <= 0 || sw <= 0 || sh <= 0 || clip.Empty()) return;
    const i64 left = std::max<i64>(x, clip.left), right = std::min<i64>(i64(x) + w, clip.right);
    const i64 top = std::max<i64>(y, clip.top), bottom = std::min<i64>(i64(y) + h, clip.bottom);
    if (left >= right || top >= bottom) return;
    // The source column of each target column, -1 where there is none.
    thread_local std::vector<i64> columns;
    columns.resize(std::size_t(right - left));
    for (i64 c = left; c < right; ++c) {
        const i64 s = sx + CentreSource(c - x, sw, w);
        columns[std::size_t(c - left)] = s >= 0 && s < srcWidth ? s : -1;
    }
    const bool whole = std::none_of(columns.begin(), columns.end(), [](i64 s) { return s < 0; });
    i64 lastSource = -1;
    Pixel* lastRow = nullptr;
    for (i64 row = top; row < bottom; ++row) {
        const i64 s = sy + CentreSource(row - y, sh, h);
        if (s < 0 || s >= srcHeight) continue;
        Pixel* out = target.pixels + row * target.stride + left;
        // A row of the same source row as the one above it is a copy of that one.
        if (s == lastSource && whole) {
            std::memcpy(out, lastRow, std::size_t(right - left) * sizeof(Pixel));
            continue;
        }
        const Pixel* in = src + s * srcStride;
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i] >= 0) out[i] = in[columns[i]];
        lastSource = s;
        lastRow = out;
    }
}

void CopyEvery(const Target& target, int step, int phaseX, int phaseY, const Pixel* src, int srcWidth,
               int srcHeight, int srcStride, Pixel fill) {
    const detail::Clip clip = detail::ClipOf(target);
    if (step <= 0 || clip.Empty()) return;
    const i64 reachX = src ? std::min<i64>(srcWidth, clip.right) : clip.left;
    const i64 reachY = src ? srcHeight : 0;
    for (i64 row = NextOnGrid(clip.top, step, phaseY); row < clip.bottom; row += step) {
        Pixel* out = target.pixels + row * target.stride;
        const i64 first = NextOnGrid(clip.left, step, phaseX);
        i64 col = first;
        if (row < reachY) {
            const Pixel* in = src + row * srcStride;
            for (; col < reachX; col += step) out[col] = in[col];
        }
        for (; col < clip.right; col += step) out[col] = fill;
    }
}

}  // namespace raster

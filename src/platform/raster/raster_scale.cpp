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

}  // namespace

void ScaledCopy(const Target& target, int x, int y, int w, int h, const Pixel* src, int srcWidth, int srcHeight,
                int srcStride, int sx, int sy, int sw, int sh) {
    const detail::Clip clip = detail::ClipOf(target);
    if (src == nullptr || w <= 0 || h <= 0 || sw <= 0 || sh <= 0 || clip.Empty()) return;
    const i64 left = std::max<i64>(x, clip.left), right = std::min<i64>(i64(x) + w, clip.right);
    const i64 top = std::max<i64>(y, clip.top), bottom = std::min<i64>(i64(y) + h, clip.bottom);
    if (left >= right || top >= bottom) return;
    if (sw == w && sh == h) {  // the same size: a plain copy
        Copy(target, x, y, w, h, src, srcWidth, srcHeight, srcStride, sx, sy);
        return;
    }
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

void ComposeReduced(const Target& target, int x, int y, int w, int h, Pixel* layer, int layerWidth,
                    int layerHeight, int layerStride, int sx, int sy, int sw, int sh, const Pixel* background,
                    int backgroundWidth, int backgroundHeight, int backgroundStride, Pixel fill,
                    const ClipRect& drawn) {
    const detail::Clip clip = detail::ClipOf(target);
    if (layer == nullptr || w <= 0 || h <= 0 || sw <= 0 || sh <= 0 || clip.Empty()) return;
    const i64 left = std::max<i64>(x, clip.left), right = std::min<i64>(i64(x) + w, clip.right);
    const i64 top = std::max<i64>(y, clip.top), bottom = std::min<i64>(i64(y) + h, clip.bottom);
    if (left >= right || top >= bottom) return;
    thread_local std::vector<i64> columns;
    columns.resize(std::size_t(right - left));
    for (i64 c = left; c < right; ++c) columns[std::size_t(c - left)] = sx + CentreSource(c - x, sw, w);
    // The target columns whose source column may hold a drawn layer pixel:
    // the source columns rise with the target's.
    const i64 drawnLeft = std::max<i64>(drawn.left, 0), drawnRight = std::min<i64>(drawn.right, layerWidth);
    const std::size_t first = std::size_t(std::lower_bound(columns.begin(), columns.end(), drawnLeft) - columns.begin());
    const std::size_t last = std::size_t(std::lower_bound(columns.begin(), columns.end(), drawnRight) - columns.begin());
    auto backgroundAt = [&](const Pixel* under, i64 c) { return under && c >= 0 && c < backgroundWidth ? under[c] : fill; };
    for (i64 row = top; row < bottom; ++row) {
        const i64 s = sy + CentreSource(row - y, sh, h);
        if (s < 0 || s >= layerHeight) continue;
        Pixel* out = target.pixels + row * target.stride + left;
        const Pixel* under = background && s < backgroundHeight ? background + s * backgroundStride : nullptr;
        const bool rowDrawn = s >= drawn.top && s < drawn.bottom;
        // The rows of the next target row, asked for ahead: both are far apart.
        const i64 next = sy + CentreSource(row + 1 - y, sh, h);
        if (next < layerHeight) {
            const bool nextDrawn = next >= drawn.top && next < drawn.bottom;
            for (std::size_t i = 0; i < columns.size(); i += 16) {
                const i64 c = columns[i];
                if (c < 0 || c >= layerWidth) continue;
                if (nextDrawn && i + 16 > first && i < last) __builtin_prefetch(layer + next * layerStride + c, 1);
                if (background && next < backgroundHeight && c < backgroundWidth)
                    __builtin_prefetch(background + next * backgroundStride + c, 0);
            }
        }
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const i64 c = columns[i];
            if (c < 0 || c >= layerWidth) continue;
            if (rowDrawn && i >= first && i < last) {
                Pixel* at = layer + s * layerStride + c;
                if (*at != 0) {
                    out[i] = *at;
                    *at = 0;
                    continue;
                }
            }
            out[i] = backgroundAt(under, c);
        }
    }
}

}  // namespace raster

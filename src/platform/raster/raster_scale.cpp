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
                    const ClipRect& drawn, int backgroundStep) {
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
    // The columns on the layer, and of those the ones on the background.
    const std::size_t onLayer = std::size_t(std::lower_bound(columns.begin(), columns.end(), 0) - columns.begin());
    const std::size_t pastLayer =
        std::size_t(std::lower_bound(columns.begin(), columns.end(), i64(layerWidth)) - columns.begin());
    const std::size_t pastBackground = std::min(
        pastLayer, std::size_t(std::lower_bound(columns.begin(), columns.end(), i64(backgroundWidth)) - columns.begin()));
    const std::size_t drawnFrom = std::max(first, onLayer), drawnTo = std::min(last, pastLayer);
    const i64* column = columns.data();
    // A reduced background: its columns, once.
    const i64 n = std::max(backgroundStep, 1);
    thread_local std::vector<i64> reducedColumns;
    if (n > 1) {
        reducedColumns.resize(columns.size());
        for (std::size_t i = 0; i < columns.size(); ++i) reducedColumns[i] = columns[i] / n;
    }
    // Background columns one after the other (a reduced background shown
    // at its own size) are copied as a block.
    const i64* backgroundColumn = n > 1 ? reducedColumns.data() : column;
    const bool adjacent = onLayer < pastBackground && backgroundColumn[pastBackground - 1] - backgroundColumn[onLayer] ==
                                                          i64(pastBackground - 1 - onLayer);
    for (i64 row = top; row < bottom; ++row) {
        const i64 s = sy + CentreSource(row - y, sh, h);
        if (s < 0 || s >= layerHeight) continue;
        Pixel* out = target.pixels + row * target.stride + left;
        const Pixel* under = background && s < backgroundHeight ? background + (s / n) * backgroundStride : nullptr;
        // The rows of the next target row, asked for ahead: both are far apart.
        const i64 next = sy + CentreSource(row + 1 - y, sh, h);
        if (next < layerHeight) {
            const bool nextDrawn = next >= drawn.top && next < drawn.bottom;
            for (std::size_t i = onLayer; i < pastLayer; i += 16) {
                if (nextDrawn && i + 16 > drawnFrom && i < drawnTo) __builtin_prefetch(layer + next * layerStride + column[i], 1);
                if (background && backgroundStep <= 1 && next < backgroundHeight && i < pastBackground)
                    __builtin_prefetch(background + next * backgroundStride + column[i], 0);
            }
        }
        // The background first, then what the layer drew over it (taken
        // from the layer, which is left empty there).
        std::size_t i = onLayer;
        if (under && adjacent) {
            std::memcpy(out + i, under + backgroundColumn[i], (pastBackground - i) * sizeof(Pixel));
            i = pastBackground;
        } else if (under && n == 1)
            for (; i < pastBackground; ++i) out[i] = under[column[i]];
        else if (under)
            for (; i < pastBackground; ++i) out[i] = under[reducedColumns[i]];
        for (; i < pastLayer; ++i) out[i] = fill;
        if (s < drawn.top || s >= drawn.bottom) continue;
        Pixel* drawnRow = layer + s * layerStride;
        for (std::size_t k = drawnFrom; k < drawnTo; ++k) {
            Pixel* at = drawnRow + column[k];
            if (*at != 0) {
                out[k] = *at;
                *at = 0;
            }
        }
    }
}

}  // namespace raster

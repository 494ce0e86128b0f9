// A reduced view's composition against its definition: each target pixel is
// the layer's pixel under its centre where that is drawn (and the layer is
// emptied there), else the background's, else the fill; with the background
// given whole or already reduced, at any offset, clip and layer extent.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/raster/raster_scale.h"

namespace {

using raster::Pixel;

TEST(ComposeReduced, IsTheLayerOverTheBackgroundPixelByPixel) {
    std::mt19937 random(99);
    auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int round = 0; round < 300; ++round) {
        const int step = in(0, 2) == 0 ? 2 : 4;
        const int lw = in(1, 200), lh = in(1, 150);            // layer and full background
        // Each side of the background equals the layer's three times in four and otherwise may be
        // shorter, which brings in the fill.
        const int bw = in(0, 3) ? lw : in(1, lw), bh = in(0, 3) ? lh : in(1, lh);
        const int tw = in(1, 70), th = in(1, 50);
        const int w = in(1, tw + 10), h = in(1, th + 10), x = in(-10, tw), y = in(-10, th);
        // Whole steps, so the view's samples fall on those the reduced background holds: with step
        // 4 and sx 8 the first is at 8 + 2 = 10, column 2 of the reduced one.
        const int sx = step * in(-5, lw / step), sy = step * in(-5, lh / step);
        const int drawnLeft = in(-5, lw), drawnTop = in(-5, lh);
        const raster::ClipRect drawn{drawnLeft, drawnTop, in(drawnLeft, lw + 5), in(drawnTop, lh + 5)};
        std::vector<Pixel> layer(std::size_t(lw) * std::size_t(lh), 0);
        // Only pixels inside drawn become non-zero, which is what the rectangle tells
        // ComposeReduced. An empty rectangle skips the loop, as in() would get a range with lo
        // above hi.
        for (int k = 0; k < lw * lh / 7 && drawn.left < drawn.right && drawn.top < drawn.bottom; ++k) {
            const int px = in(drawn.left, drawn.right - 1), py = in(drawn.top, drawn.bottom - 1);
            // The full top byte keeps a drawn pixel from being 0, the mark of an undrawn one.
            if (px >= 0 && px < lw && py >= 0 && py < lh) layer[std::size_t(py * lw + px)] = 0xFF000000u | unsigned(random() & 0xFFFFFF);
        }
        std::vector<Pixel> background(std::size_t(bw) * std::size_t(bh));
        for (Pixel& p : background) p = 0xFF000000u | unsigned(random() & 0xFFFFFF);
        // Counts the columns k * step + step / 2 below bw: bw 10 and step 4 give 2, columns 2 and
        // 6. The count can be 0, so the vector below is kept at one pixel or more.
        const int rw = (bw - step / 2 + step - 1) / step, rh = (bh - step / 2 + step - 1) / step;
        std::vector<Pixel> reduced(std::size_t(std::max(rw, 1)) * std::size_t(std::max(rh, 1)));
        for (int m = 0; m < rh; ++m)
            for (int k = 0; k < rw; ++k)
                reduced[std::size_t(m * rw + k)] = background[std::size_t((m * step + step / 2) * bw + k * step + step / 2)];
        // The old value differs from the fill, so a pixel left untouched is told apart from a
        // filled one.
        const Pixel fill = 0xFFFFFFFFu, before = 0xFF010203u;
        const raster::ClipRect clip = in(0, 1) ? raster::ClipRect{0, 0, tw, th}
                                               : raster::ClipRect{in(-3, tw), in(-3, th), in(0, tw + 3), in(0, th + 3)};
        // The definition.
        std::vector<Pixel> expected(std::size_t(tw) * std::size_t(th), before);
        std::vector<std::size_t> shown;  // the layer pixels the view shows
        for (int j = 0; j < th; ++j)
            for (int i = 0; i < tw; ++i) {
                if (i < x || i >= x + w || j < y || j >= y + h || i < clip.left || i >= clip.right || j < clip.top ||
                    j >= clip.bottom)
                    continue;
                // The factor w cancels, leaving step * (i - x) + step / 2: with step 4 the third
                // pixel reads sx + 10.
                const int s = sx + ((2 * (i - x) + 1) * step * w) / (2 * w);
                const int t = sy + ((2 * (j - y) + 1) * step * h) / (2 * h);
                // Beyond the layer the target keeps its old value; the fill is only for places on
                // the layer that the background misses.
                if (s < 0 || s >= lw || t < 0 || t >= lh) continue;
                const Pixel drawnPixel = layer[std::size_t(t * lw + s)];
                shown.push_back(std::size_t(t * lw + s));
                expected[std::size_t(j * tw + i)] = drawnPixel != 0 ? drawnPixel
                                                    : s < bw && t < bh ? background[std::size_t(t * bw + s)]
                                                                       : fill;
            }
        for (bool givenReduced : {false, true}) {
            SCOPED_TRACE(testing::Message() << "round " << round << (givenReduced ? ", reduced" : ", whole")
                                            << " background, step " << step);
            std::vector<Pixel> out(expected.size(), before);
            // Composing empties the layer, so each run needs a fresh copy.
            std::vector<Pixel> ownLayer = layer;
            // bw and bh stay the full size in both runs; only the background's data, its stride
            // and the last argument change.
            raster::ComposeReduced({out.data(), tw, th, tw, clip}, x, y, w, h, ownLayer.data(), lw, lh, lw, sx, sy,
                                   w * step, h * step, givenReduced ? reduced.data() : background.data(), bw, bh,
                                   givenReduced ? rw : bw, fill, drawn, givenReduced ? step : 1);
            ASSERT_EQ(out, expected);
            for (std::size_t at : shown) ASSERT_EQ(ownLayer[at], 0u) << "a drawn pixel the view showed is left on the layer";
        }
    }
}

}  // namespace

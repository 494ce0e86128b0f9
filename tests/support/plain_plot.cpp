/*
 * Paints the plot from the bottom layer up: the map or a white ground, samples, the two paths, row
 * numbers, then marks with their arcs. Later layers overwrite earlier ones, so the order decides
 * overlaps. Offsets are applied in 64 bits, and a sample, number or mark image whose shifted
 * corner leaves the 32-bit range is skipped.
 */
#include "support/plain_plot.h"

#include <algorithm>
#include <string>

#include "platform/raster/raster_detail.h"
#include "support/plain_approx_arc.h"
#include "support/plain_arc.h"
#include "support/plain_raster.h"

namespace {

using raster::MakePixel;
using raster::Pixel;
using i64 = long long;

const Pixel kRed = MakePixel(255, 0, 0);
const Pixel kMagenta = MakePixel(255, 0, 255);
const Pixel kGreen = MakePixel(0, 128, 0);
const Pixel kBlue = MakePixel(0, 0, 255);
const Pixel kWhite = MakePixel(255, 255, 255);

bool Fits(i64 v) { return v >= INT32_MIN && v <= INT32_MAX; }

// The marks layer's arc: a line from `from` to the arc's first pixel, the
// arc's pixels within the clip but its last. Returns the new position.
void PlainArcTo(const raster::Target& t, int fromX, int fromY, i64 l, i64 tp, i64 r, i64 b, int xs, int ys, int xe,
                int ye, bool cw) {
    const raster::Pen pen{1, kRed};
    // The sum is width - 1 plus height - 1 of the ellipse. Points 100 apart across and 50 down
    // give a box of 110 x 60 and a sum of 168, so it is traced; above 65536 the approximate arc is
    // used.
    if ((r - l - 1) + (b - tp - 1) <= 65536) {
        const PlainArc arc = PlainArcPixels(l, tp, r, b, xs, ys, xe, ye, cw);
        PlainLine(t, pen, fromX, fromY, arc.firstX, arc.firstY);
        // PlainLine leaves out its end pixel, so a line to x + 1 draws just the pixel (x, y).
        for (const auto& [x, y] : arc.drawn) PlainLine(t, pen, x, y, x + 1, y);
        return;
    }
    const PlainApproxArc arc = PlainApproxArcPixels(l, tp, r, b, xs, ys, xe, ye, cw, t.clip.left - 1, t.clip.top - 1,
                                                    t.clip.right + 1, t.clip.bottom + 1);
    if (!arc.found) return;
    PlainLine(t, pen, fromX, fromY, arc.firstX, arc.firstY);
    for (const auto& [x, y] : arc.drawn) PlainLine(t, pen, x, y, x + 1, y);
}

}  // namespace

void PlainPaintPlot(const raster::Target& t, const PlotData& s, const PixelImage& map, const PixelImage& mark) {
    if (s.m_bShowMap)
        PlainCopy(t, 0, 0, map.width, map.height, map.pixels.data(), map.width, map.height, map.width, 0, 0);
    else
        PlainFill(t, 0, 0, map.width, map.height, kWhite);
    if (s.m_bShowSamples)
        for (int i = 0; i < s.m_nSamples; ++i) {
            const i64 x = s.m_nSampleX[i], y = s.m_nSampleY[i];
            if (Fits(x - 1) && Fits(y - 1)) PlainLine(t, {3, kGreen}, x - 1, y - 1, x, y);
        }
    // Draws a segment while both its ends come before kEnd: x values 10, 20, kEnd give one
    // segment. The test can read xs[kMaxRows], so the arrays need that extra element.
    auto path = [&](const int* xs, const int* ys, Pixel color) {
        for (int i = 0; i < PlotData::kMaxRows && xs[i] != PlotData::kEnd && xs[i + 1] != PlotData::kEnd;
             ++i)
            PlainLine(t, {1, color}, xs[i], ys[i], xs[i + 1], ys[i + 1]);
    };
    if (s.m_bShowFirstPath) path(s.m_nX1, s.m_nY1, kMagenta);
    if (s.m_bShowSecondPath) path(s.m_nX2, s.m_nY2, kBlue);
    if (s.m_bShowNumbers)
        for (int i = 0; i < PlotData::kMaxRows && s.m_nX1[i] != PlotData::kEnd; ++i) {
            const std::string number = std::to_string(i + 1);
            const i64 x = i64(s.m_nX1[i]) - 7, y = i64(s.m_nY1[i]) - 10;
            if (Fits(x) && Fits(y)) PlainText(t, int(x), int(y), number.data(), int(number.size()));
        }
    if (s.m_bShowMarks) {
        bool cw = false;
        for (int i = 0; i < PlotData::kMaxRows && s.m_nX1[i] != PlotData::kEnd; ++i) {
            const int x1 = s.m_nX1[i], y1 = s.m_nY1[i], x2 = s.m_nX2[i], y2 = s.m_nY2[i];
            if (Fits(i64(x2) - 3) && Fits(i64(y2) - 2))
                PlainCopy(t, x2 - 3, y2 - 2, 5, 6, mark.pixels.data(), mark.width, mark.height, mark.width, 0, 0);
            // The direction flips on each row, even where the image was skipped: row 0 is
            // clockwise, row 1 counter-clockwise.
            cw = !cw;
            // The box reaches 5 beyond both points, so equal points still give a 10 x 10 box.
            PlainArcTo(t, x2, y2, i64(std::min(x1, x2)) - 5, i64(std::min(y1, y2)) - 5, i64(std::max(x1, x2)) + 5,
                       i64(std::max(y1, y2)) + 5, x2, y2, x1, y1, cw);
        }
    }
}

// Every fast path of the arcs against the plain drawing of the same rule:
// random arcs of every size, thin ones, rays through the centre and along
// its row and column, one-pixel and wide pens, whole targets and clipped
// ones. Not one pixel, nor the new current position, may differ.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/case_name.h"
#include "platform/raster/raster.h"
#include "platform/raster/raster_detail.h"
#include "support/plain_arc.h"

namespace {

namespace d = raster::detail;
using raster::Pixel;

constexpr Pixel kWhite = raster::MakePixel(255, 255, 255);
constexpr Pixel kRed = raster::MakePixel(255, 0, 0);

struct Sizes {
    const char* name;
    int count;
    int largest;    // the longest side of an ellipse
    int target;     // the target's side
    bool clipped;   // drawing only within a part of it
};

void PrintTo(const Sizes& s, std::ostream* os) { *os << s.name; }

class ArcDifferentialTest : public ::testing::TestWithParam<Sizes> {};

TEST_P(ArcDifferentialTest, FastPathsDrawThePlainRule) {
    const Sizes& sizes = GetParam();
    std::mt19937 random(unsigned(sizes.largest * 31 + sizes.count));
    auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const int w = sizes.target, h = sizes.target;
    int differing = 0;
    for (int i = 0; i < sizes.count && differing < 5; ++i) {
        const int wide = in(0, 3) == 0 ? in(1, 3) : in(1, sizes.largest);
        const int high = in(0, 3) == 0 ? in(1, 3) : in(1, sizes.largest);
        const int l = in(-sizes.largest / 4, w / 4), t = in(-sizes.largest / 4, h / 4), r = l + wide, b = t + high;
        auto point = [&](int& x, int& y) {
            const int cx = (l + r) / 2, cy = (t + b) / 2, reach = sizes.largest / 2 + 5;
            switch (in(0, 3)) {
                case 0: x = cx, y = cy; break;                          // the centre
                case 1: x = cx + in(-reach, reach), y = cy; break;      // on its row
                case 2: x = cx, y = cy + in(-reach, reach); break;      // on its column
                default: x = in(l - 5, r + 5), y = in(t - 5, b + 5);
            }
        };
        int xs = 0, ys = 0, xe = 0, ye = 0;
        point(xs, ys);
        point(xe, ye);
        const bool cw = in(0, 1) == 1;
        const int pen = in(0, 2) == 0 ? 3 : 1;
        const raster::Point from{in(0, w - 1), in(0, h - 1)};

        std::vector<Pixel> fast(std::size_t(w) * h, kWhite), plain(fast);
        raster::Target tf = raster::MakeTarget(fast.data(), w, h, w);
        raster::Target tp = raster::MakeTarget(plain.data(), w, h, w);
        if (sizes.clipped) tf.clip = tp.clip = {w / 4, h / 3, w - w / 5, h - h / 4};
        const raster::Point end = raster::ArcTo(tf, {pen, kRed}, from, l, t, r, b, {xs, ys}, {xe, ye}, cw);

        const PlainArc arc = PlainArcPixels(l, t, r, b, xs, ys, xe, ye, cw);
        const d::Clip clip = d::ClipOf(tp);
        if (pen == 1) {
            d::ThinLine(tp, clip, kRed, from.x, from.y, arc.firstX, arc.firstY);
            for (const auto& [x, y] : arc.drawn) d::PutPixel(tp, clip, x, y, kRed);
        } else {
            d::WideLine(tp, clip, kRed, pen, from.x, from.y, arc.firstX, arc.firstY);
            for (const auto& [x, y] : arc.drawn) d::PenDot(tp, clip, kRed, pen, x, y);
        }
        const bool same = fast == plain && end.x == arc.lastX && end.y == arc.lastY;
        if (!same) ++differing;
        EXPECT_TRUE(same) << "arc " << i << ": pen " << pen << (cw ? " clockwise" : " counter-clockwise") << " rect "
                          << l << "," << t << "," << r << "," << b << " start " << xs << "," << ys << " end " << xe
                          << "," << ye << " from " << from.x << "," << from.y << "; ends at " << end.x << ","
                          << end.y << ", the plain rule at " << arc.lastX << "," << arc.lastY;
    }
}

INSTANTIATE_TEST_SUITE_P(Arcs, ArcDifferentialTest,
                         ::testing::Values(Sizes{"Small", 20000, 40, 60, false},
                                           Sizes{"SmallClipped", 5000, 40, 60, true},
                                           Sizes{"Large", 400, 600, 500, false},
                                           Sizes{"LargeClipped", 300, 600, 500, true}),
                         CaseNamed());

}  // namespace

// Every fast path of the arcs against the plain drawing of the same rule:
// random arcs of every size, thin ones, rays through the centre and along
// its row and column, one-pixel and wide pens, whole targets and clipped
// ones. Not one pixel, nor the new current position, may differ.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "support/case_name.h"
#include "platform/raster/raster.h"
#include "platform/raster/raster_detail.h"
#include "support/plain_approx_arc.h"
#include "support/plain_arc.h"
#include "support/plain_raster.h"

namespace {

namespace d = raster::detail;
using raster::Pixel;

constexpr Pixel kWhite = raster::MakePixel(255, 255, 255);
constexpr Pixel kRed = raster::MakePixel(255, 0, 0);

// One row of the suite. The seed is built from largest and count, so changing either gives the row
// a different set of arcs.
struct Sizes {
    const char* name;
    int count;
    int largest;    // the longest side of an ellipse
    int target;     // the target's side
    bool clipped;   // drawing only within a part of it
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Sizes;
// without it a failing row is printed as raw bytes.
void PrintTo(const Sizes& s, std::ostream* os) { *os << s.name; }

class ArcDifferentialTest : public ::testing::TestWithParam<Sizes> {};

TEST_P(ArcDifferentialTest, FastPathsDrawThePlainRule) {
    const Sizes& sizes = GetParam();
    // A fixed seed for the row, 40 * 31 + 20000 = 21240 for Small, so a failing arc comes up again
    // under the same number. Adding or reordering a draw below changes the arcs that follow.
    std::mt19937 random(unsigned(sizes.largest * 31 + sizes.count));
    auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const int w = sizes.target, h = sizes.target;
    int differing = 0;
    for (int i = 0; i < sizes.count && differing < 5; ++i) {
        // One side in four is cut to 1 to 3 pixels, each direction on its own, so flat, narrow and
        // tiny ellipses turn up.
        const int wide = in(0, 3) == 0 ? in(1, 3) : in(1, sizes.largest);
        const int high = in(0, 3) == 0 ? in(1, 3) : in(1, sizes.largest);
        // With largest 40 and target 60 the left edge falls in -10 to 15, so some boxes start
        // outside the target; in the large rows they can also run past its far side.
        const int l = in(-sizes.largest / 4, w / 4), t = in(-sizes.largest / 4, h / 4), r = l + wide, b = t + high;
        // Picks a start or end point. For largest 40 the reach is 25, so points fall inside as
        // well as outside the ellipse. The centre itself gives no direction, and start and end may
        // coincide; both drawings have to settle these cases alike.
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
        // On a 60-pixel target this leaves columns 15 to 47 and rows 20 to 44, as right and bottom
        // are exclusive. Both targets need the same clip for the buffers to compare.
        if (sizes.clipped) tf.clip = tp.clip = {w / 4, h / 3, w - w / 5, h - h / 4};
        const raster::Point end = raster::ArcTo(tf, {pen, kRed}, from, l, t, r, b, {xs, ys}, {xe, ye}, cw);

        // The plain rule is given neither target, clip nor pen: it lists the arc's points, and the
        // clip comes in only as they are put on the target.
        const PlainArc arc = PlainArcPixels(l, t, r, b, xs, ys, xe, ye, cw);
        const d::Clip clip = d::ClipOf(tp);
        if (pen == 1) {
            d::ThinLine(tp, clip, kRed, from.x, from.y, arc.firstX, arc.firstY);
            for (const auto& [x, y] : arc.drawn) d::PutPixel(tp, clip, x, y, kRed);
        } else {
            d::WideLine(tp, clip, kRed, pen, from.x, from.y, arc.firstX, arc.firstY);
            for (const auto& [x, y] : arc.drawn) d::PenDot(tp, clip, kRed, pen, x, y);
        }
        // The position is compared too, which catches a wrong end that lies outside the clip and
        // so leaves no trace in the pixels.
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

// Large ellipses, traced and not, whose curve crosses the target somewhere
// far from the ellipse's middle: the trace is taken up only where the arc
// and the clip need it, and the untraced ones are drawn part by part.
struct FarSizes {
    const char* name;
    int count;
    int largest;  // the longest side of an ellipse
    bool clipped;
};

void PrintTo(const FarSizes& s, std::ostream* os) { *os << s.name; }

class ArcFarAlongTheCurveTest : public ::testing::TestWithParam<FarSizes> {};

TEST_P(ArcFarAlongTheCurveTest, FastPathsDrawThePlainRule) {
    const FarSizes& sizes = GetParam();
    // Multiplying by 31, as above, would overflow int for 1 << 30, so a remainder is used: 9613 +
    // 300 = 9913 for the unclipped row of that size.
    std::mt19937 random(unsigned(sizes.largest % 100003 + sizes.count));
    auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    constexpr int w = 120, h = 90;
    int differing = 0;
    for (int i = 0; i < sizes.count && differing < 3; ++i) {
        const int wide = in(0, 3) == 0 ? in(11, 40) : in(11, sizes.largest);
        const int high = in(0, 3) == 0 ? in(11, 40) : in(11, sizes.largest);
        // A point of the target on the curve, at a random angle.
        const double angle = in(0, 62831) / 10000.0;
        // Works back from a chosen target point to the box: at this angle the curve lies at l +
        // wide / 2 * (1 + cos). For angle 0 and wide 1000 that is the right edge, so a point at x
        // = 50 gives l = -950 and r = 50.
        const long long l = in(0, w) - std::llround((wide / 2.0) * (1 + std::cos(angle)));
        const long long t = in(0, h) - std::llround((high / 2.0) * (1 + std::sin(angle)));
        const long long r = l + wide, b = t + high;
        const long long cx = (l + r) / 2, cy = (t + b) / 2;
        // The centre is at most about 2^29 from the target and reach adds as much again, so the
        // casts to int hold even for sides of 1 << 30. Draws 4 and 5 share the default, a third of
        // the points.
        auto point = [&](int& x, int& y) {
            const int reach = sizes.largest / 2 + 5;
            switch (in(0, 5)) {
                case 0: x = int(cx), y = int(cy); break;
                case 1: x = int(cx + in(-reach, reach)), y = int(cy); break;
                case 2: x = int(cx), y = int(cy + in(-reach, reach)); break;
                case 3: x = int(cx + in(-reach, reach)), y = int(cy + in(-reach, reach)); break;
                default: x = in(0, w - 1), y = in(0, h - 1);  // the ray meets the curve on the target
            }
        };
        int xs = 0, ys = 0, xe = 0, ye = 0;
        point(xs, ys);
        point(xe, ye);
        const bool cw = in(0, 1) == 1;
        const int pen = in(0, 3) == 0 ? 3 : 1;
        const raster::Point from{in(-w, 2 * w), in(-h, 2 * h)};
        raster::ClipRect clip{0, 0, w, h};
        if (sizes.clipped) {
            const int x = in(0, w - 1), y = in(0, h - 1);
            // Either a 6 x 6 square, which for x = 0 spans columns -3 to 2 and so sticks out of
            // the target, or a rectangle that is empty when in(x, w) returns x.
            clip = in(0, 1) ? raster::ClipRect{x - 3, y - 3, x + 3, y + 3} : raster::ClipRect{x, y, in(x, w), in(y, h)};
        }

        std::vector<Pixel> fast(std::size_t(w) * h, kWhite), plain(fast);
        raster::Target tf = raster::MakeTarget(fast.data(), w, h, w);
        raster::Target tp = raster::MakeTarget(plain.data(), w, h, w);
        tf.clip = tp.clip = clip;
        const raster::Point end = raster::ArcTo(tf, {pen, kRed}, from, l, t, r, b, {xs, ys}, {xe, ye}, cw);

        const d::Clip c = d::ClipOf(tp);
        // A pen of 3 gives 2: a point just outside the clip can still colour pixels inside it, so
        // the window searched below is widened by this much.
        const int reach = pen / 2 + 1;
        long long firstX = from.x, firstY = from.y, lastX = from.x, lastY = from.y;
        std::set<std::pair<long long, long long>> drawn;
        bool found = true;
        // The sum is wide + high - 2. Sides up to 32760 give at most 65518 and take the exact
        // rule; 40000 by 30000 gives 69998 and takes the approximate one.
        if ((r - l - 1) + (b - t - 1) <= 65536) {
            const PlainArc arc = PlainArcPixels(l, t, r, b, xs, ys, xe, ye, cw);
            firstX = arc.firstX, firstY = arc.firstY, lastX = arc.lastX, lastY = arc.lastY;
            drawn.insert(arc.drawn.begin(), arc.drawn.end());
        } else {
            // Curves of this size can have billions of points, so only those around the clip are
            // asked for.
            const PlainApproxArc arc = PlainApproxArcPixels(l, t, r, b, xs, ys, xe, ye, cw, c.left - reach,
                                                            c.top - reach, c.right + reach, c.bottom + reach);
            found = arc.found;
            firstX = arc.firstX, firstY = arc.firstY, lastX = arc.lastX, lastY = arc.lastY;
            drawn.insert(arc.drawn.begin(), arc.drawn.end());
        }
        // When the plain rule finds no arc, not even the line to it is drawn, and the fast buffer
        // has to stay white.
        if (found) {
            PlainLine(tp, {pen, kRed}, from.x, from.y, firstX, firstY);
            for (const auto& [x, y] : drawn)
                if (pen == 1)
                    PlainLine(tp, {1, kRed}, x, y, x + 1, y);
                else
                    PlainPenDot(tp, kRed, pen, x, y);
        }
        const bool same = fast == plain && end.x == lastX && end.y == lastY;
        if (!same) ++differing;
        EXPECT_TRUE(same) << "arc " << i << ": pen " << pen << (cw ? " clockwise" : " counter-clockwise") << " rect "
                          << l << "," << t << "," << r << "," << b << " start " << xs << "," << ys << " end " << xe
                          << "," << ye << " from " << from.x << "," << from.y << " clip " << clip.left << ","
                          << clip.top << "," << clip.right << "," << clip.bottom << "; ends at " << end.x << ","
                          << end.y << ", the plain rule at " << lastX << "," << lastY;
    }
}

// Even the 1 << 30 rows take the exact rule when both sides come from the short range, about one
// arc in sixteen.
INSTANTIATE_TEST_SUITE_P(Arcs, ArcFarAlongTheCurveTest,
                         ::testing::Values(FarSizes{"UpToTheTraceLimit", 40, 32760, false},
                                           FarSizes{"UpToTheTraceLimitClipped", 60, 32760, true},
                                           FarSizes{"AroundTheTraceLimit", 60, 65600, true},
                                           FarSizes{"FarAboveTheTraceLimit", 300, 1 << 30, false},
                                           FarSizes{"FarAboveTheTraceLimitClipped", 600, 1 << 30, true}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace

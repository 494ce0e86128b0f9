// Coordinates anywhere in the 32-bit range: the visible part comes out as
// the geometry says, and nothing is drawn off the target.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/raster/raster.h"

namespace {

constexpr int kW = 40;
constexpr int kH = 30;
constexpr raster::Pixel kPaper = raster::MakePixel(255, 255, 255);
constexpr raster::Pixel kInk = raster::MakePixel(200, 0, 0);

struct Surface {
    std::vector<raster::Pixel> pixels = std::vector<raster::Pixel>(kW * kH, kPaper);
    raster::Target target = raster::MakeTarget(pixels.data(), kW, kH, kW);

    bool Inked(int x, int y) const { return pixels[y * kW + x] == kInk; }
};

// ---- one-pixel and wide lines whose visible pixels are known exactly ----

struct LineCase {
    std::string name;
    int width;
    int x0, y0, x1, y1;
    std::function<bool(int, int)> expected;  // which pixels of the surface are drawn
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

std::vector<LineCase> lineCases_data() {
    return {
        {"DiagonalOfTheIntRange", 1, INT_MIN, INT_MIN, INT_MAX, INT_MAX, [](int x, int y) { return x == y; }},
        {"RowOfTheIntRange", 1, INT_MIN, 7, INT_MAX, 7, [](int, int y) { return y == 7; }},
        {"ColumnUpwards", 1, 5, INT_MAX, 5, INT_MIN, [](int x, int) { return x == 5; }},
        // Exactly half as steep, through (0,0): y = x / 2, halves rounded down.
        {"HalfSlopeFromAfar", 1, INT_MIN, INT_MIN / 2, INT_MAX - 1, INT_MAX / 2,
         [](int x, int y) { return y == x / 2; }},
        {"EndsOnTheSurface", 1, INT_MIN, 10, 20, 10, [](int x, int y) { return y == 10 && x < 20; }},
        {"WhollyAbove", 1, INT_MIN, -1, INT_MAX, -1, [](int, int) { return false; }},
        {"WideRowOfTheIntRange", 3, INT_MIN, 20, INT_MAX, 20, [](int, int y) { return y >= 19 && y <= 21; }},
        {"WideColumnOfTheIntRange", 3, 30, INT_MIN, 30, INT_MAX, [](int x, int) { return x >= 29 && x <= 31; }},
    };
}

class FarLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(FarLine, DrawsTheVisiblePartOnly) {
    const LineCase& c = GetParam();
    Surface s;
    raster::Line(s.target, {c.width, kInk}, c.x0, c.y0, c.x1, c.y1);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) ASSERT_EQ(s.Inked(x, y), c.expected(x, y)) << "at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Cases, FarLine, ::testing::ValuesIn(lineCases_data()),
                         [](const ::testing::TestParamInfo<LineCase>& row) { return row.param.name; });

// A line's pixels depend only on the line, so far ends and near ends of the
// same line give the same picture once both ends are off the surface.
TEST(FarLine, EqualsTheSameLineWithNearEnds) {
    struct Row {
        int dx, dy;  // direction; the line passes (12, 9)
    };
    const Row rows[] = {{2, 1}, {1, 3}, {-5, 2}, {7, -4}, {1, 1}, {1, -1}, {0, 1}, {3, 0}};
    for (const Row& r : rows)
        for (int width : {1, 3, 4}) {
            const long long k = (1LL << 30) / std::max(std::abs(r.dx), std::abs(r.dy));
            Surface far;
            Surface near;
            raster::Line(far.target, {width, kInk}, int(12 - k * r.dx), int(9 - k * r.dy), int(12 + k * r.dx),
                         int(9 + k * r.dy));
            raster::Line(near.target, {width, kInk}, 12 - 60 * r.dx, 9 - 60 * r.dy, 12 + 60 * r.dx, 9 + 60 * r.dy);
            EXPECT_EQ(far.pixels, near.pixels) << "direction " << r.dx << "," << r.dy << " width " << width;
        }
}

// ---- fills ----

TEST(FarFill, ReachesExactlyToTheSum) {
    struct Row {
        int x, y, w, h;
        int left, top, right, bottom;  // expected, clipped to the surface
    };
    const Row rows[] = {
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 0, 0},  // ends at -1
        {-10, -10, INT_MAX, INT_MAX, 0, 0, kW, kH},
        {INT_MAX, 0, INT_MAX, 10, 0, 0, 0, 0},  // no wrap-around
        {38, 20, INT_MAX, INT_MAX, 38, 20, kW, kH},
        {5, 5, 0, 10, 0, 0, 0, 0},
        {5, 5, -3, 10, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        Surface s;
        raster::FillRect(s.target, r.x, r.y, r.w, r.h, kInk);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                ASSERT_EQ(s.Inked(x, y), x >= r.left && x < r.right && y >= r.top && y < r.bottom)
                    << "fill " << r.x << "," << r.y << "," << r.w << "," << r.h << " at " << x << "," << y;
    }
}

// ---- huge ellipses ----

struct ArcCase {
    std::string name;
    int l, t, r, b;
    raster::Point start, end;
    bool clockwise;
    // When the visible curve is straight to far below a pixel: exactly the pixels drawn.
    std::function<bool(int, int)> exactly;
};

void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }

// The centre of a circle of radius 2^29 whose upper left 45-degree point is about (20, 15).
constexpr int kDiagonalX = 20 + 379625062;
constexpr int kDiagonalY = 15 + 379625062;

std::vector<ArcCase> hugeArcCases_data() {
    return {
        {"FlatTopAcrossTheSurface", -(1 << 30), 5, 1 << 30, 5 + (1 << 30), {-(1 << 30), 5}, {1 << 30, 5}, true,
         [](int, int y) { return y == 5; }},
        {"LeftTipDownTheSurface", 10, -(1 << 30), 10 + (1 << 30), 1 << 30, {10, -(1 << 30)}, {10, 1 << 30}, false,
         [](int x, int) { return x == 10; }},
        // A circle whose upper left 45-degree point lies on the surface.
        {"DiagonalStretch", kDiagonalX - (1 << 29), kDiagonalY - (1 << 29), kDiagonalX + (1 << 29),
         kDiagonalY + (1 << 29), {kDiagonalX, INT_MIN}, {INT_MIN, kDiagonalY}, false, nullptr},
        {"IntRange", INT_MIN, INT_MIN, INT_MAX, INT_MAX, {0, INT_MIN}, {INT_MIN, 0}, false,
         [](int, int) { return false; }},
    };
}

// Distance in pixels from (x, y) to the ellipse through the pixel centres of
// the rectangle's outer columns and rows, measured along the normal.
double DistanceToEllipse(const ArcCase& c, int x, int y) {
    const long double cx = (static_cast<long double>(c.l) + c.r - 1) / 2;
    const long double cy = (static_cast<long double>(c.t) + c.b - 1) / 2;
    const long double a = (static_cast<long double>(c.r) - c.l - 1) / 2;
    const long double b = (static_cast<long double>(c.b) - c.t - 1) / 2;
    const long double u = (x - cx) / a;
    const long double v = (y - cy) / b;
    const long double f = u * u + v * v - 1;
    const long double gx = 2 * u / a;
    const long double gy = 2 * v / b;
    return double(std::fabs(f) / std::sqrt(gx * gx + gy * gy));
}

class HugeArc : public ::testing::TestWithParam<ArcCase> {};

TEST_P(HugeArc, FinishesAndDrawsOnlyTheVisibleCurveWithinTheClip) {
    const ArcCase& c = GetParam();
    Surface s;
    s.target.clip = {3, 2, kW - 3, kH - 2};
    // Start on the ellipse's own path so the lead-in line stays off the surface.
    const raster::Point from{c.start.x, c.start.y};
    const raster::Point to = raster::ArcTo(s.target, {1, kInk}, from, c.l, c.t, c.r, c.b, c.start, c.end, c.clockwise);
    EXPECT_LE(DistanceToEllipse(c, to.x, to.y), 1.5) << "the new position lies on the ellipse";
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            if (!s.Inked(x, y)) continue;
            ASSERT_TRUE(x >= 3 && x < kW - 3 && y >= 2 && y < kH - 2) << "outside the clip at " << x << "," << y;
            EXPECT_LE(DistanceToEllipse(c, x, y), 1.5) << "off the curve at " << x << "," << y;
        }
    if (!c.exactly) return;
    for (int y = 2; y < kH - 2; ++y)
        for (int x = 3; x < kW - 3; ++x) EXPECT_EQ(s.Inked(x, y), c.exactly(x, y)) << "at " << x << "," << y;
}

TEST_P(HugeArc, LeavesNoGapWhereTheCurveCrossesTheSurface) {
    const ArcCase& c = GetParam();
    Surface s;
    raster::ArcTo(s.target, {1, kInk}, c.start, c.l, c.t, c.r, c.b, c.start, c.end, c.clockwise);
    // Every pixel of the surface within half a pixel of the curve has a drawn 8-neighbour or is drawn.
    for (int y = 1; y < kH - 1; ++y)
        for (int x = 1; x < kW - 1; ++x) {
            if (DistanceToEllipse(c, x, y) > 0.5) continue;
            bool near = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) near = near || s.Inked(x + dx, y + dy);
            EXPECT_TRUE(near) << "nothing drawn near " << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Cases, HugeArc, ::testing::ValuesIn(hugeArcCases_data()),
                         [](const ::testing::TestParamInfo<ArcCase>& row) { return row.param.name; });

// An end ray exactly through a pixel of the upper left quadrant, of a traced
// ellipse and of one too large to trace, both of even width and height. The
// quadrant lies in the clockwise sweep's second half-turn, where such a pixel
// is short of the ray and so the arc's last; counter-clockwise it lies in the
// first half-turn, where the pixel is past the ray and the arc stops one before.
TEST(ArcEnd, OnARayThroughAPixelFollowsTheSweepTracedOrNot) {
    struct Row {
        const char* name;
        int l, t, r, b;
        raster::Point start, end;
        bool clockwise;
        raster::Point last;
    };
    // 16 x 12 with its centre at (8, 6): the ray to (5, 5) passes the folded offset
    // (-6, -2) of the pixel (1, 3), after (0, 4) clockwise and after (2, 2) counter-clockwise.
    // The huge one's centre is (10 + 2^29, 20): the ray to (11, 11) passes the pixel
    // (10, 10) of its left side, folded offset (1 - 2^29, -9).
    const Row rows[] = {
        {"traced_clockwise", 0, 0, 16, 12, {5, 7}, {5, 5}, true, {1, 3}},
        {"traced_counter_clockwise", 0, 0, 16, 12, {8, 0}, {5, 5}, false, {2, 2}},
        {"huge_clockwise", 10, 20 - (1 << 30), 10 + (1 << 30), 20 + (1 << 30), {11, 29}, {11, 11}, true, {10, 10}},
        {"huge_counter_clockwise", 10, 20 - (1 << 30), 10 + (1 << 30), 20 + (1 << 30), {10 + (1 << 29), 0}, {11, 11},
         false, {10, 9}},
    };
    for (const Row& row : rows) {
        Surface s;
        const raster::Point last = raster::ArcTo(s.target, {1, kInk}, row.start, row.l, row.t, row.r, row.b,
                                                 row.start, row.end, row.clockwise);
        EXPECT_EQ(last.x, row.last.x) << row.name;
        EXPECT_EQ(last.y, row.last.y) << row.name;
    }
}

}  // namespace

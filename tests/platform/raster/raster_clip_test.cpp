// Clipping: whatever is drawn through a clip rectangle is exactly the
// unclipped drawing inside it, and nothing outside it.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/raster/raster.h"

namespace {

constexpr int kW = 64;
constexpr int kH = 48;
constexpr raster::Pixel kPaper = raster::MakePixel(250, 250, 250);
// Has to differ from the paper colour, or a missing or stray pixel would go unnoticed.
constexpr raster::Pixel kInk = raster::MakePixel(10, 20, 200);

using Draw = std::function<void(const raster::Target&)>;

// Each call starts from blank paper, so two renders of one drawing differ only through the clip.
// The clip is set after MakeTarget, replacing whatever that put there.
std::vector<raster::Pixel> Render(const Draw& draw, raster::ClipRect clip) {
    std::vector<raster::Pixel> pixels(kW * kH, kPaper);
    raster::Target target = raster::MakeTarget(pixels.data(), kW, kH, kW);
    target.clip = clip;
    draw(target);
    return pixels;
}

// Holding the drawing as a callable lets lines, arcs and fills share one test. It runs six times
// per case, once in full and once for each of the five clips, so it must draw the same thing every
// time.
struct ClipCase {
    std::string name;
    Draw draw;
};

void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

// Captures by value because the returned function is called long after these parameters are gone.
Draw LineOf(int width, int x0, int y0, int x1, int y1) {
    return [=](const raster::Target& t) { raster::Line(t, {width, kInk}, x0, y0, x1, y1); };
}

// The pen starts at the middle of the surface, (32, 24), so the lead-in line to the arc's start is
// clipped along with the arc. The lambda's parameter is called target because t is already the top
// edge.
Draw ArcOf(int l, int t, int r, int b, raster::Point s, raster::Point e, bool cw) {
    return [=](const raster::Target& target) {
        raster::ArcTo(target, {1, kInk}, {kW / 2, kH / 2}, l, t, r, b, s, e, cw);
    };
}

std::vector<ClipCase> clipCases_data() {
    std::vector<ClipCase> rows = {
        {"ShallowLine", LineOf(1, -30, 7, 90, 19)},
        {"SteepLineUpwards", LineOf(1, 40, 70, 25, -20)},
        {"DiagonalThroughCorners", LineOf(1, -5, -5, 80, 80)},
        {"LineFromIntMin", LineOf(1, INT_MIN, INT_MIN / 3, 60, 20)},
        {"LineToIntMax", LineOf(1, 3, 40, INT_MAX, INT_MAX / 7)},
        {"WideLineCrossing", LineOf(3, -20, 30, 90, 5)},
        {"WideLineFromAfar", LineOf(3, INT_MIN, 9, INT_MAX, 30)},
        {"WideSteepLine", LineOf(5, 31, -40, 20, 90)},
        {"FillOverTheEdges", [](const raster::Target& t) { raster::FillRect(t, -7, 30, 50, 40, kInk); }},
        {"ArcCrossingTheClip", ArcOf(-10, -6, 70, 40, {60, 0}, {0, 30}, true)},
        {"ArcCounterClockwise", ArcOf(8, 4, 57, 45, {50, 44}, {9, 5}, false)},
        {"WholeEllipse", ArcOf(2, 3, 60, 44, {31, 23}, {31, 23}, true)},
        {"EllipseTooLargeToTrace", ArcOf(-200000, -3, 200060, 300000, {0, -10}, {60, -10}, true)},
        {"EllipseOfTheIntRange", ArcOf(INT_MIN, INT_MIN, INT_MAX, INT_MAX, {0, INT_MIN}, {INT_MAX, 0}, false)},
    };
    // The fixed seed makes a row such as RandomLine7 the same line on every run of a build, so it
    // can be rerun by name.
    std::mt19937 random(7);
    // Reaches beyond the 64 x 48 surface on all sides, giving lines that cross it, end on it or
    // miss it.
    std::uniform_int_distribution<int> coordinate(-40, 110);
    for (int i = 0; i < 24; ++i) {
        // Every third line is three pixels wide, starting with the first: 8 of the 24.
        const int width = i % 3 == 0 ? 3 : 1;
        rows.push_back({"RandomLine" + std::to_string(i),
                        LineOf(width, coordinate(random), coordinate(random), coordinate(random), coordinate(random))});
    }
    return rows;
}

// Right and bottom are exclusive. After the inner block come the first column, the last column,
// the single pixel (20, 20) and a stretch of row 30. The thin ones show up a line whose stepping
// goes wrong when it is entered partway along.
const raster::ClipRect kClips[] = {{10, 8, 50, 40}, {0, 0, 1, kH}, {kW - 1, 0, kW, kH}, {20, 20, 21, 21}, {5, 30, 60, 31}};

class ClippedDrawing : public ::testing::TestWithParam<ClipCase> {};

// The reference is the same drawing with the whole surface as its clip, so this checks that
// clipping leaves the pixels unchanged, not that the shape itself is right.
TEST_P(ClippedDrawing, IsTheFullDrawingInsideAndNothingOutside) {
    const std::vector<raster::Pixel> full = Render(GetParam().draw, {0, 0, kW, kH});
    for (const raster::ClipRect& clip : kClips) {
        const std::vector<raster::Pixel> clipped = Render(GetParam().draw, clip);
        int wrong = 0;
        std::string first;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
                const raster::Pixel want = inside ? full[y * kW + x] : kPaper;
                // The counter moves only on a mismatch, so the first wrong pixel in row order is
                // the one kept for the message.
                if (clipped[y * kW + x] != want && wrong++ == 0)
                    first = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
            }
        EXPECT_EQ(wrong, 0) << "clip " << clip.left << "," << clip.top << "," << clip.right << "," << clip.bottom
                            << ": first wrong pixel " << first;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ClippedDrawing, ::testing::ValuesIn(clipCases_data()),
                         [](const ::testing::TestParamInfo<ClipCase>& row) { return row.param.name; });

// Works out for each target pixel whether the copy should reach it and from which source pixel,
// then compares that with the result.
TEST(ClippedCopy, TakesOnlyWhatIsOnBothSurfaces) {
    std::vector<raster::Pixel> source(20 * 10);
    // The first channel runs from 0 to 199, so no two source pixels are equal and a copy shifted
    // by even one pixel is noticed.
    for (int i = 0; i < 200; ++i) source[i] = raster::MakePixel(i, 255 - i, i / 2);
    struct Row {
        int x, y, w, h, sx, sy;
    };
    // In the second row, sx = -4 puts source column 0 at x = 54 and sy = -2 puts source row 0 at y
    // = 42, so the clip leaves columns 54 to 59 and rows 42 to 44. The fourth row ends at INT_MIN
    // + INT_MAX = -1 and draws nothing. The last shows 18 x 9 pixels although x + w exceeds an
    // int.
    const Row rows[] = {{-5, -3, 20, 10, 0, 0}, {50, 40, 30, 30, -4, -2}, {10, 10, 8, 8, 15, 6},
                        {INT_MIN, 0, INT_MAX, 10, 0, 0}, {0, 0, 20, 10, INT_MIN, INT_MAX}, {3, 4, INT_MAX, INT_MAX, 2, 1}};
    for (const Row& r : rows) {
        std::vector<raster::Pixel> pixels(kW * kH, kPaper);
        raster::Target target = raster::MakeTarget(pixels.data(), kW, kH, kW);
        target.clip = {2, 2, 60, 45};
        raster::Copy(target, r.x, r.y, r.w, r.h, source.data(), 20, 10, 20, r.sx, r.sy);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // Widened before subtracting, since x - INT_MIN does not fit an int.
                const long long sx = static_cast<long long>(x) - r.x + r.sx;
                const long long sy = static_cast<long long>(y) - r.y + r.sy;
                const bool copied = x >= 2 && x < 60 && y >= 2 && y < 45 && x >= r.x &&
                                    static_cast<long long>(x) < static_cast<long long>(r.x) + r.w && y >= r.y &&
                                    static_cast<long long>(y) < static_cast<long long>(r.y) + r.h && sx >= 0 &&
                                    sx < 20 && sy >= 0 && sy < 10;
                // The source is indexed only when copied holds, which has already proved sx and sy
                // to be in range.
                const raster::Pixel want = copied ? source[sy * 20 + sx] : kPaper;
                ASSERT_EQ(pixels[y * kW + x], want) << "copy to " << r.x << "," << r.y << " at " << x << "," << y;
            }
    }
}

// Source and destination are the same memory and overlap. Copying in the wrong order for a given
// direction would read pixels that had already been overwritten.
TEST(ClippedCopy, ScrollsWithinOneSurfaceInEveryDirection) {
    const int shifts[][2] = {{0, 5}, {0, -5}, {7, 0}, {-7, 0}, {3, 4}, {-3, -4}};
    for (const auto& shift : shifts) {
        std::vector<raster::Pixel> pixels(kW * kH);
        // The pair of remainder and quotient is different for every index, so each of the 3072
        // pixels can be told apart.
        for (int i = 0; i < kW * kH; ++i) pixels[i] = raster::MakePixel(i % 251, i / 251, 7);
        // The copy overwrites its own source, so the expected values have to come from a snapshot.
        const std::vector<raster::Pixel> before = pixels;
        const raster::Target target = raster::MakeTarget(pixels.data(), kW, kH, kW);
        raster::Copy(target, shift[0], shift[1], kW, kH, pixels.data(), kW, kH, kW, 0, 0);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const int sx = x - shift[0];
                const int sy = y - shift[1];
                const bool moved = sx >= 0 && sx < kW && sy >= 0 && sy < kH;
                // Pixels the shifted block does not cover keep their old content. With the shift
                // (0, 5), row 5 shows the old row 0 while rows 0 to 4 stay as they were.
                ASSERT_EQ(pixels[y * kW + x], moved ? before[sy * kW + sx] : before[y * kW + x])
                    << "shift " << shift[0] << "," << shift[1] << " at " << x << "," << y;
            }
    }
}

}  // namespace

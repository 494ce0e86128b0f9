// The repaint as a user sees it: one table of viewer states, each with what
// must and must not be on screen afterwards.
#include <algorithm>
#include <climits>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/case_name.h"
#include "render/headless_render.h"

namespace {

using raster::MakePixel;
using raster::Pixel;

// The tests tell the layers apart by exact colour: red marks and arcs, magenta first path, blue
// second path, green samples, black numbers. Several cases look for the absence of red, magenta,
// blue or green with the map on, so the built-in plan must not contain these four. Black is looked
// for as absent only with the map off.
const Pixel kWhite = MakePixel(255, 255, 255);
const Pixel kBlack = MakePixel(0, 0, 0);
const Pixel kRed = MakePixel(255, 0, 0);
const Pixel kMagenta = MakePixel(255, 0, 255);
const Pixel kGreen = MakePixel(0, 128, 0);
const Pixel kBlue = MakePixel(0, 0, 255);

// Both ends belong to the box, unlike the rectangle of PlotExtent, so {0, 0, 0, 0} is one pixel.
struct Box {
    int left, top, right, bottom;  // inclusive
};

// One thing the user must (or must not) see.
struct Expect {
    // Present needs a single pixel of the exact colour, Absent allows none. OnlyMap and Pattern
    // ignore the colour and read every pixel of the box without cutting it to the image, so their
    // boxes must lie inside the plot.
    enum Kind { Present, Absent, OnlyMap, Pattern } kind;
    Pixel colour;
    Box box;
    const char* pattern = nullptr;  // Pattern: rows of 'R'/'W'/'?' (either), box-sized
};

Expect Has(Pixel c, Box b) { return {Expect::Present, c, b}; }
Expect Lacks(Pixel c, Box b) { return {Expect::Absent, c, b}; }
const Box kAll{0, 0, kPlotWidth - 1, kPlotHeight - 1};

struct Row {
    int x1, y1, x2, y2;
};

// An empty tweak leaves the layer switches at their defaults. The expectations are all checked
// against one rendering of the state.
struct PaintCase {
    const char* name;
    std::vector<Row> rows;
    std::vector<std::pair<int, int>> samples;
    std::function<void(PlotData&)> tweak;
    std::vector<Expect> expects;
};

void PrintTo(const PaintCase& c, std::ostream* os) { *os << c.name; }

// The tweak runs last, so it can override anything set from the case. With no rows the end marker
// goes into slot 0 and the table is empty.
void Prepare(PlotData& s, const PaintCase& c) {
    int i = 0;
    for (const Row& r : c.rows) {
        s.m_nX1[i] = r.x1;
        s.m_nY1[i] = r.y1;
        s.m_nX2[i] = r.x2;
        s.m_nY2[i] = r.y2;
        ++i;
    }
    s.m_nX1[i] = s.m_nY1[i] = s.m_nX2[i] = s.m_nY2[i] = -1;
    for (const auto& [x, y] : c.samples) s.AddSample(x, y);
    // Calling an empty std::function throws, and several cases pass nullptr here.
    if (c.tweak) c.tweak(s);
}

// The images and the map rendering are made once and shared by every case, so no case may change
// them. The map is rendered by the painter under test: OnlyMap shows that nothing was drawn over
// the map, not that the map itself is right.
class PlotPainterTest : public ::testing::TestWithParam<PaintCase> {
protected:
    static void SetUpTestSuite() {
        // The images must exist and be loaded before RenderMapOnly, which draws with them.
        images = new PlotImages;
        ASSERT_TRUE(images->LoadBuiltIn());
        map = new PixelImage(RenderMapOnly());
    }
    static void TearDownTestSuite() {
        delete images;
        delete map;
    }
    // Relies on the map being switched on in a new PlotData. With no rows or samples nothing else
    // is drawn.
    static PixelImage RenderMapOnly() {
        PlotData empty;
        return RenderPlot(empty, *images);
    }
    static PlotImages* images;
    static PixelImage* map;
};
PlotImages* PlotPainterTest::images = nullptr;
PixelImage* PlotPainterTest::map = nullptr;

bool Any(const PixelImage& img, Box b, Pixel colour) {
    // The box is cut to the image first. If nothing is left of it the answer is false, which fails
    // a Present and passes an Absent.
    for (int y = std::max(b.top, 0); y <= std::min(b.bottom, img.height - 1); ++y)
        for (int x = std::max(b.left, 0); x <= std::min(b.right, img.width - 1); ++x)
            if (img.At(x, y) == colour) return true;
    return false;
}

TEST_P(PlotPainterTest, ShowsWhatTheStateSays) {
    const PaintCase& c = GetParam();
    PlotData state;
    Prepare(state, c);
    const PixelImage img = RenderPlot(state, *images);
    // The size is checked before any box is read, since OnlyMap and Pattern index the image
    // directly.
    ASSERT_EQ(img.width, kPlotWidth);
    ASSERT_EQ(img.height, kPlotHeight);
    for (const Expect& e : c.expects) {
        const std::string where = "box (" + std::to_string(e.box.left) + "," + std::to_string(e.box.top) + ")-(" +
                                  std::to_string(e.box.right) + "," + std::to_string(e.box.bottom) + ")";
        switch (e.kind) {
            case Expect::Present:
                EXPECT_TRUE(Any(img, e.box, e.colour)) << std::hex << e.colour << " missing in " << where;
                break;
            case Expect::Absent:
                EXPECT_FALSE(Any(img, e.box, e.colour)) << std::hex << e.colour << " unexpected in " << where;
                break;
            case Expect::OnlyMap: {
                // Counted first, so that a case gives one message and not one for each differing
                // pixel.
                int differing = 0;
                for (int y = e.box.top; y <= e.box.bottom; ++y)
                    for (int x = e.box.left; x <= e.box.right; ++x) differing += img.At(x, y) != map->At(x, y);
                EXPECT_EQ(differing, 0) << "pixels that are not the map in " << where;
                break;
            }
            case Expect::Pattern:
                for (int y = e.box.top; y <= e.box.bottom; ++y)
                    for (int x = e.box.left; x <= e.box.right; ++x) {
                        // The pattern is read row by row at the box's width. In the box {47, 48,
                        // 51, 53}, 5 wide, pixel (49, 50) is character 2 * 5 + 2 = 12, an 'R'. The
                        // string must have a character for every pixel of the box.
                        const char p = e.pattern[(y - e.box.top) * (e.box.right - e.box.left + 1) + (x - e.box.left)];
                        if (p == '?') continue;
                        EXPECT_EQ(img.At(x, y), p == 'R' ? kRed : kWhite) << "at " << x << "," << y;
                    }
                break;
        }
    }
}

// Only the layers named stay on.
std::function<void(PlotData&)> Only(std::vector<bool PlotData::*> on) {
    // The list is captured by value because the function is called long after Only has returned.
    return [on](PlotData& s) {
        // Everything goes off first, the map too, so a case that doesn't name the map gets a white
        // background.
        for (bool PlotData::*layer : {&PlotData::m_bShowNumbers, &PlotData::m_bShowMap,
                                          &PlotData::m_bShowFirstPath, &PlotData::m_bShowSecondPath,
                                          &PlotData::m_bShowMarks, &PlotData::m_bShowSamples})
            s.*layer = false;
        for (auto layer : on) s.*layer = true;
    };
}
std::function<void(PlotData&)> Off(bool PlotData::*layer) {
    return [layer](PlotData& s) { s.*layer = false; };
}

// Three rows far apart; each arc's rectangle is its two points grown by 5.
const std::vector<Row> kThree{{100, 200, 150, 120}, {300, 100, 400, 60}, {300, 500, 450, 400}};
const std::vector<std::pair<int, int>> kSamples{{60, 600}, {250, 650}};
// The sides of each arc's ellipse, half way down: clockwise from the second
// point (upper right) runs down the right side, counter-clockwise the left.
Box LeftSide(const Row& r) {
    // For the first row of kThree, (100,200) to (150,120), the middle is y = 160 and the box is x
    // 95..97, y 157..163. Minimum and maximum are used because the two points may come in either
    // order.
    const int cy = (std::min(r.y1, r.y2) + std::max(r.y1, r.y2)) / 2;
    return {std::min(r.x1, r.x2) - 5, cy - 3, std::min(r.x1, r.x2) - 3, cy + 3};
}
// For the same row this is x 152..155, y 157..163. Checking one side for red and the other for
// none is what tells the arc's direction.
Box RightSide(const Row& r) {
    const int cy = (std::min(r.y1, r.y2) + std::max(r.y1, r.y2)) / 2;
    return {std::max(r.x1, r.x2) + 2, cy - 3, std::max(r.x1, r.x2) + 5, cy + 3};
}
// Six rows of five characters, joined by the compiler into one string of 30. A mark at a second
// point (x, y) covers x - 3 to x + 1 and y - 2 to y + 3, so at (50, 50) it fills x 47..51 and y
// 48..53.
const char kMarkPattern[] = "RRWRR" "RRWRR" "WRRRW" "WRRRW" "RRWRR" "RRWRR";
// The mark where its own arc's lead-in line may cross the white pixels.
const char kMarkUnderLine[] = "RR?RR" "RR?RR" "?RRR?" "?RRR?" "RR?RR" "RR?RR";

// The small boxes on the paths are the midpoints of their segments, with one pixel to spare. The
// first path joins the first points, so (100,200) and (300,100) give magenta at (200,150). The
// second joins the second points, so (150,120) and (400,60) give blue at (275,90). Rows one and
// three have their arc on the right side and row two on the left. New cases need a name of their
// own.
INSTANTIATE_TEST_SUITE_P(
    States, PlotPainterTest,
    ::testing::Values(
        PaintCase{"EmptyShowsTheMapOnly", {}, {}, nullptr, {{Expect::OnlyMap, 0, kAll}}},
        PaintCase{"EmptyWithMapOffIsWhite",
                  {}, {}, Off(&PlotData::m_bShowMap),
                  {Lacks(kBlack, kAll), Lacks(kRed, kAll), Lacks(kGreen, kAll)}},
        PaintCase{"OneRowHasNoPathButNumberMarkAndArc",
                  {{100, 200, 150, 120}}, {}, Off(&PlotData::m_bShowMap),
                  {Lacks(kMagenta, kAll), Lacks(kBlue, kAll),
                   // the number's box starts 7 left of and 10 above the first point
                   Has(kBlack, {93, 190, 108, 205}), Lacks(kBlack, {0, 0, 92, 695}),
                   Lacks(kBlack, {0, 0, 520, 189}),
                   {Expect::Pattern, 0, {147, 118, 151, 123}, kMarkUnderLine},
                   Has(kRed, RightSide({100, 200, 150, 120})), Lacks(kRed, LeftSide({100, 200, 150, 120}))}},
        PaintCase{"ThreeRowsAlternateTheArcDirection",
                  kThree, {}, Only({&PlotData::m_bShowMarks}),
                  {Has(kRed, RightSide(kThree[0])), Lacks(kRed, LeftSide(kThree[0])),
                   Has(kRed, LeftSide(kThree[1])), Lacks(kRed, RightSide(kThree[1])),
                   Has(kRed, RightSide(kThree[2])), Lacks(kRed, LeftSide(kThree[2]))}},
        PaintCase{"ThreeRowsJoinBothPaths",
                  kThree, {}, Only({&PlotData::m_bShowFirstPath, &PlotData::m_bShowSecondPath}),
                  {Has(kMagenta, {199, 149, 201, 151}), Has(kMagenta, {299, 299, 301, 301}),
                   Has(kBlue, {274, 89, 276, 91}), Has(kBlue, {424, 229, 426, 231}),
                   Lacks(kRed, kAll), Lacks(kBlack, kAll)}},
        PaintCase{"MinusOneInTheFirstColumnEndsAllButTheSecondPath",
                  {{100, 100, 120, 120}, {-1, 300, 200, 300}, {400, 500, 300, 400}}, {},
                  Off(&PlotData::m_bShowMap),
                  {Lacks(kMagenta, kAll),  // one row left: no segment
                   Has(kBlue, {159, 209, 161, 211}), Has(kBlue, {249, 349, 251, 351}),
                   Lacks(kBlack, {300, 0, 520, 695}),  // no number 3
                   Lacks(kRed, {280, 380, 520, 695})}},  // no third mark or arc
        PaintCase{"MinusOneInTheThirdColumnEndsOnlyTheSecondPath",
                  {{100, 100, 120, 120}, {200, 300, -1, 300}, {400, 500, 300, 400}}, {},
                  Only({&PlotData::m_bShowFirstPath, &PlotData::m_bShowSecondPath,
                        &PlotData::m_bShowNumbers}),
                  {Lacks(kBlue, kAll), Has(kMagenta, {149, 199, 151, 201}), Has(kMagenta, {299, 399, 301, 401}),
                   Has(kBlack, {393, 490, 410, 505})}},
        PaintCase{"SamplesAreGreenDotsEvenAtTheEdges",
                  {}, {{0, 0}, {520, 695}, {260, 348}}, Only({&PlotData::m_bShowSamples}),
                  {Has(kGreen, {0, 0, 0, 0}), Has(kGreen, {520, 695, 520, 695}),
                   Has(kGreen, {259, 347, 261, 349}), Lacks(kGreen, {0, 3, 255, 340}),
                   Lacks(kGreen, {264, 352, 515, 690})}},
        PaintCase{"MarkAtFiftyCoversX47To51AndY48To53",
                  {{400, 600, 450, 650}, {50, 10, 50, 50}}, {}, Only({&PlotData::m_bShowMarks}),
                  {{Expect::Pattern, 0, {47, 48, 51, 53}, kMarkPattern}, Lacks(kRed, {46, 48, 46, 53}),
                   Lacks(kRed, {47, 47, 51, 47})}},
        PaintCase{"NumbersOffHidesTheText", kThree, kSamples, Only({&PlotData::m_bShowFirstPath}),
                  {Lacks(kBlack, kAll), Has(kMagenta, kAll)}},
        PaintCase{"MapOffShowsWhite", kThree, kSamples, Off(&PlotData::m_bShowMap),
                  {Lacks(MakePixel(192, 192, 192), kAll), Has(kRed, kAll), Has(kGreen, kAll)}},
        PaintCase{"FirstPathOffHidesMagenta", kThree, kSamples, Off(&PlotData::m_bShowFirstPath),
                  {Lacks(kMagenta, kAll), Has(kBlue, kAll)}},
        PaintCase{"SecondPathOffHidesBlue", kThree, kSamples, Off(&PlotData::m_bShowSecondPath),
                  {Lacks(kBlue, kAll), Has(kMagenta, kAll)}},
        PaintCase{"MarksOffHidesRed", kThree, kSamples, Off(&PlotData::m_bShowMarks),
                  {Lacks(kRed, kAll), Has(kGreen, kAll)}},
        PaintCase{"SamplesOffHidesGreen", kThree, kSamples, Off(&PlotData::m_bShowSamples),
                  {Lacks(kGreen, kAll), Has(kRed, kAll)}},
        PaintCase{"EverythingOnOverTheMap", kThree, kSamples, nullptr,
                  {Has(kRed, kAll), Has(kGreen, kAll), Has(kBlue, kAll), Has(kMagenta, kAll),
                   {Expect::OnlyMap, 0, {0, 0, 40, 40}}}}),
    CaseNamed());

TEST(PlotPainter, ExtremeCoordinatesFinishAndStayInBounds) {
    PlotImages images;
    ASSERT_TRUE(images.LoadBuiltIn());
    PlotData state;
    // A row from small to big spans 4294967294, more than an int can hold, so widths and midpoints
    // taken in 32 bits would overflow.
    const int big = 2147483647, small = -2147483647;
    const Row rows[] = {{small, small, big, big}, {big, small, small, big}, {0, 0, big, 0}, {small, 5, 300, 300}};
    int i = 0;
    for (const Row& r : rows) {
        state.m_nX1[i] = r.x1, state.m_nY1[i] = r.y1, state.m_nX2[i] = r.x2, state.m_nY2[i] = r.y2;
        ++i;
    }
    state.m_nX1[i] = state.m_nY1[i] = state.m_nX2[i] = state.m_nY2[i] = -1;
    state.AddSample(big, big);
    state.AddSample(small, small);
    const PixelImage img = RenderPlot(state, images);
    // Getting here at all is the main check. What is drawn is not looked at.
    EXPECT_EQ(img.width, kPlotWidth);
}

}  // namespace

namespace {

// Offsets from points at the 32-bit limits are exact: nothing wraps round
// to the other end of the range and across the plot.
TEST(PlotPainter, SamplesAtTheLimitsDrawNothingOnThePlot) {
    PlotImages images;
    ASSERT_TRUE(images.LoadBuiltIn());
    PlotData state;
    state.m_bShowMap = false;
    // The two mixed points have one coordinate on the plot, so that only the other keeps the dot
    // off it. In 32 bits INT_MIN - 3 would wrap round to INT_MAX - 2.
    for (auto [x, y] : {std::pair{INT_MIN, INT_MIN}, {INT_MIN, 100}, {100, INT_MIN}}) state.AddSample(x, y);
    const PixelImage img = RenderPlot(state, images);
    EXPECT_EQ(std::count(img.pixels.begin(), img.pixels.end(), kGreen), 0);
}

// A row whose arc rectangle, grown by 5, reaches past the lower limit: its
// arc is the one of the exact rectangle, along the plot's bottom and top.
TEST(PlotPainter, AnArcRectangleBeyondTheLimitsIsExact) {
    PlotImages images;
    ASSERT_TRUE(images.LoadBuiltIn());
    PlotData state;
    // Only marks, arcs and samples stay on, and there are no samples, so any red is the arc or the
    // mark.
    state.m_bShowMap = state.m_bShowNumbers = state.m_bShowFirstPath = state.m_bShowSecondPath = false;
    // Grown by 5, the left edge is INT_MIN - 3, which an int can't hold. Both points are at y =
    // 300, so the rectangle runs only from 295 to 305, and the plot shows the right end of a very
    // long, flat ellipse.
    const int x1 = INT_MIN + 2, y1 = 300, x2 = 100, y2 = 300;
    state.m_nX1[0] = x1, state.m_nY1[0] = y1, state.m_nX2[0] = x2, state.m_nY2[0] = y2;
    // Ending the first column is enough here, because the second path, which doesn't stop at it,
    // is switched off.
    state.m_nX1[1] = -1;
    const PixelImage drawn = RenderPlot(state, images);

    std::vector<Pixel> expected(std::size_t(kPlotWidth) * kPlotHeight, kWhite);
    const raster::Target target = raster::MakeTarget(expected.data(), kPlotWidth, kPlotHeight, kPlotWidth);
    // The expected arc runs from the second point to the first, as the painter's does. The cast
    // comes before the subtraction, so the left edge is worked out in 64 bits.
    raster::ArcTo(target, {1, kRed}, {x2, y2}, std::int64_t(x1) - 5, y1 - 5, x2 + 5, y2 + 5, {x2, y2}, {x1, y1},
                  true);
    int reds = 0;
    for (int y = 0; y < kPlotHeight; ++y)
        for (int x = 0; x < kPlotWidth; ++x) {
            // The expected picture has no mark, so the mark's box, x 97..101 and y 298..303, is
            // left out of the comparison.
            if (x >= x2 - 3 && x <= x2 + 1 && y >= y2 - 2 && y <= y2 + 3) continue;  // the mark
            const std::size_t at = std::size_t(y) * kPlotWidth + std::size_t(x);
            ASSERT_EQ(drawn.pixels[at] == kRed, expected[at] == kRed) << x << "," << y;
            reds += expected[at] == kRed;
        }
    // Two pictures without any red would also agree. This makes sure that the arc really crosses
    // the plot.
    EXPECT_GT(reds, 90);
}

}  // namespace

namespace {

// Nothing but the background lies outside the plot's extent: random states
// drawn on white, every other pixel inside it.
TEST(PlotPainter, EverythingDrawnLiesWithinThePlotExtent) {
    PlotImages images;
    ASSERT_TRUE(images.LoadBuiltIn());
    // The fixed seed repeats the same rounds on every run with the same standard library.
    std::mt19937 random(5);
    auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int round = 0; round < 40; ++round) {
        PlotData state;
        state.m_bShowMap = false;
        // Half the rounds have up to 30 rows, the others a long table of 900 to 1023. The end
        // marker goes into slot `rows`, so at most into slot 1023.
        const int rows = in(0, 1) ? in(0, 30) : in(900, 1023), cx = in(0, 520), cy = in(0, 695), spread = in(1, 200);
        for (int i = 0; i < rows; ++i) {
            state.m_nX1[i] = cx + in(-spread, spread), state.m_nY1[i] = cy + in(-spread, spread);
            state.m_nX2[i] = cx + in(-spread, spread), state.m_nY2[i] = cy + in(-spread, spread);
        }
        state.m_nX1[rows] = state.m_nY1[rows] = state.m_nX2[rows] = state.m_nY2[rows] = -1;
        // In about a quarter of the rounds that have rows, the extent must still take in the
        // second points of rows after the first column's end.
        if (rows > 0 && in(0, 3) == 0) state.m_nX1[in(0, rows - 1)] = -1;  // the second path goes on alone
        for (int i = in(0, 20); i > 0; --i) state.AddSample(cx + in(-spread, spread), cy + in(-spread, spread));
        const CRect extent = PlotExtent(state);
        const PixelImage img = RenderPlot(state, images);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                // The right and bottom edges are already outside. The test works one way only: an
                // extent that is too large passes, one that is too small fails as soon as
                // something is drawn beyond it.
                const bool outside = x < extent.left || x >= extent.right || y < extent.top || y >= extent.bottom;
                if (outside) {
                    ASSERT_EQ(img.At(x, y), kWhite) << "round " << round << " at " << x << "," << y;
                }
            }
    }
}

}  // namespace

// Whole repaints against the plain drawing of the same layers
// (support/plain_plot.h): random states of every kind, every layer switch,
// paints of the whole plot and of small parts of it (the 6 x 6 square after
// adding a sample), the built-in plan and full-colour ones of other sizes.
// Not one pixel may differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/device_context.h"
#include "platform/raster/bmp_decode.h"
#include "platform/resources.h"
#include "render/headless_render.h"
#include "support/plain_plot.h"

namespace {

using raster::Pixel;

// All the choices of one test come from one engine, each draw taking the sequence on, so a draw
// added or moved changes every state after it. In includes both its ends and needs lo <= hi.
class Random {
public:
    explicit Random(unsigned seed) : engine_(seed) {}
    int In(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }
    bool Chance(int percent) { return In(1, 100) <= percent; }

private:
    std::mt19937 engine_;
};

// Writes the slot after the last row, so the arrays must hold one entry more than the rows filled.
// All four columns are ended because the second path stops at its own columns, not at the first.
void EndTable(PlotData& s, int rows) {
    s.m_nX1[rows] = s.m_nY1[rows] = s.m_nX2[rows] = s.m_nY2[rows] = PlotData::kEnd;
}

// Rows along a walk through the plot and samples on it, all moved by `offset`.
void Walk(PlotData& s, Random& r, int offset) {
    const int rows = r.In(1, PlotData::kMaxRows);
    int x = r.In(0, 520), y = r.In(0, 695);
    for (int i = 0; i < rows; ++i) {
        // The walk may step up to 20 pixels outside the plot (x -20..540), so that rows also cross
        // its edges.
        x = std::clamp(x + r.In(-15, 15), -20, 540);
        y = std::clamp(y + r.In(-15, 15), -20, 715);
        // The offset is added after the clamp. The second points reach 45 further out, so an
        // offset must leave that much room below the int limits.
        s.m_nX1[i] = x + offset, s.m_nY1[i] = y + offset;
        s.m_nX2[i] = x + r.In(-45, 45) + offset, s.m_nY2[i] = y + r.In(-45, 45) + offset;
    }
    EndTable(s, rows);
    for (int i = r.In(0, PlotData::kMaxSamples); i > 0; --i) s.AddSample(r.In(-5, 525) + offset, r.In(-5, 700) + offset);
}

// A quarter of the values lie within 10 of the plot, a quarter within 700 of either int limit, and
// half are any int at all.
int AnyCoordinate(Random& r, int extent) {
    switch (r.In(0, 3)) {
        case 0: return r.In(-10, extent + 10);
        case 1: return r.In(0, 1) ? r.In(INT_MAX - 700, INT_MAX) : r.In(INT_MIN, INT_MIN + 700);
        default: return r.In(INT_MIN, INT_MAX);
    }
}

// Rows and samples anywhere in the 32-bit range, many near the plot or the limits.
void Anywhere(PlotData& s, Random& r) {
    const int rows = r.In(1, 300);
    for (int i = 0; i < rows; ++i) {
        s.m_nX1[i] = AnyCoordinate(r, 520), s.m_nY1[i] = AnyCoordinate(r, 695);
        s.m_nX2[i] = AnyCoordinate(r, 520), s.m_nY2[i] = AnyCoordinate(r, 695);
        // A random kEnd in the first column would cut the table short and leave the later rows'
        // numbers, marks and arcs untested.
        if (s.m_nX1[i] == PlotData::kEnd) s.m_nX1[i] = 0;
    }
    EndTable(s, rows);
    for (int i = r.In(0, 200); i > 0; --i) s.AddSample(AnyCoordinate(r, 520), AnyCoordinate(r, 695));
}

// A few rows whose ellipses are just small enough to trace, through the plot.
void NearTheTraceLimit(PlotData& s, Random& r) {
    const int rows = r.In(1, 5);
    for (int i = 0; i < rows; ++i) {
        // The arc's rectangle is the row's two points grown by 5 on each side, so its width and
        // height together come to 20 more than this: 65533 to 65536.
        const int sides = 65536 - 20 - r.In(0, 3);
        // One row in four is very flat, 1 to 60 wide and some 65000 high. The others keep both
        // sides at 40 or more.
        const int width = r.In(0, 3) == 0 ? r.In(1, 60) : r.In(40, sides - 40);
        const int height = sides - width;
        const double angle = r.In(0, 62831) / 10000.0;
        // Solved so that the ellipse's point at this angle falls on a random column of the plot.
        // With width 100, angle 0 and column 300, left is 300 - 55 * 2 + 5 = 195, and the grown
        // right edge is 195 + 100 + 5 = 300.
        const int left = int(std::lround(r.In(0, 520) - (width / 2.0 + 5) * (1 + std::cos(angle)) + 5));
        const int top = int(std::lround(r.In(0, 695) - (height / 2.0 + 5) * (1 + std::sin(angle)) + 5));
        // The flips choose which corner of the rectangle the first point takes, so arcs start and
        // end at all four.
        const bool flipX = r.In(0, 1), flipY = r.In(0, 1);
        s.m_nX1[i] = flipX ? left : left + width, s.m_nX2[i] = flipX ? left + width : left;
        s.m_nY1[i] = flipY ? top : top + height, s.m_nY2[i] = flipY ? top + height : top;
        if (s.m_nX1[i] == PlotData::kEnd) s.m_nX1[i] = 0;
    }
    EndTable(s, rows);
}

struct Kind {
    const char* name;
    int states;
    std::function<void(PlotData&, Random&)> fill;
};

void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }

// The area a paint draws on.
raster::ClipRect PaintArea(Random& r, const PlotData& s, int w, int h) {
    switch (r.In(0, 4)) {
        case 0:
        case 1: return {0, 0, w, h};
        case 2: {  // after adding a sample
            // Seven times in ten each coordinate is that of some sample. The two are drawn apart,
            // so the square may take x from one sample and y from another.
            const int x = s.m_nSamples > 0 && r.Chance(70) ? s.m_nSampleX[r.In(0, s.m_nSamples - 1)] : r.In(0, w);
            const int y = s.m_nSamples > 0 && r.Chance(70) ? s.m_nSampleY[r.In(0, s.m_nSamples - 1)] : r.In(0, h);
            // Clamped before the 3 is added or taken away: a sample at INT_MAX gives a right edge
            // of exactly INT_MAX instead of overflowing.
            return {std::clamp(x, INT_MIN + 3, INT_MAX - 3) - 3, std::clamp(y, INT_MIN + 3, INT_MAX - 3) - 3,
                    std::clamp(x, INT_MIN + 3, INT_MAX - 3) + 3, std::clamp(y, INT_MIN + 3, INT_MAX - 3) + 3};
        }
        // May reach outside the bitmap, and may be empty or have its left edge beyond its right
        // one.
        case 3: return {r.In(-20, w), r.In(-20, h), r.In(0, w + 20), r.In(0, h + 20)};
        default: return {r.In(0, w / 2), r.In(0, h / 2), r.In(w / 2, w), r.In(h / 2, h)};
    }
}

PixelImage Image(GdiBitmap& bits) {
    return {bits.width, bits.height, {bits.Bits(), bits.Bits() + std::size_t(bits.width) * std::size_t(bits.height)}};
}

// The built-in plan's pixels, decoded apart from the images under test: the
// painter's map copies from the plan's palette indices, and must go on doing
// so (reading its pixels would turn it into a 32-bit plan).
PixelImage BuiltInPlan() {
    const EmbeddedResource* r = FindEmbeddedResource("map");
    PixelImage plan;
    if (r == nullptr || !DecodeBmp(r->data, r->size, plan.width, plan.height, plan.pixels)) ADD_FAILURE();
    return plan;
}

class PlotDifferentialTest : public ::testing::TestWithParam<Kind> {};

TEST_P(PlotDifferentialTest, RepaintsArePlainDrawings) {
    const Kind& kind = GetParam();
    // Seeding from the name gives each kind its own sequence, so renaming a kind changes its
    // states.
    Random r(unsigned(std::hash<std::string>()(kind.name) & 0xFFFFFFu));
    auto images = std::make_unique<PlotImages>();
    ASSERT_TRUE(images->LoadBuiltIn());
    const PixelImage mark = Image(*images->m_bmpMark.GetBitmap());
    const PixelImage builtIn = BuiltInPlan();
    PixelImage plan = builtIn;
    int failures = 0;
    // Stops after three failing states, as each one prints its own message.
    for (int n = 0; n < kind.states && failures < 3; ++n) {
        auto state = std::make_unique<PlotData>();
        kind.fill(*state, r);
        // Each layer is on in four states of five, so all six are on together in about a quarter
        // of them (0.8 to the sixth).
        for (bool PlotData::*layer : {&PlotData::m_bShowNumbers, &PlotData::m_bShowMap,
                                          &PlotData::m_bShowFirstPath, &PlotData::m_bShowSecondPath,
                                          &PlotData::m_bShowMarks, &PlotData::m_bShowSamples})
            (*state).*layer = r.Chance(80);
        // The built-in plan (as loaded, in palette indices), or a full-colour
        // one of another size.
        if (r.Chance(30)) {
            plan = PixelImage();
            plan.width = r.In(1, 800), plan.height = r.In(1, 900);
            for (int k = 0; k < plan.width * plan.height; ++k)
                plan.pixels.push_back(raster::MakePixel(r.In(0, 255), r.In(0, 255), r.In(0, 255)));
            ASSERT_TRUE(images->UseMap(plan));
        } else if (plan.width != builtIn.width || plan.pixels != builtIn.pixels) {
            // Loading afresh brings the palette indices back, which handing the decoded pixels to
            // UseMap would not. When the plan is already the built-in one, the same images serve
            // the next state too.
            images = std::make_unique<PlotImages>();
            ASSERT_TRUE(images->LoadBuiltIn());
            plan = builtIn;
        }
        // One time in five each side is chosen apart from the plan's, so the client may be smaller
        // or larger than the map.
        const int w = r.Chance(80) ? images->MapWidth() : r.In(1, 900);
        const int h = r.Chance(80) ? images->MapHeight() : r.In(1, 900);
        const raster::ClipRect area = PaintArea(r, *state, w, h);
        const Pixel background = raster::MakePixel(r.In(0, 255), 77, 99);

        CBitmap client;
        auto* bits = new GdiBitmap;
        bits->width = w, bits->height = h;
        bits->pixels.assign(std::size_t(w) * std::size_t(h), background);
        client.Attach(bits);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&client);
        // Both drawings get the same clip and start from the same background. The whole bitmap is
        // compared, so a pixel painted outside the area by only one of them counts as a
        // difference.
        dc.m_hDC->target.clip = area;
        PaintPlot(dc, *state, images->m_dcMap, images->m_dcMark, images->MapWidth(), images->MapHeight());

        std::vector<Pixel> plain(std::size_t(w) * std::size_t(h), background);
        PlainPaintPlot({plain.data(), w, h, w, area}, *state, plan, mark);

        int differing = 0;
        std::string first;
        // The index counts along the rows: with w = 521, index 1044 is pixel (2,2). Only the first
        // difference is named, the rest are counted.
        for (std::size_t i = 0; i < plain.size(); ++i)
            if (bits->pixels[i] != plain[i] && differing++ == 0)
                first = "(" + std::to_string(i % std::size_t(w)) + "," + std::to_string(i / std::size_t(w)) + ")";
        EXPECT_EQ(differing, 0) << kind.name << " state " << n << " on " << w << " x " << h << ", paint area "
                                << area.left << "," << area.top << "," << area.right << "," << area.bottom << ": "
                                << differing << " pixels differ, first at " << first;
        failures += differing != 0;
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, PlotDifferentialTest,
    ::testing::Values(Kind{"WalksThroughThePlot", 12, [](PlotData& s, Random& r) { Walk(s, r, 0); }},
                      Kind{"FarOffThePlot", 8,
                           [](PlotData& s, Random& r) {
                               // The largest offsets leave 1647 below the int limit, enough for
                               // the walk's furthest point. With -600 and 700 the walk lies just
                               // left and just right of the plot's columns 0..520.
                               const int offsets[] = {1000000, -1000000, 2147482000, -2147482000, -600, 700};
                               Walk(s, r, offsets[r.In(0, 5)]);
                           }},
                      Kind{"AnywhereInTheIntRange", 10, Anywhere},
                      Kind{"NearTheTraceLimit", 6, NearTheTraceLimit}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace

// Zoomed, reduced and scrolled views: every client pixel shows the plan pixel
// the view's definition gives, taken from the plot drawn at 1:1 (the layers
// as much as the plan), in any order of views on one canvas; and the view's
// arithmetic: clicks, invalid squares, zooming around the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/headless_render.h"
#include "render/view_painter.h"
#include "support/view_pictures.h"

namespace {

struct ViewCase {
    const char* name;
    bool largePlan;  // 1400 x 1100 with a pattern; else the built-in plan
    int steps;       // zoom steps from 1:1 (negative: out)
    int scrollX, scrollY;
    int clientWidth, clientHeight;
};


// In this order on one canvas: what a reduced view leaves behind must not
// show in the next.
const ViewCase kViews[] = {
    {"BuiltInTwice", false, 1, 0, 0, 521, 696},
    {"BuiltInEightTimesScrolled", false, 7, 1234, 2001, 521, 696},
    {"BuiltInSixteenTimesAtTheEdge", false, 15, 100000, 100000, 521, 696},
    {"LargeAtOneScrolled", true, 0, 311, 207, 521, 696},
    {"LargeQuarter", true, -2, 0, 0, 521, 696},
    {"LargeHalfScrolled", true, -1, 93, 41, 521, 696},
    {"LargeQuarterScrolled", true, -2, 17, 33, 300, 200},
    {"LargeThreeTimes", true, 2, 997, 1301, 521, 696},
    {"LargeHalfInAWideWindow", true, -1, 0, 0, 900, 696},
    {"LargeQuarterAgain", true, -2, 5, 3, 521, 696},
};

void FillRows(PlotData& s) {
    // Rows near the plan's corners and beyond its right edge; samples too.
    const int rows[][4] = {{100, 150, 110, 160}, {200, 250, 190, 240}, {510, 690, 530, 640},
                           {1300, 1000, 1390, 1090}, {700, 300, 1600, 320}, {5, 5, 40, 9}};
    int i = 0;
    for (const auto& r : rows) {
        s.m_nX1[i] = r[0];
        s.m_nY1[i] = r[1];
        s.m_nX2[i] = r[2];
        s.m_nY2[i] = r[3];
        ++i;
    }
    s.m_nX1[i] = s.m_nY1[i] = s.m_nX2[i] = s.m_nY2[i] = PlotData::kEnd;
    s.AddSample(50, 60);
    s.AddSample(1000, 800);
    s.AddSample(2, 2);
}

class ViewPaintTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        builtIn = new PlotImages;
        large = new PlotImages;
        ASSERT_TRUE(builtIn->LoadBuiltIn());
        ASSERT_TRUE(large->LoadBuiltIn());
        ASSERT_TRUE(large->UseMap(PatternPlan(1400, 1100)));
        canvas = new PlanCanvas;
    }
    static void TearDownTestSuite() {
        delete canvas;
        delete large;
        delete builtIn;
    }
    static PlotImages* builtIn;
    static PlotImages* large;
    static PlanCanvas* canvas;
};
PlotImages* ViewPaintTest::builtIn = nullptr;
PlotImages* ViewPaintTest::large = nullptr;
PlanCanvas* ViewPaintTest::canvas = nullptr;

PlotView MakeView(const ViewCase& c, const PlotImages& images) {
    PlotView view;
    view.SetPlanSize(images.MapWidth(), images.MapHeight());
    view.SetClientSize(c.clientWidth, c.clientHeight);
    for (int i = 0; i < std::abs(c.steps); ++i) EXPECT_TRUE(view.StepZoom(c.steps > 0, CPoint(0, 0)));
    view.ScrollTo(c.scrollX, c.scrollY);
    return view;
}

// The client area after one paint of the view (on white, the window's background).
PixelImage Paint(const PlotView& view, const PlotData& state, PlotImages& images, PlanCanvas& canvas,
                 int width, int height, CRect clip = CRect()) {
    return RenderClient(width, height, [&](CDC& dc) {
        if (!clip.IsRectEmpty()) dc.IntersectClipRect(clip.left, clip.top, clip.right, clip.bottom);
        PaintViewed(dc, view, state, images, canvas);
    });
}

std::string FirstDifference(const PixelImage& a, const PixelImage& b) {
    int count = 0;
    std::string first;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.At(x, y) != b.At(x, y) && count++ == 0)
                first = " first at (" + std::to_string(x) + "," + std::to_string(y) + ")";
    return count ? std::to_string(count) + " pixels differ;" + first : "";
}

TEST_F(ViewPaintTest, EveryViewShowsThePlotAtOneToOneThroughItsDefinition) {
    for (const ViewCase& c : kViews) {
        SCOPED_TRACE(c.name);
        PlotImages& images = c.largePlan ? *large : *builtIn;
        PlotData state;
        FillRows(state);
        const PlotView view = MakeView(c, images);
        // Twice: all layers, then with less drawn, where nothing of the first may show.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            if (round == 1) state.m_bShowMarks = state.m_bShowFirstPath = state.m_bShowMap = false;
            // The plot at 1:1 as far as this view reaches, beyond the plan too.
            const CRect reach = view.PlanRectShownBy(CRect(0, 0, c.clientWidth, c.clientHeight));
            const PixelImage full = RenderPlot(state, images, std::max(reach.right, 1), std::max(reach.bottom, 1));
            const PixelImage expected = ExpectedView(full, view.ZoomIn(), view.ZoomOut(), view.Scroll().x,
                                                     view.Scroll().y, c.clientWidth, c.clientHeight);
            EXPECT_EQ(FirstDifference(Paint(view, state, images, *canvas, c.clientWidth, c.clientHeight), expected),
                      "");
        }
    }
}

// A paint of part of the client area draws only there, and the same pixels.
TEST_F(ViewPaintTest, APartialPaintDrawsOnlyItsAreaAndTheSamePixels) {
    for (const ViewCase& c : {kViews[1], kViews[4], kViews[5]}) {
        SCOPED_TRACE(c.name);
        PlotImages& images = c.largePlan ? *large : *builtIn;
        PlotData state;
        FillRows(state);
        const PlotView view = MakeView(c, images);
        const PixelImage whole = Paint(view, state, images, *canvas, c.clientWidth, c.clientHeight);
        const CRect part(37, 51, 141, 120);
        const PixelImage partial = Paint(view, state, images, *canvas, c.clientWidth, c.clientHeight, part);
        for (int y = 0; y < c.clientHeight; ++y)
            for (int x = 0; x < c.clientWidth; ++x) {
                const bool inside = x >= part.left && x < part.right && y >= part.top && y < part.bottom;
                ASSERT_EQ(partial.At(x, y), inside ? whole.At(x, y) : raster::MakePixel(255, 255, 255))
                    << "(" << x << "," << y << ")";
            }
    }
}

// A plan replaced by another of the same size (whose bitmap may well come
// back at the old one's address) shows the new plan in reduced views.
TEST_F(ViewPaintTest, AReplacedPlanOfTheSameSizeShowsInReducedViews) {
    PlotImages images;
    ASSERT_TRUE(images.LoadBuiltIn());
    PlanCanvas ownCanvas;
    PlotData state;
    FillRows(state);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        PixelImage plan = PatternPlan(1400, 1100);
        for (raster::Pixel& p : plan.pixels) p ^= raster::Pixel(round * 0x203040);
        ASSERT_TRUE(images.UseMap(std::move(plan)));
        for (const ViewCase& c : {kViews[4], kViews[5]}) {
            SCOPED_TRACE(c.name);
            const PlotView view = MakeView(c, images);
            const CRect reach = view.PlanRectShownBy(CRect(0, 0, c.clientWidth, c.clientHeight));
            const PixelImage full = RenderPlot(state, images, reach.right, reach.bottom);
            const PixelImage expected = ExpectedView(full, view.ZoomIn(), view.ZoomOut(), view.Scroll().x,
                                                     view.Scroll().y, c.clientWidth, c.clientHeight);
            EXPECT_EQ(FirstDifference(Paint(view, state, images, ownCanvas, c.clientWidth, c.clientHeight), expected),
                      "");
        }
    }
}

// --- the view's arithmetic ----------------------------------------------------

PlotView LargeView(int steps) {
    PlotView view;
    view.SetPlanSize(5000, 5000);
    view.SetClientSize(521, 696);
    for (int i = 0; i < std::abs(steps); ++i) view.StepZoom(steps > 0, CPoint(0, 0));
    view.ScrollTo(123, 456);
    return view;
}

// The client block of a plan pixel holds exactly the client pixels that show it.
TEST(PlotViewTest, ClicksAndTheBlocksOfPlanPixelsAgree) {
    for (int steps : {-2, -1, 0, 1, 7, 15}) {
        SCOPED_TRACE(steps);
        const PlotView view = LargeView(steps);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const CPoint plan = view.PlanPixelAt(CPoint(x, y));
                const CRect block = view.ClientRectOf(CRect(plan.x, plan.y, plan.x + 1, plan.y + 1));
                ASSERT_TRUE(x >= block.left && x < block.right && y >= block.top && y < block.bottom);
                const int size = view.ZoomIn();
                ASSERT_EQ(block.Width(), size);
                ASSERT_EQ(block.Height(), size);
            }
    }
}

struct PointerCase {
    const char* name;
    int planWidth, planHeight;
    CPoint pointer;
};

TEST(PlotViewTest, ZoomingKeepsThePlanPixelUnderThePointer) {
    const PointerCase cases[] = {{"BuiltIn", 521, 696, {260, 348}}, {"Large", 5000, 5000, {100, 600}}};
    for (const PointerCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlotView view;
        view.SetPlanSize(c.planWidth, c.planHeight);
        view.SetClientSize(521, 696);
        const CPoint start = view.PlanPixelAt(c.pointer);
        int steps = 0;
        while (view.StepZoom(true, c.pointer)) {
            ++steps;
            const CPoint now = view.PlanPixelAt(c.pointer);
            EXPECT_LE(std::abs(now.x - start.x), 1) << view.ZoomIn() << "x";
            EXPECT_LE(std::abs(now.y - start.y), 1) << view.ZoomIn() << "x";
        }
        EXPECT_EQ(steps, 15);
        EXPECT_EQ(view.ZoomIn(), 16);
        while (view.StepZoom(false, c.pointer)) {
        }
        // The built-in plan fits at 1:1; only a larger one goes to 1/2 and 1/4.
        EXPECT_EQ(view.ZoomOut(), c.planWidth > 521 ? 4 : 1);
    }
}

TEST(PlotViewTest, TheViewStaysOnThePlan) {
    PlotView view;
    view.SetPlanSize(521, 696);
    view.SetClientSize(521, 696);
    EXPECT_FALSE(view.ScrollBy(10, 10));  // 1:1 fits: nowhere to go
    EXPECT_TRUE(view.IsClassic());
    view.StepZoom(true, CPoint(0, 0));
    EXPECT_TRUE(view.ScrollBy(100000, -5));
    EXPECT_EQ(view.Scroll().x, 2 * 521 - 521);
    EXPECT_EQ(view.Scroll().y, 0);
    view.CentreOn(260, 348);
    EXPECT_EQ(view.PlanPixelAt(CPoint(260, 348)).x, 260);
    view.Reset();
    EXPECT_TRUE(view.IsClassic());
}

}  // namespace

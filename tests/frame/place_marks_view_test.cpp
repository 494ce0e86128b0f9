// The viewer's zones and walls (--zones, --walls): each zone outlined one
// pixel wide over the plot, at 1:1 and zoomed, and each estimate in a wall
// crossed; nothing else of the plot changes.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frame_fixture.h"
#include "render/wall_hits.h"
#include "support/view_pictures.h"

namespace frametest {
namespace {

constexpr raster::Pixel kZone = raster::MakePixel(213, 94, 0);

class PlaceMarksTest : public FrameTest {
protected:
    // The window again, started with a zone and a wall block at x 300..309, y 300..309.
    void StartWithPlaces() {
        testinput::ReleaseButtons(Window());
        m_frame.reset();
        ViewerStart start;
        start.zones = {{"Lobby", {{{100, 100}, {200, 100}, {200, 150}, {100, 150}}}}};
        PixelImage mask{kPlotWidth, kPlotHeight, std::vector<raster::Pixel>(kPlotWidth * kPlotHeight, kWhitePixel)};
        for (int y = 300; y < 310; ++y)
            for (int x = 300; x < 310; ++x) mask.pixels[std::size_t(y * kPlotWidth + x)] = raster::MakePixel(0, 0, 0);
        start.walls = WallMaskOf(mask);
        m_frame = std::make_unique<CViewerFrame>(std::move(start));
        m_frame->ShowWindow(SW_SHOWNORMAL);
        m_frame->UpdateWindow();
        ASSERT_TRUE(testinput::WaitShown(m_frame.get()));
    }
};

// The rectangle's border, as the one-pixel line draws it corner to corner.
std::set<std::pair<int, int>> Border() {
    std::set<std::pair<int, int>> border;
    for (int x = 100; x <= 200; ++x) border.insert({x, 100}), border.insert({x, 150});
    for (int y = 100; y <= 150; ++y) border.insert({100, y}), border.insert({200, y});
    return border;
}

TEST_F(PlaceMarksTest, AZoneIsOutlinedAndNothingElseChanges) {
    StartWithPlaces();
    FillSomeState();  // no estimate in the wall
    const PixelImage shown = Shown(), plain = Expected();
    const auto border = Border();
    int changed = 0;
    for (int y = 0; y < kPlotHeight; ++y)
        for (int x = 0; x < kPlotWidth; ++x) {
            if (border.count({x, y})) {
                EXPECT_EQ(shown.At(x, y), kZone) << x << "," << y;
            } else if (shown.At(x, y) != plain.At(x, y)) {
                ++changed;
            }
        }
    EXPECT_EQ(changed, 0);
}

TEST_F(PlaceMarksTest, ZoomedTheOutlineStaysOnePixelWideOnTheZonesEdge) {
    StartWithPlaces();
    FillSomeState();
    testinput::Wheel(Window(), CPoint(150, 120), 1, true);  // 2x, around the pointer
    testinput::ProcessEvents();
    const PlotView& view = Frame().View();
    ASSERT_EQ(view.ZoomIn(), 2);
    const PixelImage shown = Shown();
    // The top edge's client row: plan row 100 begins at 2 * 100 - scroll.
    const int row = 200 - view.Scroll().y, left = 200 - view.Scroll().x;
    for (int x = left + 10; x < left + 150; x += 7) {
        EXPECT_EQ(shown.At(x, row), kZone) << x;
        EXPECT_NE(shown.At(x, row + 1), kZone) << x;
        EXPECT_NE(shown.At(x, row - 1), kZone) << x;
    }
}

TEST_F(PlaceMarksTest, AnEstimateInAWallIsCrossed) {
    StartWithPlaces();
    FillSomeState();
    const PixelImage before = Shown();
    Frame().m_nX2[1] = 305;  // row 2's estimate into the wall block
    Frame().m_nY2[1] = 305;
    RepaintNow();
    Frame().m_nX2[1] = 190;
    Frame().m_nY2[1] = 240;
    const PixelImage crossed = Shown();
    // The cross's arms run through the block's white surroundings.
    for (int d : {-4, -3, 3, 4}) {
        EXPECT_EQ(crossed.At(305 + d, 305 + d), raster::MakePixel(0, 0, 0)) << d;
        EXPECT_EQ(crossed.At(305 + d, 305 - d), raster::MakePixel(0, 0, 0)) << d;
    }
    RepaintNow();
    EXPECT_EQ(Differences(Shown(), before, 0, 0, kPlotWidth, kPlotHeight), "");  // out of the wall: no cross
}

}  // namespace
}  // namespace frametest

// F7: the error map as a layer under the plot. The window shows the plot
// drawn over the plan with its cells, the cells worked out here plainly
// (20-pixel cells of at least 3 rows, coloured by their median error on the
// scale of the errors in colour); every layer key does what it always did
// with it on, at 1:1 and zoomed; the tooltip over a cell tells its rows and
// figures; F7 again is the classic plot.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "data/layers.h"
#include "frame_fixture.h"
#include "render/error_colours.h"
#include "support/view_pictures.h"

namespace frametest {
namespace {

// Rows whose true points fill cell (5, 10) with errors 3, 4, 5, 12 px, cell
// (6, 10) with 1, 1, 2, and put one row alone in cell (15, 20).
const int kRows[][4] = {{101, 201, 104, 201}, {105, 210, 105, 214}, {110, 215, 113, 219}, {119, 219, 119, 207},
                        {120, 200, 121, 200}, {130, 205, 130, 206}, {139, 219, 141, 219}, {300, 400, 310, 400}};

class ErrorMapViewTest : public FrameTest {
protected:
    void Load() {
        SetRows(kRows);
        RepaintNow();
    }

    // The plan with the cells multiplied in, worked out without the
    // program's cells: the median of each 20-pixel cell of 3 rows or more.
    PixelImage PlanWithCells() {
        PixelImage plan = RenderClient(kPlotWidth, kPlotHeight, [&](CDC& dc) {
            if (Frame().m_bShowMap) dc.BitBlt(0, 0, kPlotWidth, kPlotHeight, &m_images.m_dcMap, 0, 0, SRCCOPY);
        });
        std::map<std::pair<int, int>, std::vector<double>> cells;
        std::vector<double> all;
        for (const auto& r : kRows) {
            const double e = PointDistance(r[0], r[1], r[2], r[3]);
            cells[{r[0] / 20, r[1] / 20}].push_back(e);
            all.push_back(e);
        }
        std::sort(all.begin(), all.end());
        const double rank = 0.95 * double(all.size() - 1);  // the 95th percentile, linear
        const std::size_t low = std::size_t(rank);
        const double top = all[low] + (rank - double(low)) * (all[low + 1] - all[low]);
        for (auto& [cell, errors] : cells) {
            if (errors.size() < 3) continue;
            std::sort(errors.begin(), errors.end());
            const std::size_t n = errors.size();
            const double median = n % 2 ? errors[n / 2] : (errors[n / 2 - 1] + errors[n / 2]) / 2;
            const std::uint32_t colour = ViridisRgb(ViridisStep(median / top));
            for (int y = cell.second * 20; y < cell.second * 20 + 20; ++y)
                for (int x = cell.first * 20; x < cell.first * 20 + 20; ++x) {
                    raster::Pixel& p = plan.pixels[std::size_t(y * kPlotWidth + x)];
                    raster::Pixel out = 0xFF000000u;
                    for (int shift = 0; shift < 24; shift += 8)
                        out |= ((((p >> shift) & 0xFF) * ((colour >> shift) & 0xFF) + 127) / 255) << shift;
                    p = out;
                }
        }
        return plan;
    }

    // The plot over the plan with its cells, through the view, the legend's
    // corner aside.
    std::string Differences() {
        PlotImages withCells;
        EXPECT_TRUE(withCells.LoadBuiltIn() && withCells.UseMap(PlanWithCells()));
        PlotData shown;
        std::copy(std::begin(Frame().m_nX1), std::end(Frame().m_nX1), shown.m_nX1);
        std::copy(std::begin(Frame().m_nY1), std::end(Frame().m_nY1), shown.m_nY1);
        std::copy(std::begin(Frame().m_nX2), std::end(Frame().m_nX2), shown.m_nX2);
        std::copy(std::begin(Frame().m_nY2), std::end(Frame().m_nY2), shown.m_nY2);
        for (const LayerSwitch& layer : kLayerSwitches) shown.*layer.member = Frame().*layer.member;
        shown.m_bShowMap = true;  // the cells show either way
        const PixelImage full = RenderPlot(shown, withCells);
        CRect client;
        Frame().GetClientRect(&client);
        const PlotView& view = Frame().View();
        const PixelImage expected = ExpectedView(full, view.ZoomIn(), view.ZoomOut(), view.Scroll().x, view.Scroll().y,
                                                 client.Width(), client.Height());
        PixelImage seen = Shown();
        const CRect legend = LegendRect(seen.width);
        for (int y = legend.top; y < legend.bottom; ++y)
            for (int x = std::max(legend.left, 0); x < legend.right; ++x)
                seen.pixels[std::size_t(y) * std::size_t(seen.width) + std::size_t(x)] = expected.At(x, y);
        return frametest::Differences(seen, expected, 0, 0, seen.width, seen.height);
    }
};

TEST_F(ErrorMapViewTest, F7ShowsTheCellsUnderThePlotAndF7AgainTakesThemAway) {
    Load();
    PressF(7);
    ASSERT_TRUE(Frame().ErrorMapShown());
    EXPECT_EQ(Differences(), "");
    EXPECT_NE(WholeRepaintDifferences(), "");  // the cells are there
    PressF(7);
    EXPECT_FALSE(Frame().ErrorMapShown());
    EXPECT_EQ(WholeRepaintDifferences(), "");
}

TEST_F(ErrorMapViewTest, EveryLayerKeyDoesWhatItAlwaysDidOverTheCells) {
    Load();
    PressF(7);
    for (int zoomed = 0; zoomed < 2; ++zoomed) {
        if (zoomed) testinput::Wheel(Window(), CPoint(120, 210), 2, true);
        testinput::ProcessEvents();
        for (const LayerSwitch& layer : kLayerSwitches) {
            SCOPED_TRACE(std::string(layer.name) + (zoomed ? " zoomed" : ""));
            const bool before = Frame().*layer.member;
            Deliver(Delivery::Toolkit, UINT(layer.key), std::string(1, layer.key));
            ASSERT_EQ(Frame().*layer.member, !before);
            EXPECT_EQ(Differences(), "");  // the map key too: cells then lie on white
            Deliver(Delivery::Toolkit, UINT(layer.key), std::string(1, layer.key));
            EXPECT_EQ(Differences(), "");
        }
    }
    EXPECT_TRUE(Frame().ErrorMapShown());
}

TEST_F(ErrorMapViewTest, ACellsTooltipTellsItsRowsAndFigures) {
    Load();
    PressF(7);
    testinput::Rest(Window(), CPoint(112, 205));  // in cell (5, 10), on no point
    testinput::ProcessEvents();
    const std::string tip(Frame().GetToolTipText());
    EXPECT_NE(tip.find("Cell column 5, row 10: 4 rows"), std::string::npos) << tip;
    EXPECT_NE(tip.find("median 4.500 px"), std::string::npos) << tip;
    EXPECT_NE(tip.find("max 12.000 px"), std::string::npos) << tip;
    testinput::Rest(Window(), CPoint(305, 405));  // a cell of one row is left clear
    testinput::ProcessEvents();
    EXPECT_EQ(std::string(Frame().GetToolTipText()), "");
    PressF(7);
    testinput::Rest(Window(), CPoint(112, 205));
    testinput::ProcessEvents();
    EXPECT_EQ(std::string(Frame().GetToolTipText()), "");
}

}  // namespace
}  // namespace frametest

// GetClipBox: the part of the surface a paint may draw on, as the repaint
// reads it to leave out arcs that cannot reach it.
#include <gtest/gtest.h>

#include <climits>

#include "platform/device_context.h"
#include "platform/gdi.h"

namespace {

// Sets a clip by hand on a 40 by 30 surface and checks both results of GetClipBox: the box it
// writes and the region kind it returns. Each table row pairs a clip with the box and kind
// expected, and the parameterised test runs once per row. A context with no bitmap selected is
// checked apart from the table.
struct ClipCase {
    const char* name;
    raster::ClipRect clip;  // as the window sets it for a paint
    int region;
    CRect box;
};

void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class ClipBoxTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipBoxTest, IsTheClipWithinTheSurface) {
    const ClipCase& c = GetParam();
    CBitmap bitmap;
    auto* bits = new GdiBitmap;
    bits->width = 40, bits->height = 30;
    bits->pixels.assign(40 * 30, 0);
    bitmap.Attach(bits);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    dc.SelectObject(&bitmap);
    dc.m_hDC->target.clip = c.clip;
    // Starts with values that no row expects, so a box left unwritten fails even where the answer
    // is all zeros.
    CRect box(1, 2, 3, 4);
    EXPECT_EQ(dc.GetClipBox(&box), c.region);
    EXPECT_EQ(box.left, c.box.left);
    EXPECT_EQ(box.top, c.box.top);
    EXPECT_EQ(box.right, c.box.right);
    EXPECT_EQ(box.bottom, c.box.bottom);
}

// ReachingOutside shows the arithmetic: left max(-5, 0) = 0, top max(25, 0) = 25, right min(45,
// 40) = 40, bottom min(100, 30) = 30.
INSTANTIATE_TEST_SUITE_P(Clips, ClipBoxTest,
                         ::testing::Values(ClipCase{"WholeSurface", {0, 0, 40, 30}, SIMPLEREGION, {0, 0, 40, 30}},
                                           ClipCase{"SampleSquare", {10, 12, 16, 18}, SIMPLEREGION, {10, 12, 16, 18}},
                                           ClipCase{"ReachingOutside", {-5, 25, 45, 100}, SIMPLEREGION, {0, 25, 40, 30}},
                                           ClipCase{"WhollyOutside", {50, 0, 60, 10}, NULLREGION, {0, 0, 0, 0}},
                                           ClipCase{"Empty", {5, 5, 5, 9}, NULLREGION, {0, 0, 0, 0}},
                                           ClipCase{"IntRange", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, SIMPLEREGION,
                                                    {0, 0, 40, 30}}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ClipBox, WithoutASurfaceThereIsNone) {
    CDC dc;
    CRect box(1, 2, 3, 4);
    EXPECT_EQ(dc.GetClipBox(&box), NULLREGION);
}

}  // namespace

// Every reference render drawn again on our raster surface and compared with
// the reference pixels, all of them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/image_files.h"
#include "support/ops_player.h"

namespace {

struct Pixel2 {
    int x;
    int y;
};

struct ReferenceCase {
    const char* name;
    const char* pinsDown;
    // Pixels where our surface still differs from the reference; any other
    // difference fails, and so does one of these matching again.
    std::vector<Pixel2> knownDifferences;
};

// One row per case, like a Qt _data() table.
std::vector<ReferenceCase> referenceCases_data() {
    return {
        {"lines_star", "one-pixel lines in 32 directions, end pixel left out", {}},
        {"lines_short", "lines of length 0 to 3 in every octant; the zero-length line", {}},
        {"polyline", "consecutive LineTo: joints drawn once, repeated points draw nothing", {}},
        {"lines_clipped", "lines leaving the surface, far outside it, wholly outside it", {}},
        {"lines_many", "two hundred one-pixel lines", {}},
        {"dots_width3", "the sample dot of a width-3 pen, in the middle and at the edges", {}},
        {"lines_width3", "width-3 lines in 12 directions", {}},
        {"dots_many", "forty sample dots and a width-3 polyline", {}},
        {"fill_and_mark", "fills and mark copies partly off the surface, an empty fill", {}},
        {"arc_example_cw", "the marks layer's arc, clockwise", {}},
        {"arc_example_ccw", "the marks layer's arc, counter-clockwise", {}},
        {"arcs_rows", "arcs for point pairs in all relative positions", {}},
        {"arcs_degenerate", "both points the centre; points on one vertical or horizontal line", {}},
        {"arcs_clipped", "large arcs leaving the surface", {}},
        {"arcs_many", "sixty arcs of many sizes, alternating direction", {}},
        {"arcs_hard", "108 arcs whose end pixels are easy to get wrong by one", {}},
        {"arcs_random", "400 arcs of random size and direction", {}},
    };
}

std::string Hex(raster::Pixel p) {
    std::ostringstream out;
    out << std::hex << (p & 0xFFFFFFu);
    return out.str();
}

bool IsKnown(const ReferenceCase& c, int x, int y) {
    for (const Pixel2& p : c.knownDifferences)
        if (p.x == x && p.y == y) return true;
    return false;
}

class ReferenceRender : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(ReferenceRender, DrawsTheReferencePixels) {
    const ReferenceCase& c = GetParam();
    const std::string base = std::string(QUIVALE_TEST_DATA) + "/render-reference/" + c.name;
    OpsSurface drawn;
    std::string error;
    ASSERT_TRUE(PlayOpsFile(base + ".ops", drawn, &error)) << error;
    PixelImage expected;
    ASSERT_TRUE(LoadImageFile(base + ".png", expected, &error)) << error;
    ASSERT_EQ(drawn.width, expected.width);
    ASSERT_EQ(drawn.height, expected.height);

    int unexpected = 0;
    std::ostringstream report;
    std::vector<bool> knownSeen(c.knownDifferences.size(), false);
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) {
            const raster::Pixel want = expected.At(x, y);
            const raster::Pixel got = drawn.At(x, y);
            if (want == got) continue;
            if (IsKnown(c, x, y)) {
                for (std::size_t i = 0; i < c.knownDifferences.size(); ++i)
                    if (c.knownDifferences[i].x == x && c.knownDifferences[i].y == y) knownSeen[i] = true;
                continue;
            }
            if (++unexpected <= 8)
                report << " (" << x << "," << y << ") want " << Hex(want) << " got " << Hex(got) << ";";
        }
    EXPECT_EQ(unexpected, 0) << c.name << " (" << c.pinsDown << "): " << unexpected
                             << " pixels differ, first ones:" << report.str();
    for (std::size_t i = 0; i < knownSeen.size(); ++i)
        EXPECT_TRUE(knownSeen[i]) << c.name << ": (" << c.knownDifferences[i].x << ","
                                  << c.knownDifferences[i].y << ") matches now; drop it from the table";
}

INSTANTIATE_TEST_SUITE_P(Cases, ReferenceRender, ::testing::ValuesIn(referenceCases_data()),
                         [](const ::testing::TestParamInfo<ReferenceCase>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace

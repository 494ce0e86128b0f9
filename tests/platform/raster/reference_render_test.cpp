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

// The name is both the test's suffix and the stem of its .ops and .png files, so renaming a row
// means renaming those files. The text in pinsDown appears only in the failure message.
struct ReferenceCase {
    const char* name;
    const char* pinsDown;
    // Pixels where our surface still differs from the reference; any other
    // difference fails, and so does one of these matching again.
    std::vector<Pixel2> knownDifferences;
};

void PrintTo(const ReferenceCase& c, std::ostream* os) { *os << c.name; }

// One row per case, like a Qt _data() table.
std::vector<ReferenceCase> referenceCases_data() {
    // Every list of known differences is empty here, so each case has to match its reference in
    // all pixels.
    return {
        {"LinesStar", "one-pixel lines in 32 directions, end pixel left out", {}},
        {"LinesShort", "lines of length 0 to 3 in every octant; the zero-length line", {}},
        {"Polyline", "consecutive LineTo: joints drawn once, repeated points draw nothing", {}},
        {"LinesClipped", "lines leaving the surface, far outside it, wholly outside it", {}},
        {"LinesMany", "two hundred one-pixel lines", {}},
        {"DotsWidth3", "the sample dot of a width-3 pen, in the middle and at the edges", {}},
        {"LinesWidth3", "width-3 lines in 12 directions", {}},
        {"DotsMany", "forty sample dots and a width-3 polyline", {}},
        {"FillAndMark", "fills and mark copies partly off the surface, an empty fill", {}},
        {"ArcExampleCw", "the marks layer's arc, clockwise", {}},
        {"ArcExampleCcw", "the marks layer's arc, counter-clockwise", {}},
        {"ArcsRows", "arcs for point pairs in all relative positions", {}},
        {"ArcsDegenerate", "both points the centre; points on one vertical or horizontal line", {}},
        {"ArcsClipped", "large arcs leaving the surface", {}},
        {"ArcsMany", "sixty arcs of many sizes, alternating direction", {}},
        {"ArcsHard", "108 arcs whose end pixels are easy to get wrong by one", {}},
        {"ArcsRandom", "400 arcs of random size and direction", {}},
    };
}

// Drops the top byte and adds no leading zeros, so 0x000A0B reads "a0b". The comparison uses the
// whole pixel, so two pixels differing only in the top byte print alike.
std::string Hex(raster::Pixel p) {
    std::ostringstream out;
    out << std::hex << (p & 0xFFFFFFu);
    return out.str();
}

// A plain search through the list, reached only for pixels that already differ.
bool IsKnown(const ReferenceCase& c, int x, int y) {
    for (const Pixel2& p : c.knownDifferences)
        if (p.x == x && p.y == y) return true;
    return false;
}

class ReferenceRender : public ::testing::TestWithParam<ReferenceCase> {};

// Plays the recorded operations, loads the picture and sorts each differing pixel into known or
// unexpected. The test passes when nothing is unexpected and every known difference has been seen.
TEST_P(ReferenceRender, DrawsTheReferencePixels) {
    const ReferenceCase& c = GetParam();
    // The macro expands to a string literal, and wrapping it in std::string is what lets the parts
    // be joined with +.
    const std::string base = std::string(QUIVALE_TEST_DATA) + "/render-reference/" + c.name;
    OpsSurface drawn;
    std::string error;
    // Asserted, because without the drawing there is nothing to compare. The same goes for the
    // picture below.
    ASSERT_TRUE(PlayOpsFile(base + ".ops", drawn, &error)) << error;
    PixelImage expected;
    ASSERT_TRUE(LoadImageFile(base + ".png", expected, &error)) << error;
    // The sizes must agree before the loop, which uses the picture's bounds to read both images.
    ASSERT_EQ(drawn.width, expected.width);
    ASSERT_EQ(drawn.height, expected.height);

    int unexpected = 0;
    std::ostringstream report;
    // One flag per table entry, in the same order, set when that pixel is found to differ.
    std::vector<bool> knownSeen(c.knownDifferences.size(), false);
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) {
            const raster::Pixel want = expected.At(x, y);
            const raster::Pixel got = drawn.At(x, y);
            if (want == got) continue;
            if (IsKnown(c, x, y)) {
                // The search goes on after a match, so an entry listed twice has both of its flags
                // set.
                for (std::size_t i = 0; i < c.knownDifferences.size(); ++i)
                    if (c.knownDifferences[i].x == x && c.knownDifferences[i].y == y) knownSeen[i] = true;
                continue;
            }
            // Every unexpected difference is counted, but only the first eight are written out.
            if (++unexpected <= 8)
                report << " (" << x << "," << y << ") want " << Hex(want) << " got " << Hex(got) << ";";
        }
    EXPECT_EQ(unexpected, 0) << c.name << " (" << c.pinsDown << "): " << unexpected
                             << " pixels differ, first ones:" << report.str();
    // A flag still unset means that pixel now equals the reference. Failing on it keeps the table
    // from excusing a later regression at the same spot.
    for (std::size_t i = 0; i < knownSeen.size(); ++i)
        EXPECT_TRUE(knownSeen[i]) << c.name << ": (" << c.knownDifferences[i].x << ","
                                  << c.knownDifferences[i].y << ") matches now; drop it from the table";
}

INSTANTIATE_TEST_SUITE_P(Cases, ReferenceRender, ::testing::ValuesIn(referenceCases_data()),
                         [](const ::testing::TestParamInfo<ReferenceCase>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace

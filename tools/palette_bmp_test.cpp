// The 16-colour floor plan: nearest colours, and files that decode to them.
#include <gtest/gtest.h>

#include "palette_bmp.h"
#include "support/image_files.h"
#include "platform/raster/bmp_decode.h"
#include "support/qt/toolkit_images.h"

namespace {

struct NearestCase {
    int r, g, b;
    int index;
};

void PrintTo(const NearestCase& c, std::ostream* os) { *os << "red " << c.r << " green " << c.g << " blue " << c.b; }

class NearestPaletteTest : public ::testing::TestWithParam<NearestCase> {};

TEST_P(NearestPaletteTest, PicksTheNearestColour) {
    const NearestCase& c = GetParam();
    EXPECT_EQ(NearestPaletteIndex(raster::MakePixel(c.r, c.g, c.b)), c.index);
}

// Squared distances worked by hand; ties go to the earlier colour.
INSTANTIATE_TEST_SUITE_P(
    Table, NearestPaletteTest,
    ::testing::Values(NearestCase{10, 10, 10, 0},      // 300 to black
                      NearestCase{250, 250, 250, 15},  // 75 to white
                      NearestCase{200, 200, 200, 8},   // 192 to silver, 9075 to white
                      NearestCase{100, 100, 100, 7},   // 2352 to grey, 11568 to olive
                      NearestCase{160, 160, 160, 7},   // 3072 to grey and to silver: a tie
                      NearestCase{64, 0, 0, 0},        // 4096 to black and to maroon: a tie
                      NearestCase{255, 128, 0, 3},     // 16129 to olive and to yellow, 16384 to red
                      NearestCase{200, 30, 30, 9},     // 4825 to red, 6984 to maroon
                      NearestCase{0, 100, 200, 6},     // 5968 to teal, 13025 to blue
                      NearestCase{0, 200, 200, 14}));  // 6050 to cyan, 10368 to teal

TEST(NearestPalette, EveryPaletteColourIsItself) {
    for (int i = 0; i < 16; ++i) EXPECT_EQ(NearestPaletteIndex(kClassicPalette[i]), i);
}


class PaletteBmpTest : public ::testing::TestWithParam<int> {};

// Odd and even widths: half-filled last bytes and every row padding.
TEST_P(PaletteBmpTest, DecodesToTheNearestColours) {
    const PixelImage image = Gradient(GetParam(), 5);
    const std::vector<unsigned char> bmp = EncodePaletteBmp(image);
    ASSERT_GE(bmp.size(), 30u);
    EXPECT_EQ(bmp[28], 4);  // bits per pixel
    std::vector<raster::Pixel> expected;
    for (raster::Pixel p : image.pixels) expected.push_back(kClassicPalette[NearestPaletteIndex(p)]);
    // Read as the viewer reads its built-in map, and as any image reader does.
    PixelImage builtIn;
    ASSERT_TRUE(DecodeBmp(bmp.data(), bmp.size(), builtIn.width, builtIn.height, builtIn.pixels));
    PixelImage general;
    ASSERT_TRUE(ToolkitDecode(bmp.data(), bmp.size(), general));
    for (const PixelImage* decoded : {&builtIn, &general}) {
        EXPECT_EQ(decoded->width, image.width);
        EXPECT_EQ(decoded->height, image.height);
        EXPECT_TRUE(decoded->pixels == expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, PaletteBmpTest, ::testing::Values(1, 2, 3, 7, 8, 9, 521));

TEST(PaletteBmp, HasTheBuiltInMapsLayout) {
    const std::vector<unsigned char> bmp = EncodePaletteBmp(Gradient(521, 696));
    // 118 bytes of headers and colour table, rows of 264 bytes.
    EXPECT_EQ(bmp.size(), 118u + 264u * 696u);
    EXPECT_EQ(bmp[10], 118);
}

}  // namespace

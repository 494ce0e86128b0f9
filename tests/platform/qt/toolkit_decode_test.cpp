// Our decoders against the toolkit's, an independent reading of the same
// bytes: the built-in images, and true-colour BMP layouts a floor plan may
// come in.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "image/plan_image.h"
#include "platform/raster/bmp_decode.h"
#include "platform/resources.h"
#include "support/qt/toolkit_images.h"

namespace {

// Our decoder and the toolkit's give the same pixels for the built-in images.
class BuiltInBmpTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BuiltInBmpTest, DecodesLikeTheToolkit) {
    const EmbeddedResource* resource = FindEmbeddedResource(GetParam());
    ASSERT_NE(resource, nullptr);
    int width = 0, height = 0;
    std::vector<raster::Pixel> pixels;
    ASSERT_TRUE(DecodeBmp(resource->data, resource->size, width, height, pixels));
    PixelImage expected;
    ASSERT_TRUE(ToolkitDecode(resource->data, resource->size, expected));
    EXPECT_EQ(width, expected.width);
    EXPECT_EQ(height, expected.height);
    EXPECT_EQ(pixels, expected.pixels);
}

INSTANTIATE_TEST_SUITE_P(Images, BuiltInBmpTest, ::testing::Values("map", "redx"));

// A BMP with `bits` per pixel (24, or 32 with masks after the header) of a
// 3 x 2 picture.
std::string TrueColourBmp(int bits) {
    const int stride = 12;
    const bool masks = bits == 32;
    const int header = 40;
    const int offset = 14 + header + (masks ? 12 : 0);
    std::string bmp = "BM";
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) bmp.push_back(char((v >> (8 * i)) & 0xFF)); };
    auto u16 = [&](std::uint16_t v) { bmp.push_back(char(v & 0xFF)), bmp.push_back(char(v >> 8)); };
    u32(std::uint32_t(offset + 2 * stride));
    u32(0);
    u32(std::uint32_t(offset));
    u32(std::uint32_t(header));
    u32(3);
    u32(std::uint32_t(-2));  // rows from the top
    u16(1);
    u16(std::uint16_t(bits));
    u32(masks ? 3 : 0);
    for (int i = 0; i < 5; ++i) u32(0);
    if (masks) {
        u32(0x0000FF00);  // red in the second byte, green in the third, blue in the fourth
        u32(0x00FF0000);
        u32(0xFF000000);
    }
    const unsigned char colours[6][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 20, 30}, {200, 100, 50}, {1, 2, 3}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const unsigned char* c = colours[y * 3 + x];
            if (bits == 24)
                bmp += {char(c[2]), char(c[1]), char(c[0])};
            else
                bmp += {char(0), char(c[0]), char(c[1]), char(c[2])};
        }
        if (bits == 24) bmp += std::string(3, '\0');
    }
    return bmp;
}

class TrueColourBmpTest : public ::testing::TestWithParam<int> {};

TEST_P(TrueColourBmpTest, DecodesEveryPixelAsTheToolkitDoes) {
    const std::string bmp = TrueColourBmp(GetParam());
    const auto* data = reinterpret_cast<const unsigned char*>(bmp.data());
    PixelImage ours;
    std::string error;
    ASSERT_TRUE(DecodePlanImage(data, bmp.size(), ours, error)) << error;
    PixelImage toolkit;
    ASSERT_TRUE(ToolkitDecode(data, bmp.size(), toolkit));
    EXPECT_EQ(ours.width, 3);
    EXPECT_EQ(ours.height, 2);
    EXPECT_EQ(ours.pixels, toolkit.pixels);
    EXPECT_EQ(ours.At(2, 0), raster::MakePixel(0, 0, 255));
}

INSTANTIATE_TEST_SUITE_P(Bits, TrueColourBmpTest, ::testing::Values(24, 32));

}  // namespace

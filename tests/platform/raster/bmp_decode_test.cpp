#include <gtest/gtest.h>

#include "platform/raster/bmp_decode.h"
#include "platform/resources.h"

namespace {

TEST(BmpDecode, RefusesWhatItCannotReadWithoutOverrunning) {
    const EmbeddedResource* map = FindEmbeddedResource("map");
    ASSERT_NE(map, nullptr);
    std::vector<unsigned char> data(map->data, map->data + map->size);
    int width = 0, height = 0;
    std::vector<raster::Pixel> pixels;
    // every cut of the file short of its end is refused
    for (std::size_t size : {std::size_t(0), std::size_t(10), std::size_t(54), std::size_t(118), data.size() - 1})
        EXPECT_FALSE(DecodeBmp(data.data(), size, width, height, pixels)) << size;
    std::vector<unsigned char> png = data;
    png[0] = 0x89;
    EXPECT_FALSE(DecodeBmp(png.data(), png.size(), width, height, pixels));
    std::vector<unsigned char> compressed = data;
    // The compression field starts at byte 30: 14 bytes of file header, then 16 into the info
    // header.
    compressed[30] = 2;  // run-length coded
    EXPECT_FALSE(DecodeBmp(compressed.data(), compressed.size(), width, height, pixels));
}

// A 4-bit file with two colours in its table whose pixels use indices 0 to
// 3: those beyond the table are black, opaque like the rest.
TEST(BmpDecode, AnIndexBeyondTheColourTableIsOpaqueBlack) {
    std::vector<unsigned char> data = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0,  // file header
                                       40, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0, 1, 0, 4, 0, 0, 0, 0, 0, 4, 0, 0, 0,
                                       0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,  // 2 colours
                                       0x30, 0x20, 0x10, 0, 0x60, 0x50, 0x40, 0,        // their BGR0
                                       0x01, 0x23, 0, 0};                               // indices 0 1 2 3
    int width = 0, height = 0;
    std::vector<raster::Pixel> pixels;
    ASSERT_TRUE(DecodeBmp(data.data(), data.size(), width, height, pixels));
    ASSERT_EQ(pixels.size(), 4u);
    EXPECT_EQ(pixels[0], raster::MakePixel(0x10, 0x20, 0x30));
    EXPECT_EQ(pixels[1], raster::MakePixel(0x40, 0x50, 0x60));
    EXPECT_EQ(pixels[2], raster::MakePixel(0, 0, 0));
    EXPECT_EQ(pixels[3], raster::MakePixel(0, 0, 0));
}

}  // namespace

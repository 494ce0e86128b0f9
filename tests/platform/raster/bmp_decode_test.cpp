/*
 * Hands the decoder damaged copies of the built-in map image, cut short, with a wrong first byte
 * or marked as compressed, and expects a refusal each time.
 */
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

}  // namespace

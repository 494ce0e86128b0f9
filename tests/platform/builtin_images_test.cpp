/*
 * Checks the two embedded images, map and redx, as raw BMP bytes and as decoded pixels. Load finds
 * and decodes a resource but reports a failure without stopping the test, so the tests that read
 * fixed coordinates assert the size first. The last test checks that lookup by name is exact,
 * letter case included, and that a null name finds nothing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "platform/raster/bmp_decode.h"
#include "platform/raster/pixel_image.h"
#include "platform/resources.h"

namespace {

using raster::MakePixel;
using raster::Pixel;

// The sixteen colours a decoded pixel may have, as many as a four-bit index can select. A pixel
// outside the set points to a different colour table or a wrong decode.
const std::set<Pixel> kPalette = {
    MakePixel(0, 0, 0),       MakePixel(128, 0, 0),     MakePixel(0, 128, 0),   MakePixel(128, 128, 0),
    MakePixel(0, 0, 128),     MakePixel(128, 0, 128),   MakePixel(0, 128, 128), MakePixel(128, 128, 128),
    MakePixel(192, 192, 192), MakePixel(255, 0, 0),     MakePixel(0, 255, 0),   MakePixel(255, 255, 0),
    MakePixel(0, 0, 255),     MakePixel(255, 0, 255),   MakePixel(0, 255, 255), MakePixel(255, 255, 255),
};

// Little-endian reads, built byte by byte so that neither the host's byte order nor alignment
// matters: the bytes 0x09 0x02 give 521.
unsigned Le16(const unsigned char* p) { return unsigned(p[0]) | unsigned(p[1]) << 8; }
std::uint32_t Le32(const unsigned char* p) { return std::uint32_t(Le16(p)) | std::uint32_t(Le16(p + 2)) << 16; }

// The image as the viewer gets it: the resource, decoded.
PixelImage Load(const char* name) {
    const EmbeddedResource* r = FindEmbeddedResource(name);
    PixelImage image;
    EXPECT_NE(r, nullptr) << name;
    if (r == nullptr) return image;
    EXPECT_TRUE(DecodeBmp(r->data, r->size, image.width, image.height, image.pixels)) << name;
    return image;
}

TEST(BuiltinImages, AreUncompressedFourBitBitmapsOfTheirSize) {
    const struct {
        const char* name;
        int width, height;
    } cases[] = {{"map", 521, 696}, {"redx", 5, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EmbeddedResource* r = FindEmbeddedResource(c.name);
        ASSERT_NE(r, nullptr);
        // A 14-byte file header, a 40-byte info header and 16 colours of four bytes. This has to
        // stop the test when it fails, because the header reads below reach offset 33.
        ASSERT_GE(r->size, 54u + 64u);
        EXPECT_EQ(std::memcmp(r->data, "BM", 2), 0);
        EXPECT_EQ(Le32(r->data + 2), r->size);
        EXPECT_EQ(Le16(r->data + 28), 4u) << "bits per pixel";
        EXPECT_EQ(Le32(r->data + 30), 0u) << "compression";
        // Each row is padded to whole 32-bit words: 521 pixels take 2084 bits, so 66 words or 264
        // bytes; 5 pixels take 20 bits, so 4 bytes.
        const std::uint32_t rowBytes = (std::uint32_t(c.width) * 4 + 31) / 32 * 4;
        EXPECT_EQ(r->size, Le32(r->data + 10) + rowBytes * std::uint32_t(c.height));

        const PixelImage image = Load(c.name);
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                ASSERT_TRUE(kPalette.count(image.At(x, y))) << std::hex << image.At(x, y) << std::dec << " at " << x << "," << y;
    }
}

TEST(BuiltinImages, MarkIsTheRedCross) {
    const char* rows[] = {"RRWRR", "RRWRR", "WRRRW", "WRRRW", "RRWRR", "RRWRR"};
    const PixelImage mark = Load("redx");
    ASSERT_EQ(mark.width, 5);
    ASSERT_EQ(mark.height, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(mark.At(x, y), rows[y][x] == 'R' ? MakePixel(255, 0, 0) : MakePixel(255, 255, 255))
                << "at " << x << "," << y;
}

// A plan, not a blank page: grey round the building, black lines on white.
TEST(BuiltinImages, MapIsABuildingOnGrey) {
    const PixelImage map = Load("map");
    ASSERT_EQ(map.width, 521);
    ASSERT_EQ(map.height, 696);
    const Pixel grey = MakePixel(192, 192, 192);
    for (int y : {0, map.height - 1})
        for (int x = 0; x < map.width; ++x) ASSERT_EQ(map.At(x, y), grey) << x << "," << y;
    for (int x : {0, map.width - 1})
        for (int y = 0; y < map.height; ++y) ASSERT_EQ(map.At(x, y), grey) << x << "," << y;
    std::size_t black = 0, white = 0;
    for (Pixel p : map.pixels) {
        black += p == MakePixel(0, 0, 0);
        white += p == MakePixel(255, 255, 255);
    }
    // Of the 362616 pixels, more than 181308 must be white and more than 3626 black.
    EXPECT_GT(white, map.pixels.size() / 2);
    EXPECT_GT(black, map.pixels.size() / 100);
}

TEST(BuiltinImages, UnknownNamesFindNothing) {
    for (const char* name : {"", "Map", "REDX", "map.bmp", "red", "mapx", "nomark"})
        EXPECT_EQ(FindEmbeddedResource(name), nullptr) << name;
    EXPECT_EQ(FindEmbeddedResource(nullptr), nullptr);
}

}  // namespace

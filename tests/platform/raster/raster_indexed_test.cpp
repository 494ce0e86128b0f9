// Copies straight from a 16-colour BMP's indices give exactly the pixels of
// the decoded image copied the plain way: any block, any offset (odd columns
// on either side), any clip, rows stored bottom-up or top-down.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/raster/bmp_decode.h"
#include "platform/raster/raster_indexed.h"
#include "platform/resources.h"

namespace {

// Writes the low byte first, as BMP files require, whatever the byte order of the machine. The
// vector must already be long enough, because nothing here grows it.
void Put16(std::vector<unsigned char>& d, std::size_t at, unsigned v) {
    d[at] = static_cast<unsigned char>(v);
    d[at + 1] = static_cast<unsigned char>(v >> 8);
}
// Low half first as well, so 0x12345678 is stored as 78 56 34 12.
void Put32(std::vector<unsigned char>& d, std::size_t at, std::uint32_t v) {
    Put16(d, at, v & 0xFFFF);
    Put16(d, at + 2, v >> 16);
}

// A 4-bit file of random indices and a random palette.
std::vector<unsigned char> RandomFourBitBmp(std::mt19937& random, int width, int height, bool bottomUp) {
    // Rows are padded to whole 32-bit words. A width of 33 needs 132 bits, which rounds up to 5
    // words, or 20 bytes.
    const std::size_t stride = (std::size_t(width) * 4 + 31) / 32 * 4;
    // The pixels follow the 14-byte file header, the 40-byte info header and 16 palette entries of
    // 4 bytes, so they start at byte 118.
    const std::size_t offset = 14 + 40 + 16 * 4;
    // The vector starts out zeroed, and header fields not written below rely on that: zero
    // compression means plain rows, and a zero colour count means the full palette of 16.
    std::vector<unsigned char> d(offset + stride * std::size_t(height));
    d[0] = 'B', d[1] = 'M';
    Put32(d, 2, std::uint32_t(d.size()));
    Put32(d, 10, std::uint32_t(offset));
    Put32(d, 14, 40);
    Put32(d, 18, std::uint32_t(width));
    // A negative height marks rows stored from the top down.
    Put32(d, 22, std::uint32_t(bottomUp ? height : -height));
    Put16(d, 26, 1);
    Put16(d, 28, 4);
    // Begins at the palette and runs to the end of the file, so the padding after each row is
    // random too and must not leak into the picture.
    for (std::size_t i = 54; i < d.size(); ++i) d[i] = static_cast<unsigned char>(random());
    // Clears the reserved fourth byte of each palette entry.
    for (std::size_t i = 0; i < 16; ++i) d[54 + 4 * i + 3] = 0;
    return d;
}

// Both readers get the same bytes. Each block is then copied once from the indices and once from
// the decoded pixels, onto equal targets.
TEST(IndexedCopy, IsTheDecodedImageCopied) {
    std::mt19937 random(12345);
    auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int image = 0; image < 40; ++image) {
        const int width = in(1, 90), height = in(1, 40);
        const std::vector<unsigned char> file = RandomFourBitBmp(random, width, height, image % 2 == 0);
        raster::IndexedPixels indexed;
        ASSERT_TRUE(ReadIndexedBmp(file.data(), file.size(), indexed));
        int w = 0, h = 0;
        std::vector<raster::Pixel> decoded;
        ASSERT_TRUE(DecodeBmp(file.data(), file.size(), w, h, decoded));
        ASSERT_EQ(indexed.width, w);
        ASSERT_EQ(indexed.height, h);
        for (int copy = 0; copy < 60; ++copy) {
            const int tw = in(1, 120), th = in(1, 50);
            // Two copies in three use the whole target as the clip. The third draws its edges
            // independently, so that clip may be partial, empty or inverted.
            const raster::ClipRect clip = copy % 3 ? raster::ClipRect{0, 0, tw, th}
                                                   : raster::ClipRect{in(-5, tw), in(-5, th), in(0, tw + 5), in(0, th + 5)};
            // Block sizes start at -1, so empty and negative blocks are covered as well.
            const int x = in(-20, tw), y = in(-10, th), bw = in(-1, 110), bh = in(-1, 45);
            // The offset may begin before the image or past its far edge, where there is nothing
            // to copy.
            const int sx = in(-20, width + 5), sy = in(-10, height + 5);
            // Both targets start with the same background, so a pixel written by only one of the
            // copies shows up as a difference.
            std::vector<raster::Pixel> plain(std::size_t(tw) * std::size_t(th), 0xFF123456u);
            std::vector<raster::Pixel> fast = plain;
            raster::CopyBlock({plain.data(), tw, th, tw, clip}, x, y, bw, bh, decoded.data(), w, h, w, sx, sy);
            raster::CopyIndexedBlock({fast.data(), tw, th, tw, clip}, x, y, bw, bh, indexed, sx, sy);
            ASSERT_EQ(fast, plain) << "image " << image << " (" << width << " x " << height << "), block " << bw
                                   << " x " << bh << " from " << sx << "," << sy << " to " << x << "," << y;
        }
    }
}

TEST(IndexedCopy, TheBuiltInPlanWhole) {
    const EmbeddedResource* map = FindEmbeddedResource("map");
    ASSERT_NE(map, nullptr);
    raster::IndexedPixels indexed;
    ASSERT_TRUE(ReadIndexedBmp(map->data, map->size, indexed));
    int w = 0, h = 0;
    std::vector<raster::Pixel> decoded;
    ASSERT_TRUE(DecodeBmp(map->data, map->size, w, h, decoded));
    // Starts as zeros and is compared in full, so the copy has to produce every pixel of the
    // image.
    std::vector<raster::Pixel> copied(decoded.size());
    raster::CopyIndexedBlock(raster::MakeTarget(copied.data(), w, h, w), 0, 0, w, h, indexed, 0, 0);
    EXPECT_EQ(copied, decoded);
}

// Only what the decoder reads as a 16-colour file is taken as indices.
TEST(IndexedCopy, OnlyWholeSixteenColourFiles) {
    std::mt19937 random(7);
    const std::vector<unsigned char> good = RandomFourBitBmp(random, 33, 9, true);
    raster::IndexedPixels indexed;
    // No bytes, headers without a palette, headers and palette without pixels, and a file one byte
    // short. The buffer itself stays whole, so the reader must reject these by the size it is
    // given.
    for (std::size_t size : {std::size_t(0), std::size_t(54), std::size_t(118), good.size() - 1})
        EXPECT_FALSE(ReadIndexedBmp(good.data(), size, indexed)) << size;
    std::vector<unsigned char> eightBits = good;
    // Byte 28 holds the bits per pixel.
    Put16(eightBits, 28, 8);
    EXPECT_FALSE(ReadIndexedBmp(eightBits.data(), eightBits.size(), indexed));
    std::vector<unsigned char> compressed = good;
    // Byte 30 holds the compression method, where 2 means run-length coded 4-bit rows.
    Put32(compressed, 30, 2);
    EXPECT_FALSE(ReadIndexedBmp(compressed.data(), compressed.size(), indexed));
    // Shows that the refusals above came from the changes made and not from the base file.
    EXPECT_TRUE(ReadIndexedBmp(good.data(), good.size(), indexed));
}

}  // namespace

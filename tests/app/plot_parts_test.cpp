// The pieces of quivale-plot that stand alone: its PNG encoder, read back by
// Qt's decoder, and its test for two names of one file.
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "app/plot/png_encode.h"
#include "app/plot/same_file.h"
#include "platform/image_file.h"
#include "support/temp_dir.h"

namespace {

struct Size {
    int width;
    int height;
};

void PrintTo(const Size& s, std::ostream* os) { *os << s.width << "x" << s.height; }

// Noise, which does not compress: large sizes then span several IDAT chunks.
PixelImage Noise(Size size) {
    std::mt19937 random(unsigned(size.width * 7919 + size.height));
    PixelImage image;
    image.width = size.width;
    image.height = size.height;
    for (long i = 0; i < long(size.width) * size.height; ++i) image.pixels.push_back(0xFF000000u | (random() & 0xFFFFFFu));
    return image;
}

class PngEncodeTest : public ::testing::TestWithParam<Size> {};

TEST_P(PngEncodeTest, DecodesToTheSamePixels) {
    const PixelImage image = Noise(GetParam());
    const std::vector<unsigned char> png = EncodePng(image);
    PixelImage decoded;
    ASSERT_TRUE(LoadImageData(png.data(), png.size(), decoded));
    EXPECT_EQ(decoded.width, image.width);
    EXPECT_EQ(decoded.height, image.height);
    EXPECT_TRUE(decoded.pixels == image.pixels);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PngEncodeTest,
                         ::testing::Values(Size{1, 1}, Size{3, 2}, Size{521, 696}, Size{4000, 1}, Size{1, 3000},
                                           Size{900, 700}));

TEST(PngEncode, FlatPicturesCompress) {
    PixelImage white;
    white.width = 521;
    white.height = 696;
    white.pixels.assign(521 * 696, 0xFFFFFFFFu);
    EXPECT_LT(EncodePng(white).size(), 8000u);
}

class SameFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile("a.txt", "a");
        WriteFile("b.txt", "a");
        ASSERT_EQ(mkdir("sub", 0755), 0);
        ASSERT_EQ(symlink("a.txt", "soft"), 0);
        ASSERT_EQ(link("a.txt", "hard"), 0);
        ASSERT_EQ(symlink(".", "here"), 0);
    }
    TempDir dir;
};

TEST_F(SameFileTest, ExistingFilesCompareByInode) {
    for (const char* name : {"a.txt", "./a.txt", "sub/../a.txt", "soft", "hard", "here/a.txt"})
        EXPECT_TRUE(SameFile(name, "a.txt")) << name;
    EXPECT_TRUE(SameFile(dir.File("a.txt"), "a.txt"));
    EXPECT_FALSE(SameFile("b.txt", "a.txt"));
    EXPECT_FALSE(SameFile("sub", "a.txt"));
}

TEST_F(SameFileTest, NewFilesCompareByPlace) {
    EXPECT_TRUE(SameFile("new.png", "./new.png"));
    EXPECT_TRUE(SameFile("sub/../new.png", "here/new.png"));
    EXPECT_TRUE(SameFile(dir.File("new.png"), "new.png"));
    EXPECT_FALSE(SameFile("new.png", "sub/new.png"));
    EXPECT_FALSE(SameFile("new.png", "a.txt"));
    EXPECT_FALSE(SameFile("nowhere/new.png", "new.png"));
}

}  // namespace

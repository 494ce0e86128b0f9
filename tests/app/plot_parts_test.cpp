// The pieces of quivale-plot that stand alone: its PNG encoder, read back by
// libpng, and its test for two names of one file.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "image/plan_image.h"
#include "image/png_encode.h"
#include "app/plot/same_file.h"
#include "support/image_files.h"
#include "support/temp_dir.h"

namespace {

struct PngCase {
    int width;
    int height;
    int colours;            // 0: noise, every pixel its own colour
    bool shuffled = false;  // the colours in random order: every pair of them side by side somewhere
};

void PrintTo(const PngCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height;
    if (c.colours == 0)
        *os << " noise";
    else
        *os << " in " << c.colours << (c.colours == 1 ? " colour" : " colours");
    if (c.shuffled) *os << " shuffled";
}

// Noise does not compress, so large sizes span several IDAT chunks; a few
// colours go into a palette.
PixelImage Picture(const PngCase& c) {
    std::mt19937 random(unsigned(c.width * 7919 + c.height));
    PixelImage image;
    image.width = c.width;
    image.height = c.height;
    for (long i = 0; i < long(c.width) * c.height; ++i) {
        const long colour = c.shuffled ? long(random() % unsigned(c.colours)) : (i * 7 + i / 13) % std::max(c.colours, 1);
        const auto value = c.colours == 0 ? random() : unsigned(colour) * 0x010307u;
        image.pixels.push_back(0xFF000000u | (value & 0xFFFFFFu));
    }
    return image;
}

class PngEncodeTest : public ::testing::TestWithParam<PngCase> {};

// ISA-L (what is written), libdeflate and zlib (its measured rivals).
const PngCompressor kCompressors[] = {PngCompressor::Isal, PngCompressor::Libdeflate, PngCompressor::Zlib};

TEST_P(PngEncodeTest, DecodesToTheSamePixels) {
    const PixelImage image = Picture(GetParam());
    for (PngCompressor compressor : kCompressors) {
        const std::vector<unsigned char> png = EncodePng(image, compressor);
        PixelImage decoded;
        std::string error;
        ASSERT_TRUE(DecodePlanImage(png.data(), png.size(), decoded, error)) << error;
        EXPECT_EQ(decoded.width, image.width);
        EXPECT_EQ(decoded.height, image.height);
        EXPECT_TRUE(decoded.pixels == image.pixels);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PngEncodeTest,
                         ::testing::Values(PngCase{1, 1, 0}, PngCase{3, 2, 0}, PngCase{521, 696, 0},
                                           PngCase{4000, 1, 0}, PngCase{1, 3000, 0}, PngCase{900, 700, 0},
                                           PngCase{1, 1, 1}, PngCase{7, 5, 16}, PngCase{8, 3, 17}, PngCase{521, 696, 16}, PngCase{300, 200, 256},
                                           PngCase{300, 200, 257}, PngCase{2000, 1500, 200},
                                           PngCase{521, 696, 16, true}, PngCase{300, 200, 256, true}));

// The header's bit depth and colour type: a palette of 4 bits for at most 16
// colours, of 8 bits for at most 256, else RGB.
std::pair<int, int> DepthAndType(const std::vector<unsigned char>& png) { return {png.at(24), png.at(25)}; }

std::pair<int, int> DepthAndTypeFor(const PixelImage& image) {
    const std::size_t colours = std::set<raster::Pixel>(image.pixels.begin(), image.pixels.end()).size();
    if (colours > 256) return {8, 2};
    return {colours <= 16 ? 4 : 8, 3};
}

TEST_P(PngEncodeTest, TakesTheSmallestPaletteTheColoursFit) {
    const PixelImage image = Picture(GetParam());
    EXPECT_EQ(DepthAndType(EncodePng(image)), DepthAndTypeFor(image));
}

// The encoder works in what it is lent while that lasts: none of it, room
// for the lines only, for the lines and the compressor, for everything; at an
// odd address. The file is the same, and no byte beside the loan is touched.
TEST_P(PngEncodeTest, TheSameBytesInWhateverIsLent) {
    const PixelImage image = Picture(GetParam());
    constexpr std::size_t kGuard = 4096;
    constexpr unsigned char kUntouched = 0xA5;
    for (PngCompressor compressor : kCompressors) {
        const std::vector<unsigned char> plain = EncodePng(image, compressor);
        for (const std::size_t size : {std::size_t(1000), std::size_t(200) << 10, std::size_t(400) << 10,
                                       std::size_t(4) << 20}) {
            SCOPED_TRACE(size);
            std::vector<unsigned char> block(kGuard + size + kGuard, kUntouched);
            const SpareBytes lent{block.data() + kGuard + 3, size - 3};
            EXPECT_TRUE(EncodePng(ViewOf(image), compressor, lent) == plain);
            const auto untouched = [&](std::size_t from, std::size_t to) {
                return std::all_of(block.begin() + long(from), block.begin() + long(to),
                                   [&](unsigned char b) { return b == kUntouched; });
            };
            EXPECT_TRUE(untouched(0, kGuard + 3));
            EXPECT_TRUE(untouched(kGuard + size, block.size()));
        }
    }
}

// A plot in runs of a few colours whose next colour comes only at its very
// last pixel: the scan lines made so far are made again, wider.
TEST(PngEncode, AColourMoreAtTheLastPixelWidensTheLines) {
    for (const int colours : {16, 256}) {
        SCOPED_TRACE(colours);
        PixelImage image;
        image.width = 521;
        image.height = 696;
        for (long i = 0; i < long(image.width) * image.height; ++i)
            image.pixels.push_back(0xFF000000u | unsigned(i / 37 % colours) << 16);
        image.pixels.back() = 0xFF00FF00u;
        const std::vector<unsigned char> png = EncodePng(image);
        EXPECT_EQ(DepthAndType(png), DepthAndTypeFor(image));
        PixelImage decoded;
        std::string error;
        ASSERT_TRUE(DecodePlanImage(png.data(), png.size(), decoded, error)) << error;
        EXPECT_TRUE(decoded.pixels == image.pixels);
    }
}

TEST(PngEncode, FlatPicturesCompress) {
    PixelImage white;
    white.width = 521;
    white.height = 696;
    white.pixels.assign(521 * 696, 0xFFFFFFFFu);
    // Even at one bit per pixel the rows would take 66 * 696 = 45936 bytes, so the bound cannot be
    // met by a palette alone.
    EXPECT_LT(EncodePng(white).size(), 2000u);
}

// When known is false, width and height are not looked at.
struct SizeCase {
    const char* name;
    std::string header;
    bool known;
    std::int64_t width, height;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

// Takes int because values such as 0x89 would be a narrowing error in a list of signed char.
// Pushing the bytes singly keeps the zeros, at which a string made from a plain literal would end.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s.push_back(char(b));
    return s;
}

// A BMP's first 26 bytes with the given info header size and size fields.
std::string Bmp(int infoSize, const std::string& sizeFields) {
    // The header size goes into a single byte with three zeros after it, so infoSize has to stay
    // below 256.
    return "BM" + std::string(12, '\0') + Bytes({infoSize, 0, 0, 0}) + sizeFields + std::string(8, '\0');
}

// The signature, the chunk length 13 and the chunk name; a case appends width and height, four
// bytes each, highest byte first.
const std::string kPngStart = Bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13}) + "IHDR";

class ImageSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ImageSizeTest, ReadsTheHeader) {
    const SizeCase& c = GetParam();
    TempDir dir;
    WriteFile("image", c.header);
    std::int64_t width = -1, height = -1;
    ASSERT_EQ(ReadPlanImageSize("image", width, height), c.known);
    if (!c.known) return;
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
}

// 521 is 2 * 256 + 9, so PNG stores it as 0, 0, 2, 9 and BMP as 9, 2, 0, 0. The core header has
// two-byte fields. The top-down case holds the height -696, and the sign must not reach the
// caller.
INSTANTIATE_TEST_SUITE_P(
    Headers, ImageSizeTest,
    ::testing::Values(
        SizeCase{"Png", kPngStart + Bytes({0, 0, 2, 9, 0, 0, 2, 0xB8}), true, 521, 696},
        SizeCase{"PngLargest", kPngStart + Bytes({0x7F, 0xFF, 0xFF, 0xFF, 0, 1, 0, 0}), true, 0x7FFFFFFF, 65536},
        SizeCase{"PngCutShort", kPngStart + Bytes({0, 0, 2}), false, 0, 0},
        SizeCase{"Bmp", Bmp(40, Bytes({9, 2, 0, 0, 0xB8, 2, 0, 0})), true, 521, 696},
        SizeCase{"BmpTopDown", Bmp(40, Bytes({9, 2, 0, 0, 0x48, 0xFD, 0xFF, 0xFF})), true, 521, 696},
        SizeCase{"BmpCoreHeader", Bmp(12, Bytes({9, 2, 0xB8, 2, 0, 0, 0, 0})), true, 521, 696},
        SizeCase{"Text", "0 0 1 1\n2 2 3 3\n4 4 5 5\n6 6\n", false, 0, 0},
        SizeCase{"Empty", "", false, 0, 0}),
    [](const ::testing::TestParamInfo<SizeCase>& tested) { return std::string(tested.param.name); });

class SameFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile("a.txt", "a");
        // The same content as a.txt, so a comparison of contents would wrongly take the two for
        // one file.
        WriteFile("b.txt", "a");
        ASSERT_EQ(mkdir("sub", 0755), 0);
        ASSERT_EQ(symlink("a.txt", "soft"), 0);
        ASSERT_EQ(link("a.txt", "hard"), 0);
        ASSERT_EQ(symlink(".", "here"), 0);
    }
    TempDir dir;
};

TEST_F(SameFileTest, ExistingFilesCompareByInode) {
    // Each name reaches the same inode by another way: a dot, a detour through a folder, a
    // symbolic link, a hard link and a link to the folder itself.
    for (const char* name : {"a.txt", "./a.txt", "sub/../a.txt", "soft", "hard", "here/a.txt"})
        EXPECT_TRUE(SameFile(name, "a.txt")) << name;
    EXPECT_TRUE(SameFile(dir.File("a.txt"), "a.txt"));
    EXPECT_FALSE(SameFile("b.txt", "a.txt"));
    EXPECT_FALSE(SameFile("sub", "a.txt"));
}

TEST_F(SameFileTest, NewFilesCompareByPlace) {
    // A file that is not there has no inode, so its folder and last name have to decide. The
    // folder must exist for that: "nowhere/new.png" matches nothing.
    EXPECT_TRUE(SameFile("new.png", "./new.png"));
    EXPECT_TRUE(SameFile("sub/../new.png", "here/new.png"));
    EXPECT_TRUE(SameFile(dir.File("new.png"), "new.png"));
    EXPECT_FALSE(SameFile("new.png", "sub/new.png"));
    EXPECT_FALSE(SameFile("new.png", "a.txt"));
    EXPECT_FALSE(SameFile("nowhere/new.png", "new.png"));
}

}  // namespace

// The plan's size is judged from the file's header before anything is
// decoded: more than 25 million pixels is refused, whatever the header's
// numbers (a PNG's width and height each go up to 2^32 - 1, and their
// product does not fit in 64 signed bits).
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "image/plan_image.h"
#include "support/case_name.h"

namespace {

void PutBigEndian(std::vector<unsigned char>& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<unsigned char>(value >> shift));
}

// A PNG signature and an IHDR chunk of that size (8-bit RGB), and no more.
std::vector<unsigned char> PngHeader(std::uint32_t width, std::uint32_t height) {
    std::vector<unsigned char> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    PutBigEndian(bytes, 13);
    bytes.insert(bytes.end(), {'I', 'H', 'D', 'R'});
    PutBigEndian(bytes, width);
    PutBigEndian(bytes, height);
    bytes.insert(bytes.end(), {8, 2, 0, 0, 0});
    PutBigEndian(bytes, 0);  // the CRC: never reached when the size is refused
    return bytes;
}

struct SizeCase {
    const char* name;
    std::uint32_t width;
    std::uint32_t height;
    bool refusedForItsSize;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class PlanSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PlanSizeTest, IsJudgedFromTheHeader) {
    const SizeCase& c = GetParam();
    const std::vector<unsigned char> png = PngHeader(c.width, c.height);
    PixelImage image;
    std::string error;
    EXPECT_FALSE(DecodePlanImage(png.data(), png.size(), image, error));
    const std::string limit =
        std::to_string(c.width) + " x " + std::to_string(c.height) + " pixels; a map may have at most 25 million";
    if (c.refusedForItsSize) {
        EXPECT_EQ(error, limit);
    } else {
        EXPECT_NE(error, limit) << "refused for its size";
        EXPECT_NE(error, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Headers, PlanSizeTest,
    ::testing::Values(SizeCase{"ProductBeyond64Bits", 4294967295u, 4294967139u, true},
                      SizeCase{"LargestWidthOneRow", 4294967295u, 1, true},
                      SizeCase{"ProductJustBeyond2To63", 3037000500u, 3037000500u, true},
                      SizeCase{"OnePixelTooMany", 5000, 5001, true},
                      SizeCase{"ExactlyTheLimit", 5000, 5000, false},
                      SizeCase{"LimitOverOneColumn", 1, 25000000, false}),
    CaseNamed());

}  // namespace

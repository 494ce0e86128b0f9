// Which bytes are a printable character: every code point in its shortest
// UTF-8 form is one but the C0 controls, DEL and the surrogates; no longer
// form of any is; and each byte that starts none becomes one U+FFFD.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/raster/printable_text.h"
#include "support/case_name.h"

namespace {

const std::string kBad = "\xEF\xBF\xBD";

// The code point in UTF-8 in `length` bytes (its shortest form, or a longer
// overlong one), by the bit layout of RFC 3629.
std::string Encoded(std::uint32_t cp, int length) {
    if (length == 1) return std::string(1, char(cp));
    static const unsigned kLead[] = {0, 0, 0xC0, 0xE0, 0xF0};
    std::string bytes(std::size_t(length), '\0');
    for (int k = length - 1; k > 0; --k, cp >>= 6) bytes[std::size_t(k)] = char(0x80 | (cp & 0x3F));
    bytes[0] = char(kLead[length] | cp);
    return bytes;
}

int ShortestLength(std::uint32_t cp) { return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4; }

TEST(PrintableSequence, TakesEachCodePointsShortestFormAndNoOther) {
    for (std::uint32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        const int length = ShortestLength(cp);
        const bool printable = cp >= 0x20 && cp != 0x7F && !(cp >= 0xD800 && cp <= 0xDFFF);
        const std::string text = Encoded(cp, length) + "x";
        ASSERT_EQ(raster::PrintableSequence(text, 0), printable ? std::size_t(length) : 0) << std::hex << cp;
        if (length < 4) {
            ASSERT_EQ(raster::PrintableSequence(Encoded(cp, length + 1), 0), 0u) << "overlong " << std::hex << cp;
        }
    }
    // Past U+10FFFF: the first code point above it, and lead bytes F5..FF.
    EXPECT_EQ(raster::PrintableSequence("\xF4\x90\x80\x80", 0), 0u);
    for (unsigned lead = 0xF5; lead <= 0xFF; ++lead)
        EXPECT_EQ(raster::PrintableSequence(std::string(1, char(lead)) + "\x80\x80\x80", 0), 0u) << lead;
}

struct TextCase {
    std::string name;
    std::string text;
    std::string printable;
};

class PrintableTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(PrintableTextTest, EachByteThatStartsNoCharacterIsOneReplacement) {
    EXPECT_EQ(raster::PrintableText(GetParam().text), GetParam().printable);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintableTextTest,
    ::testing::Values(TextCase{"Empty", "", ""},
                      TextCase{"KeptWhole", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
                      TextCase{"ControlCharacters", std::string("a\tb\nc\0d\x7F", 8), "a" + kBad + "b" + kBad + "c" + kBad + "d" + kBad},
                      TextCase{"LoneContinuationBytes", "\x80\xBFx", kBad + kBad + "x"},
                      TextCase{"CutShortBeforeAnotherCharacter", "\xE2\x82x", kBad + kBad + "x"},
                      TextCase{"CutShortAtTheEnd", "ok\xF0\x9F\x98", "ok" + kBad + kBad + kBad},
                      TextCase{"Overlong", "\xC0\xAF", kBad + kBad},
                      TextCase{"Surrogate", "\xED\xA0\x80", kBad + kBad + kBad},
                      TextCase{"AGoodCharacterAfterABadLead", "\xFF\xC3\xA9", kBad + "\xC3\xA9"}),
    CaseNamed());

}  // namespace

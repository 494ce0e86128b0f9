/*
 * Pins down the three steps that turn a text file into numbers: reading a line into a fixed
 * buffer, cutting it into fields, and turning a field into an int. Each step is tested alone on
 * literal input, so the cases share no state. For the reader, a helper writes the bytes to a
 * temporary file and collects the pieces until the reader reports the end, so a test compares
 * whole lists of pieces.
 */
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/text_lines.h"

struct ValueCase {
    const char* field;
    int value;
};

// Prints the field quoted and escaped, so that a case such as "60\r" is readable in the test
// output.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.field)); }

class FieldValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(FieldValueTest, ReadsLikeAtoi) {
    EXPECT_EQ(FieldValue(GetParam().field), GetParam().value) << GetParam().field;
}

// Values beyond int keep their low 32 bits: 2147483648 is 2^31 and becomes INT_MIN, and
// 99999999999 - 23 * 2^32 gives 1215752191. Past 64 bits the value is first held at the limit,
// whose low half is all ones (-1) at the top and all zeros (0) at the bottom.
INSTANTIATE_TEST_SUITE_P(Fields, FieldValueTest,
                         ::testing::Values(ValueCase{"120", 120}, ValueCase{"-1", -1},
                                           ValueCase{"12abc", 12}, ValueCase{"abc", 0},
                                           ValueCase{"", 0}, ValueCase{"1e3", 1},
                                           ValueCase{"12.7", 12}, ValueCase{" +12x", 12},
                                           ValueCase{"0x1F", 0}, ValueCase{"--3", 0},
                                           ValueCase{"-", 0}, ValueCase{"2147483647", INT_MAX},
                                           ValueCase{"-2147483648", INT_MIN},
                                           ValueCase{"2147483648", INT_MIN},
                                           ValueCase{"99999999999", 1215752191},
                                           // saturated at the 64-bit limits first
                                           ValueCase{"99999999999999999999", -1},
                                           ValueCase{"-99999999999999999999", 0},
                                           ValueCase{"60\r", 60}),
                         [](const auto& row) { return "Case" + std::to_string(row.index); });

TEST(SplitFields, CutsAtRunsOfDelimitersLikeStrtok) {
    char line[] = " ,120,\t45  133, 60\n";
    char* fields[8];
    // This must be an ASSERT: slots past the returned count are uninitialised pointers, and the
    // comparisons below would read through them.
    ASSERT_EQ(SplitFields(line, fields, 8), 4);
    EXPECT_STREQ(fields[0], "120");
    EXPECT_STREQ(fields[1], "45");
    EXPECT_STREQ(fields[2], "133");
    EXPECT_STREQ(fields[3], "60");
}

TEST(SplitFields, KeepsAtMostTheAskedNumber) {
    char line[] = "1 2 3 4 5 6";
    char* fields[4];
    // Six fields are there, but the result is the number stored, so a caller can use it directly
    // as the bound for reading the array.
    EXPECT_EQ(SplitFields(line, fields, 4), 4);
    char blank[] = " ,\t\n";
    EXPECT_EQ(SplitFields(blank, fields, 4), 0);
}

// Every piece ReadTextLine returns for `content`, with a buffer of `size`.
std::vector<std::string> Pieces(const std::string& content, int size) {
    // tmpfile opens in binary mode, so "\r\n" reaches the reader unchanged on every platform.
    FILE* file = std::tmpfile();
    std::fwrite(content.data(), 1, content.size(), file);
    // A stream that was just written must be repositioned before it is read.
    std::rewind(file);
    std::vector<std::string> pieces;
    // Filled with 'x' rather than zeros, so a missing terminator shows up as extra characters in
    // the piece.
    std::vector<char> buffer(std::size_t(size), 'x');
    while (ReadTextLine(buffer.data(), size, file)) pieces.emplace_back(buffer.data());
    std::fclose(file);
    return pieces;
}

TEST(ReadTextLine, CarriageReturnBeforeLineFeedIsPartOfTheLineEnd) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Pieces("1 2\r\n3 4\r\n", 64), (V{"1 2\n", "3 4\n"}));
    EXPECT_EQ(Pieces("a\rb\n", 64), (V{"a\rb\n"}));  // a lone carriage return stays
    // A carriage return followed by the end of the file has no line feed to join, so it is kept.
    EXPECT_EQ(Pieces("end\r", 64), (V{"end\r"}));
    EXPECT_EQ(Pieces("no end", 64), (V{"no end"}));
    EXPECT_EQ(Pieces("", 64), V{});
}

TEST(ReadTextLine, LongLinesComeInPiecesOfTheBufferSize) {
    using V = std::vector<std::string>;
    // size 8 takes 7 characters per read; the line feed of a full piece
    // comes as a read of its own.
    EXPECT_EQ(Pieces("1234567\n", 8), (V{"1234567", "\n"}));
    EXPECT_EQ(Pieces("123456\n", 8), (V{"123456\n"}));
    // Seven characters fill the first piece, and the eighth shares the second with its line feed.
    EXPECT_EQ(Pieces("12345678\n", 8), (V{"1234567", "8\n"}));
    // "\r\n" counts as one character, as in text mode.
    EXPECT_EQ(Pieces("123456\r\n", 8), (V{"123456\n"}));
    // The carriage return must not end up in either piece, though the buffer is full just before
    // it.
    EXPECT_EQ(Pieces("1234567\r\n", 8), (V{"1234567", "\n"}));
}

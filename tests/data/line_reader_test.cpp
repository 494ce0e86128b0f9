/*
 * Runs generated text through LineReader and CutFields and expects the same pieces and fields as
 * PlainPieces gives for that text. The bytes reach the reader from a file or from a slow pipe, and
 * FastPieces collects what comes out, so block sizes and short reads must leave no trace in the
 * result. Two further tests drive the reader directly, one for the encoding it reports and the
 * mark it skips, one for which pieces end their line.
 */
#include <fcntl.h>
#include <unistd.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/case_name.h"
#include "data/line_reader.h"
#include "support/plain_reading.h"
#include "support/temp_dir.h"

namespace {

using Pieces = std::vector<std::vector<std::string>>;

// Calls Next until it returns false and cuts each piece into at most maxFields fields. A piece
// without fields still adds an empty entry, so the comparison also notices a missing or extra
// piece.
Pieces FastPieces(int fd, int bufferSize, std::size_t blockSize, int maxFields) {
    Pieces pieces;
    LineReader reader(fd, bufferSize, blockSize);
    const char* begin = nullptr;
    const char* end = nullptr;
    std::vector<FieldSpan> fields(static_cast<std::size_t>(maxFields));
    while (reader.Next(begin, end)) {
        const int n = CutFields(begin, end, fields.data(), maxFields);
        // The spans are only pointers, so their text is copied into strings before Next runs
        // again.
        std::vector<std::string> piece;
        for (int i = 0; i < n; ++i) piece.emplace_back(fields[std::size_t(i)].begin, fields[std::size_t(i)].end);
        pieces.push_back(piece);
    }
    return pieces;
}

Pieces FromFile(const std::string& content, int bufferSize, std::size_t blockSize, int maxFields) {
    TempDir dir;
    WriteFile("in.txt", content);
    const int fd = open("in.txt", O_RDONLY);
    Pieces pieces = FastPieces(fd, bufferSize, blockSize, maxFields);
    // The descriptor is opened and closed here; the reader that used it ended with FastPieces.
    close(fd);
    return pieces;
}

// Through a pipe written a few bytes at a time: reads come back short.
Pieces FromTrickle(const std::string& content, int bufferSize, int maxFields) {
    int ends[2];
    if (pipe(ends) != 0) return {};
    // Writing and reading run at the same time, so a text larger than the pipe can hold cannot
    // block the test.
    std::thread writer([&] {
        for (std::size_t at = 0; at < content.size(); at += 5)
            if (write(ends[1], content.data() + at, std::min<std::size_t>(5, content.size() - at)) < 0) break;
        // Closing the write end is what gives the reader its end of file; without it Next would
        // wait forever. A failed write leaves the loop and still gets here.
        close(ends[1]);
    });
    Pieces pieces = FastPieces(ends[0], bufferSize, 4096, maxFields);
    // Joined only after reading: the writer could otherwise be stuck on a full pipe that nobody
    // empties.
    writer.join();
    close(ends[0]);
    return pieces;
}

// Text made to hit every rule: line ends of both kinds and lone carriage
// returns, NUL bytes, runs of delimiters, and lines just short of, at and
// just over the buffer sizes.
std::string Generated(unsigned seed) {
    // The standard fixes the sequence of mt19937, and plain remainders keep it so, hence a seed
    // named in a failure gives the same text again.
    std::mt19937 random(seed);
    // The order matters: the first 20 characters hold no line end, and the long runs below draw
    // from those alone.
    const std::string alphabet = "0123456789-+ab ,\t\t,  \n\r\n\r\x0b";
    std::string text;
    while (text.size() < 6000) {
        const int kind = int(random() % 6);
        if (kind == 0) {
            // Lengths around the two line buffers in use, 64 and 1024. A run is appended to
            // whatever the current line already holds, so the whole line may be longer.
            const int lengths[] = {61, 62, 63, 64, 65, 1021, 1022, 1023, 1024, 1025, 1500};
            const int length = lengths[random() % 11];
            for (int i = 0; i < length; ++i) text += alphabet[random() % 20];
            text += random() % 2 ? "\r\n" : "\n";
        } else if (kind == 1) {
            text += '\0';
        } else {
            // The start value is drawn once, 0 to 11, so this adds 1 to 12 characters, line ends
            // included.
            for (int i = int(random() % 12); i >= 0; --i) text += alphabet[random() % alphabet.size()];
        }
    }
    return text;
}

struct Shape {
    // One byte more than the characters a piece can hold: 6 gives pieces of 5.
    int bufferSize;
    std::size_t blockSize;
};

void PrintTo(const Shape& s, std::ostream* os) { *os << "line buffer " << s.bufferSize << ", block " << s.blockSize; }

class LineReaderTest : public ::testing::TestWithParam<Shape> {};

TEST_P(LineReaderTest, GivesThePiecesAndFieldsOfThePlainReading) {
    const Shape shape = GetParam();
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const std::string text = Generated(seed);
        // The plain reading is not told the block size, so every shape with the same line buffer
        // has to give the same pieces.
        const Pieces expected = PlainPieces(text, shape.bufferSize, 6);
        ASSERT_EQ(FromFile(text, shape.bufferSize, shape.blockSize, 6), expected) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Buffers, LineReaderTest,
                         ::testing::Values(Shape{64, 1}, Shape{64, 63}, Shape{64, 4096}, Shape{1024, 7},
                                           Shape{1024, 1025}, Shape{1024, LineReader::kBlockSize}),
                         [](const auto& row) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each name once: "Line64Block1".
                             return "Line" + std::to_string(row.param.bufferSize) + "Block" +
                                    std::to_string(row.param.blockSize);
                         });

TEST(LineReader, ShortReadsFromAPipeChangeNothing) {
    for (unsigned seed = 50; seed <= 55; ++seed) {
        const std::string text = Generated(seed);
        EXPECT_EQ(FromTrickle(text, 1024, 6), PlainPieces(text, 1024, 6)) << "seed " << seed;
    }
}

struct MarkCase {
    const char* name;
    std::string content;
    TextEncoding encoding;
    std::string firstField;
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class TextMarkTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(TextMarkTest, TellsTheEncodingAndSkipsOnlyAUtf8Mark) {
    TempDir dir;
    WriteFile("in.txt", GetParam().content);
    const int fd = open("in.txt", O_RDONLY);
    LineReader reader(fd, 1024);
    const char* begin = nullptr;
    const char* end = nullptr;
    ASSERT_TRUE(reader.Next(begin, end));
    FieldSpan field{};
    // One span is enough: with a limit of 1, CutFields returns 1 even for the four numbers of the
    // plain line.
    ASSERT_EQ(CutFields(begin, end, &field, 1), 1);
    EXPECT_EQ(std::string(field.begin, field.end), GetParam().firstField);
    EXPECT_EQ(reader.Encoding(), GetParam().encoding);
    close(fd);
}

// Contents with NUL bytes carry an explicit length, since a string made from a bare literal would
// stop at the first one. The literals are split because a hex or octal escape would swallow the
// digits after it, as in "\xBF" followed by "120". In the UTF-16 cases the mark stays in the first
// field, which ends at the first NUL.
INSTANTIATE_TEST_SUITE_P(
    Marks, TextMarkTest,
    ::testing::Values(MarkCase{"Plain", "120 45 133 60\n", TextEncoding::Plain, "120"},
                      MarkCase{"Utf8Mark", "\xEF\xBB\xBF" "120 45 133 60\n", TextEncoding::Utf8Mark, "120"},
                      MarkCase{"MarkOnlyAtTheStart", "\xEF\xBB\xBF\xEF\xBB\xBF" "1\n", TextEncoding::Utf8Mark,
                               "\xEF\xBB\xBF" "1"},
                      MarkCase{"Utf16LittleEndian", std::string("\xFF\xFE" "1\0 \0" "2\0", 8),
                               TextEncoding::Utf16, "\xFF\xFE" "1"},
                      MarkCase{"Utf16BigEndian", std::string("\xFE\xFF\0" "1\0 ", 6), TextEncoding::Utf16,
                               "\xFE\xFF"},
                      MarkCase{"Utf16WithoutMark", std::string("1\0 \0" "2\0", 6), TextEncoding::Utf16, "1"},
                      MarkCase{"Latin1IsPlain", "\xE4 1 2 3\n", TextEncoding::Plain, "\xE4"}),
    CaseNamed());

// Which pieces end their line, with a 6-byte buffer (5 characters a piece).
TEST(LineReader, SaysWhichPiecesEndTheirLine) {
    const std::pair<std::string, std::vector<bool>> cases[] = {
        {"ab\ncd\n", {true, true}},
        {"abcdefgh\n", {false, true}},        // 5 characters, then the rest
        {"abcde\n", {false, true}},           // a full piece; its line feed comes alone
        {"abcd\r\n", {true}},                // CR LF counts as one character
        {"abcde\r\nx", {false, true, false}},  // the last line has no line end
        {"\n\r\n", {true, true}}};
    for (const auto& [content, expected] : cases) {
        TempDir dir;
        WriteFile("in.txt", content);
        const int fd = open("in.txt", O_RDONLY);
        LineReader reader(fd, 6);
        // One flag for each piece, so comparing the vectors checks the number of pieces too.
        std::vector<bool> ended;
        const char* begin = nullptr;
        const char* end = nullptr;
        while (reader.Next(begin, end)) ended.push_back(reader.EndedLine());
        close(fd);
        EXPECT_EQ(ended, expected) << content;
    }
}

}  // namespace

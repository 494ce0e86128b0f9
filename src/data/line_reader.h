// Text files read in large blocks, handed out line by line exactly as a
// text-mode fgets with a fixed buffer gives them: at most bufferSize - 1
// characters at a time, a carriage return before a line feed belonging to the
// line end (files written on Windows read the same), a longer line in pieces.
#pragma once

#include <cstdint>
#include <memory>

// What the first bytes of a file say about its encoding.
enum class TextEncoding {
    Plain,     // bytes as they come (ASCII, UTF-8 without a mark, any 8-bit code page)
    Utf8Mark,  // a UTF-8 byte-order mark, skipped
    Utf16,     // UTF-16 (a byte-order mark or zero bytes between the characters)
};

class LineReader {
public:
    static constexpr std::size_t kBlockSize = std::size_t(1) << 20;

    // Reads the open descriptor `fd` from where it stands, `blockSize` bytes
    // at a time; it is not closed here. With `loneCrEndsLine` a carriage
    // return not followed by a line feed ends a line too (files written with
    // the old Mac line ends, which CSV readers take).
    LineReader(int fd, int bufferSize, std::size_t blockSize = kBlockSize, bool loneCrEndsLine = false);

    // The next piece of a line, [begin, end), without its line end. The
    // text is valid until the next call. False at the end of the file or
    // after a read error.
    bool Next(const char*& begin, const char*& end);

    // Bytes of the file taken so far (pieces handed out, a skipped mark).
    std::int64_t Consumed() const { return m_consumed; }
    // Whether the last piece ended its line: its line end came with it.
    // The pieces before a longer line's last one do not.
    bool EndedLine() const { return m_endedLine; }
    TextEncoding Encoding() const { return m_encoding; }
    // The errno of a read error that ended the file early, else 0.
    int Error() const { return m_error; }

private:
    // At least a piece's worth of bytes ready, unless the file ends first.
    void Fill();
    void DetectEncoding();

    int m_fd;
    std::size_t m_window;  // raw bytes that can make one piece: bufferSize
    std::size_t m_size;  // of the buffer: a block and a window
    // Left unset: only what read() fills is looked at, so a large block
    // costs the process only the pages a small file reaches.
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    bool m_eof = false;
    bool m_started = false;
    bool m_endedLine = false;
    bool m_loneCrEndsLine = false;
    int m_error = 0;
    std::int64_t m_consumed = 0;
    TextEncoding m_encoding = TextEncoding::Plain;
};

// One field of a line: [begin, end).
struct FieldSpan {
    const char* begin;
    const char* end;
};

// Cuts [begin, end) at runs of space, comma, tab and line feed, as strtok
// with those delimiters cuts a line: the text ends at its first NUL byte.
// Keeps at most `max` fields and returns how many it kept.
int CutFields(const char* begin, const char* end, FieldSpan* fields, int max);

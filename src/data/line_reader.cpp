#include "data/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

LineReader::LineReader(int fd, int bufferSize, std::size_t blockSize, bool loneCrEndsLine)
    : m_fd(fd),
      m_window(std::size_t(std::max(bufferSize, 2))),
      m_size(std::max<std::size_t>(blockSize, 1) + m_window),
      m_buffer(new char[m_size]),
      m_loneCrEndsLine(loneCrEndsLine) {}

void LineReader::Fill() {
    if (m_eof || m_end - m_pos >= m_window) return;
    // The rest of the block moves to the front; it is shorter than a piece.
    std::memmove(m_buffer.get(), m_buffer.get() + m_pos, m_end - m_pos);
    m_end -= m_pos;
    m_pos = 0;
    while (!m_eof && m_end < m_window) {
        const ssize_t got = read(m_fd, m_buffer.get() + m_end, m_size - m_end);
        if (got > 0) {
            m_end += std::size_t(got);
        } else if (got == 0) {
            m_eof = true;
        } else if (errno != EINTR) {
            m_error = errno;  // a read error ends the file, as the end of the file would
            m_eof = true;
        }
    }
}

void LineReader::DetectEncoding() {
    m_started = true;
    Fill();
    const auto* b = reinterpret_cast<const unsigned char*>(m_buffer.get());
    const std::size_t n = m_end;
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        m_encoding = TextEncoding::Utf8Mark;
        m_pos = 3;
        m_consumed = 3;
    } else if (n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) {
        m_encoding = TextEncoding::Utf16;
    } else if (n >= 4 && ((b[0] != 0 && b[1] == 0 && b[2] != 0 && b[3] == 0) ||
                          (b[0] == 0 && b[1] != 0 && b[2] == 0 && b[3] != 0))) {
        m_encoding = TextEncoding::Utf16;  // without a mark: every other byte is zero
    }
}

bool LineReader::Next(const char*& begin, const char*& end) {
    if (!m_started) DetectEncoding();
    Fill();
    if (m_pos == m_end) return false;
    const char* p = m_buffer.get() + m_pos;
    const std::size_t window = std::min(m_end - m_pos, m_window);
    const std::size_t limit = m_window - 1;  // characters per piece
    std::size_t take = std::min(window, limit);
    std::size_t content = take;
    const auto* lf = static_cast<const char*>(std::memchr(p, '\n', window));
    const auto* cr = m_loneCrEndsLine ? static_cast<const char*>(std::memchr(p, '\r', lf ? std::size_t(lf - p) : window))
                                      : nullptr;
    const std::size_t at = std::size_t((cr ? cr : p) - p);
    // A carriage return is lone when the byte after it (in the buffer, or
    // none at the end of the file) is no line feed.
    if (cr && (m_pos + at + 1 < m_end ? p[at + 1] != '\n' : m_eof)) {
        if (at + 1 <= limit) {
            take = at + 1;
            content = at;
        }
    } else if (lf) {
        const auto q = std::size_t(lf - p);
        const bool crlf = q > 0 && p[q - 1] == '\r';
        // A carriage return and line feed count as one character, so a
        // full window may still end with them.
        if (q + 1 <= limit || (q == limit && crlf)) {
            take = q + 1;
            content = crlf ? q - 1 : q;
        }
    }
    begin = p;
    end = p + content;
    m_endedLine = take > content;
    m_pos += take;
    m_consumed += std::int64_t(take);
    return true;
}

namespace {

// Bytes that end a field: the delimiters, and NUL, which ends the text.
struct FieldEnds {
    bool table[256] = {};
    constexpr FieldEnds() {
        table[0] = table[unsigned(' ')] = table[unsigned(',')] = table[unsigned('\t')] = table[unsigned('\n')] = true;
    }
};
constexpr FieldEnds kFieldEnds;

bool EndsField(char c) { return kFieldEnds.table[static_cast<unsigned char>(c)]; }

const char* SkipDelimiters(const char* p, const char* end) {
    while (p < end && *p != '\0' && EndsField(*p)) ++p;
    return p;
}

const char* FindFieldEnd(const char* p, const char* end) {
#if defined(__SSE2__)
    // Sixteen bytes at a time: long fields (and long lines without any
    // delimiter) are the slow case of reading.
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i nul = _mm_setzero_si128();
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, space), _mm_cmpeq_epi8(v, comma)),
                                         _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, tab), _mm_cmpeq_epi8(v, lf)),
                                                      _mm_cmpeq_epi8(v, nul)));
        const int mask = _mm_movemask_epi8(hit);
        if (mask != 0) return p + __builtin_ctz(unsigned(mask));
        p += 16;
    }
#endif
    while (p < end && !EndsField(*p)) ++p;
    return p;
}

}  // namespace

int CutFields(const char* begin, const char* end, FieldSpan* fields, int max) {
    int count = 0;
    const char* p = begin;
    while (count < max) {
        p = SkipDelimiters(p, end);
        if (p == end || *p == '\0') break;
        const char* start = p;
        p = FindFieldEnd(p, end);
        fields[count++] = {start, p};
    }
    return count;
}

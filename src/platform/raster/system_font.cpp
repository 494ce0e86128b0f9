/*
 * Measures and draws one line of text from a glyph table fixed at compile time. Both jobs turn
 * each byte into a table index, so measuring and drawing agree on the advances. The first drawing
 * that gets past the clip tests expands the one-bit rows into a shared table of pixels, and from
 * then on drawing only copies spans out of it. DrawTextAt sends short digit strings that are
 * wholly visible to DrawDigits and clips everything else glyph by glyph.
 */
#include "platform/raster/system_font.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace sysfont {
namespace {

constexpr int kFirst = 32;
constexpr int kLast = 126;
// Also the number of bits in a row word: the shift in Expanded relies on the two being equal.
constexpr int kMaxWidth = kMaxAdvance;

// One character: its advance, the width of its cell, and one 16-bit word
// per row, bit 15 the leftmost pixel. Ink lies within the advance.
struct Glyph {
    int advance;
    std::uint16_t rows[kCellHeight];
};

constexpr Glyph kGlyphs[] = {
#include "platform/raster/system_font_glyphs.inc"
};
static_assert(std::size(kGlyphs) == kLast - kFirst + 2, "one glyph per printable character and a fallback");

// DrawTextAt copies up to `advance` pixels from a row of kMaxWidth, so a larger advance would read
// into the next row.
constexpr bool AdvancesFit() {
    for (const Glyph& g : kGlyphs)
        if (g.advance < 1 || g.advance > kMaxWidth) return false;
    return true;
}
static_assert(AdvancesFit(), "every advance is 1..16");

constexpr raster::Pixel kInk = raster::MakePixel(0, 0, 0);
constexpr raster::Pixel kPaper = raster::MakePixel(255, 255, 255);

// The cast keeps bytes above 127 from turning negative where char is signed. 'A' (65) gives 33;
// byte 200 gives 95, the fallback at the end of the table.
constexpr int GlyphIndex(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= kFirst && u <= kLast ? u - kFirst : kLast - kFirst + 1;
}

const Glyph& GlyphOf(char c) { return kGlyphs[GlyphIndex(c)]; }

// Every glyph row as ready pixels, so that drawing a row is one copy.
struct ExpandedGlyphs {
    raster::Pixel rows[std::size(kGlyphs)][kCellHeight][kMaxWidth];
};

// Built on the first call and never freed, so the reference stays valid until the process ends.
const ExpandedGlyphs& Expanded() {
    static const ExpandedGlyphs* expanded = [] {
        auto* table = new ExpandedGlyphs;
        // Column 0 tests bit 15 and column 15 tests bit 0. Clear bits become paper pixels, which
        // is what makes the text box opaque.
        for (std::size_t g = 0; g < std::size(kGlyphs); ++g)
            for (int row = 0; row < kCellHeight; ++row)
                for (int column = 0; column < kMaxWidth; ++column)
                    table->rows[g][row][column] =
                        ((kGlyphs[g].rows[row] >> (kMaxWidth - 1 - column)) & 1u) ? kInk : kPaper;
        return table;
    }();
    return *expanded;
}

}  // namespace

int TextWidth(const char* text, int length) {
    if (text == nullptr || length <= 0) return 0;
    // Summed in 64 bits, since a long string can exceed int; the result is capped at INT_MAX.
    std::int64_t width = 0;
    for (int i = 0; i < length; ++i) width += GlyphOf(text[i]).advance;
    return int(std::min<std::int64_t>(width, INT_MAX));
}

namespace {

constexpr int kDigitAdvance = 9;
constexpr int kMaxDigits = 16;  // the longest string of digits drawn by DrawDigits

constexpr bool DigitsShareTheAdvance() {
    for (char c = '0'; c <= '9'; ++c)
        if (kGlyphs[GlyphIndex(c)].advance != kDigitAdvance) return false;
    return true;
}
static_assert(DigitsShareTheAdvance(), "every digit is 9 pixels wide");

bool AllDigits(const char* text, int length) {
    for (int i = 0; i < length; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// A string of digits wholly inside the target: each row of the cell is the
// digits' rows one after the other, copied in blocks of a fixed size.
void DrawDigits(const raster::Target& target, int x, int y, const char* text, int length) {
    // The caller must have checked the length, the characters and the clip, as none of them is
    // tested here.
    const ExpandedGlyphs& expanded = Expanded();
    int glyphs[kMaxDigits];
    for (int i = 0; i < length; ++i) glyphs[i] = GlyphIndex(text[i]);
    raster::Pixel* row = target.pixels + std::ptrdiff_t(y) * target.stride + x;
    for (int py = 0; py < kCellHeight; ++py, row += target.stride)
        for (int i = 0; i < length; ++i)
            std::memcpy(row + i * kDigitAdvance, expanded.rows[glyphs[i]][py], kDigitAdvance * sizeof(raster::Pixel));
}

}  // namespace

void DrawTextAt(const raster::Target& target, int x, int y, const char* text, int length) {
    if (text == nullptr || length <= 0 || target.pixels == nullptr) return;

    // The visible part: the clip, kept within the buffer.
    const std::int64_t clipLeft = std::max(target.clip.left, 0);
    const std::int64_t clipTop = std::max(target.clip.top, 0);
    const std::int64_t clipRight = std::min(target.clip.right, target.width);
    const std::int64_t clipBottom = std::min(target.clip.bottom, target.height);

    // In 64 bits because y + kCellHeight can overflow int when y is near INT_MAX.
    const std::int64_t top = std::max<std::int64_t>(y, clipTop);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t(y) + kCellHeight, clipBottom);
    // No character is wider than kMaxWidth.
    if ((clipLeft >= clipRight) | (top >= bottom) | (x >= clipRight) |
        (std::int64_t(x) + std::int64_t(length) * kMaxWidth <= clipLeft))
        return;
    // The exact digit width is used here: five digits at x = 10 end at 55, which still fits a
    // clipRight of 55 because that edge is exclusive.
    if (length <= kMaxDigits && x >= clipLeft && std::int64_t(x) + std::int64_t(length) * kDigitAdvance <= clipRight &&
        y >= clipTop && std::int64_t(y) + kCellHeight <= clipBottom && AllDigits(text, length)) {
        DrawDigits(target, x, y, text, length);
        return;
    }

    const ExpandedGlyphs& expanded = Expanded();
    std::int64_t pen = x;
    for (int i = 0; i < length && pen < clipRight; ++i) {
        const int index = GlyphIndex(text[i]);
        const std::int64_t next = pen + kGlyphs[index].advance;
        // A glyph wholly left of the clip only moves the pen.
        if (next > clipLeft) {
            const std::int64_t from = std::max(pen, clipLeft);
            const std::size_t count = std::size_t(std::min(next, clipRight) - from);
            // Pixels cut off the glyph's left side. With pen = -4, an advance of 9 and clipLeft =
            // 0, next is 5, so 5 pixels are copied starting at glyph column 4.
            const std::int64_t skip = from - pen;
            for (std::int64_t py = top; py < bottom; ++py) {
                const raster::Pixel* source = expanded.rows[index][py - y] + skip;
                raster::Pixel* row = target.pixels + std::ptrdiff_t(py) * std::ptrdiff_t(target.stride) + from;
                std::memcpy(row, source, count * sizeof(raster::Pixel));
            }
        }
        pen = next;
    }
}

}  // namespace sysfont

/*
 * Draws texts into small pixel buffers with sysfont::DrawText and checks the result pixel by
 * pixel, along with the widths that sysfont::TextWidth reports. A Surface starts out filled with a
 * colour that is neither black nor white, so a pixel the font left alone can be told from its
 * strokes and from its white box. Render puts a text alone on a surface of its own size, and InkOf
 * reduces that to the bounds of the black pixels. Such renderings also serve as the reference for
 * the same text drawn clipped, far away or among other characters.
 */
#include "platform/raster/system_font.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

using raster::Pixel;

constexpr Pixel kBlack = raster::MakePixel(0, 0, 0);
constexpr Pixel kWhite = raster::MakePixel(255, 255, 255);
constexpr Pixel kBackground = raster::MakePixel(0x12, 0x34, 0x56);

// A surface with padding right of each row, so that a write through the
// wrong stride or past the width shows up.
struct Surface {
    int width;
    int height;
    int stride;
    std::vector<Pixel> pixels;

    // The members are initialised in the order they are declared, so stride must stay above
    // pixels, whose size is computed from it. Surface(60, 20) has a stride of 63 and holds 1260
    // pixels.
    Surface(int w, int h) : width(w), height(h), stride(w + 3), pixels(std::size_t(stride) * std::size_t(h), kBackground) {}

    raster::Target Whole() { return Clipped({0, 0, width, height}); }
    // The target points into pixels, so the surface must outlive it. The stride counts pixels, not
    // bytes.
    raster::Target Clipped(raster::ClipRect clip) { return {pixels.data(), width, height, stride, clip}; }
    Pixel At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(stride) + std::size_t(x)]; }
    // Calls At with x beyond width on purpose: At checks no bounds and indexes by stride, which is
    // how it reaches the padding.
    bool PaddingUntouched() const {
        for (int y = 0; y < height; ++y)
            for (int x = width; x < stride; ++x)
                if (At(x, y) != kBackground) return false;
        return true;
    }
};

int Width(const std::string& s) { return sysfont::TextWidth(s.data(), int(s.size())); }

// The text drawn alone at (0, 0) on a surface exactly its size.
Surface Render(const std::string& s) {
    // A text of width 0 still gets one column.
    Surface out(std::max(Width(s), 1), sysfont::kCellHeight);
    sysfont::DrawText(out.Whole(), 0, 0, s.data(), int(s.size()));
    return out;
}

// Ink rows and columns of a rendering, for shape checks.
struct Ink {
    // The bounds are inclusive. With no black pixel they keep these start values, left above
    // right, so count has to be looked at before the bounds are used.
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    int count = 0;
};

Ink InkOf(const Surface& s) {
    Ink ink;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (s.At(x, y) == kBlack) {
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

std::string AllPrintable() {
    std::string s;
    for (int c = 32; c <= 126; ++c) s += char(c);
    return s;
}

TEST(SystemFont, BoxIsOpaqueWhiteWithBlackStrokesExactlyOverTheTextCell) {
    const std::vector<std::string> texts = {"Hg1", "Room 101", AllPrintable(), " ", "-"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        Surface s(Width(text) + 20, 40);
        // Leaves 7 columns free left of the box and 13 right of it, and rows above and below, so
        // that drawing outside the box lands on pixels that are compared instead of being cut off
        // by the surface.
        const int x = 7, y = 9, w = Width(text);
        ASSERT_GT(w, 0);
        sysfont::DrawText(s.Whole(), x, y, text.data(), int(text.size()));
        int black = 0;
        for (int py = 0; py < s.height; ++py)
            for (int px = 0; px < s.width; ++px) {
                const bool inBox = px >= x && px < x + w && py >= y && py < y + sysfont::kCellHeight;
                const Pixel p = s.At(px, py);
                if (!inBox) {
                    // ASSERT ends the test at the first wrong pixel, where EXPECT could report
                    // hundreds for one mistake.
                    ASSERT_EQ(p, kBackground) << px << "," << py;
                } else {
                    ASSERT_TRUE(p == kBlack || p == kWhite) << std::hex << p << " at " << px << "," << py;
                    black += p == kBlack;
                }
            }
        // A space is a plain white box, so no ink is asked of it here.
        if (text != " ") {
            EXPECT_GT(black, 0);
        }
        EXPECT_TRUE(s.PaddingUntouched());
    }
}

TEST(SystemFont, EveryPrintableCharacterHasInkAndABlankColumnBeforeItsNeighbour) {
    // Starts at 33 because the space, 32, has no ink; it is checked on its own after the loop.
    for (int c = 33; c <= 126; ++c) {
        const std::string one(1, char(c));
        SCOPED_TRACE(one);
        const Surface s = Render(one);
        const Ink ink = InkOf(s);
        EXPECT_GT(ink.count, 0);
        // The last column is s.width - 1 and has to stay blank: in a cell 9 wide, ink may reach
        // column 7 at most.
        EXPECT_LT(ink.right, s.width - 1) << "ink in the last column would touch the next character";
    }
    const Surface space = Render(" ");
    EXPECT_EQ(InkOf(space).count, 0);
    EXPECT_GT(space.width, 1);
}

// Shapes whose orientation is unmistakable catch a mirrored or upside-down table.
TEST(SystemFont, GlyphsStandTheRightWayRound) {
    // The lambdas below use middle without capturing it, which the language allows because it is a
    // constant expression. A capture would stop them from converting to the plain function pointer
    // in Case.
    const int middle = sysfont::kCellHeight / 2;
    // The corners of the ink's bounds give the orientation away. An 'L' has its top left and
    // bottom right corners black and its top right white; mirrored or upside down, its top right
    // would be black and the check fails.
    struct Case {
        char c;
        bool (*ok)(const Surface&, const Ink&);
    } cases[] = {
        {'.', [](const Surface&, const Ink& i) { return i.top > middle; }},
        {'_', [](const Surface&, const Ink& i) { return i.top > middle + 2; }},
        {'\'', [](const Surface&, const Ink& i) { return i.bottom < middle; }},
        {'`', [](const Surface&, const Ink& i) { return i.bottom < middle; }},
        {'/', [](const Surface& s, const Ink& i) { return s.At(i.right, i.top) == kBlack && s.At(i.left, i.bottom) == kBlack; }},
        {'\\', [](const Surface& s, const Ink& i) { return s.At(i.left, i.top) == kBlack && s.At(i.right, i.bottom) == kBlack; }},
        {'L', [](const Surface& s, const Ink& i) { return s.At(i.left, i.top) == kBlack && s.At(i.right, i.top) == kWhite && s.At(i.right, i.bottom) == kBlack; }},
        {'7', [](const Surface& s, const Ink& i) { return s.At(i.right, i.top) == kBlack && s.At(i.right, i.bottom) == kWhite; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.c));
        const Surface s = Render(std::string(1, c.c));
        const Ink ink = InkOf(s);
        // Has to come before the shape check, which passes the ink bounds to At: without ink they
        // are INT_MAX and INT_MIN and would index far outside the pixels.
        ASSERT_GT(ink.count, 0);
        EXPECT_TRUE(c.ok(s, ink));
    }
}

TEST(SystemFont, CapitalsAndDescendersFitTheSixteenPixelCell) {
    // None of these capitals goes below the baseline, so caps.bottom serves as the baseline row
    // for the comparison with the descenders.
    const Ink caps = InkOf(Render("HEIT"));
    const Ink low = InkOf(Render("gjpqy"));
    EXPECT_GE(caps.top, 1);
    EXPECT_GE(caps.bottom - caps.top + 1, 9) << "capitals are about ten pixels high";
    EXPECT_GT(low.bottom, caps.bottom) << "descenders go below the baseline";
    EXPECT_LT(low.bottom, sysfont::kCellHeight);
}

TEST(SystemFont, WidthsAddUpDigitsAreEqualAndLettersAreProportional) {
    const int one = Width("1");
    EXPECT_GT(one, 0);
    EXPECT_EQ(Width("12"), 2 * one);
    for (char d = '0'; d <= '9'; ++d) EXPECT_EQ(Width(std::string(1, d)), one) << d;
    // There is no kerning: a text is as wide as its parts together, wherever it is split.
    EXPECT_EQ(Width("Room 101"), Width("Room ") + Width("101"));
    EXPECT_LT(Width("i"), Width("W"));
    // A length of zero or less and a null pointer give width 0, whatever the other argument is.
    EXPECT_EQ(sysfont::TextWidth("123", 0), 0);
    EXPECT_EQ(sysfont::TextWidth("123", -5), 0);
    EXPECT_EQ(sysfont::TextWidth(nullptr, 3), 0);
    EXPECT_EQ(sysfont::TextWidth("123", 1), one);
}

TEST(SystemFont, TheLengthNotTheTerminatorEndsTheText) {
    // The literal is in two pieces because "\03" would be read as one octal escape. The array
    // holds '1', '2', a zero byte, '3' and the terminator, and a length of 4 covers the first
    // four.
    const char text[] = "12\0" "3";
    Surface shortText(60, 20), longText(60, 20);
    sysfont::DrawText(shortText.Whole(), 0, 0, text, 1);
    sysfont::DrawText(longText.Whole(), 0, 0, text, 4);
    // The zero byte in the middle counts as a character with a width of its own, and the '3' after
    // it is still measured.
    EXPECT_EQ(sysfont::TextWidth(text, 4), 3 * Width("1") + Width(std::string(1, '\0')));
    // "1" alone leaves everything right of its cell alone; the longer text
    // draws the same first cell.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) {
            const bool outside = x >= Width("1") || y >= sysfont::kCellHeight;
            EXPECT_EQ(shortText.At(x, y), outside ? kBackground : longText.At(x, y)) << x << "," << y;
        }
}

// Any placement and clip: the pixels inside both the clip and the box are the
// ones of the text drawn alone, everything else is untouched.
TEST(SystemFont, ClipsToTheClipRectangleAndTheSurfaceAtAnyPosition) {
    const std::string text = "Wg 104";
    const Surface ref = Render(text);
    const int w = Width(text);
    constexpr int kW = 80, kH = 30;
    // Makes sure the first case, at x = 10, really has the whole text on the surface; the count of
    // drawn pixels at the end relies on it.
    ASSERT_LT(w + 10, kW);
    struct Case {
        int x, y;
        raster::ClipRect clip;
    } cases[] = {
        {10, 5, {0, 0, kW, kH}},              // all inside
        {-w + 3, 5, {0, 0, kW, kH}},          // only the last columns, left edge
        {kW - 3, 5, {0, 0, kW, kH}},              // only the first columns, right edge
        {10, -15, {0, 0, kW, kH}},            // only the bottom row, top edge
        {10, kH - 1, {0, 0, kW, kH}},             // only the top row, bottom edge
        {-7, -9, {0, 0, kW, kH}},             // corner
        {4, 2, {8, 6, 30, 12}},               // inner clip cuts all four sides
        {4, 2, {20, 10, 20, 25}},             // empty clip
        {4, 2, {-50, -50, 500, 500}},         // a clip larger than the surface...
        {kW - 20, kH - 8, {-50, -50, 500, 500}},  // ...still stops at its right and bottom
        {-10, -5, {-50, -50, 500, 500}},      // ...and at its left and top
        {kW, 0, {0, 0, kW, kH}},              // just right of the surface
        {-w, 0, {0, 0, kW, kH}},              // just left
        {0, kH, {0, 0, kW, kH}},              // just below
        {0, -16, {0, 0, kW, kH}},             // just above
        {INT_MAX, 5, {0, 0, kW, kH}},
        {INT_MIN, 5, {0, 0, kW, kH}},
        {5, INT_MAX, {0, 0, kW, kH}},
        {5, INT_MIN, {0, 0, kW, kH}},
        {INT_MAX - 2, INT_MAX - 2, {0, 0, kW, kH}},
        {INT_MIN, INT_MIN, {0, 0, kW, kH}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y << " clip " << c.clip.left << ","
                                        << c.clip.top << "," << c.clip.right << "," << c.clip.bottom);
        Surface s(kW, kH);
        sysfont::DrawText(s.Clipped(c.clip), c.x, c.y, text.data(), int(text.size()));
        int drawn = 0;
        for (int py = 0; py < s.height; ++py)
            for (int px = 0; px < s.width; ++px) {
                // Position inside the text's box, in 64 bits: for px = 0 and c.x = INT_MIN the
                // difference is 2147483648, one more than an int holds. With c.x = -w + 3, column
                // 0 gives bx = w - 3, the third column from the text's end.
                const long long bx = (long long)px - c.x, by = (long long)py - c.y;
                const bool inClip = px >= c.clip.left && px < c.clip.right && py >= c.clip.top && py < c.clip.bottom;
                const bool inBox = bx >= 0 && bx < w && by >= 0 && by < sysfont::kCellHeight;
                // ref is read only when inBox holds, so both casts stay within the size of the
                // reference.
                const Pixel want = inClip && inBox ? ref.At(int(bx), int(by)) : kBackground;
                ASSERT_EQ(s.At(px, py), want) << "pixel " << px << "," << py;
                drawn += inClip && inBox;
            }
        EXPECT_TRUE(s.PaddingUntouched());
        // Matches the first case alone, the others at x = 10 having another y. It proves that the
        // comparison above covered a full box and not just background.
        if (c.x == 10 && c.y == 5) {
            EXPECT_EQ(drawn, w * sysfont::kCellHeight);
        }
    }
}

// A text so long that its pen passes far beyond 32 bits of pixels: only the
// part over the surface is drawn, at the right place.
TEST(SystemFont, LongTextFromFarLeftEndsWhereItsWidthSays) {
    const std::string text(300000, '8');  // about 2.7 million pixels wide
    const int w = Width(text);
    ASSERT_EQ(w, 300000 * Width("8"));
    Surface s(40, 20);
    // The text ends just before column 5, so columns 0 to 4 show the last five columns of the last
    // '8' and the rest stays background.
    sysfont::DrawText(s.Whole(), 5 - w, 2, text.data(), int(text.size()));
    const Surface eight = Render("8");
    for (int py = 0; py < s.height; ++py)
        for (int px = 0; px < s.width; ++px) {
            const bool inBox = px < 5 && py >= 2 && py < 2 + sysfont::kCellHeight;
            // With a digit 9 wide, column 0 shows column 4 of the '8' and column 4 shows its
            // column 8. The digit must be at least 5 wide for this index to hold.
            const Pixel want = inBox ? eight.At(px - 5 + eight.width, py - 2) : kBackground;
            ASSERT_EQ(s.At(px, py), want) << px << "," << py;
        }
    // From far right nothing at all, however long.
    Surface t(40, 20);
    // From INT_MAX - 10 the end of the text lies past INT_MAX and no longer fits an int. From
    // INT_MIN it ends a few million pixels further on, still far left of column 0.
    sysfont::DrawText(t.Whole(), INT_MAX - 10, 2, text.data(), int(text.size()));
    sysfont::DrawText(t.Whole(), INT_MIN, 2, text.data(), int(text.size()));
    for (Pixel p : t.pixels) ASSERT_EQ(p, kBackground);
}

TEST(SystemFont, BytesOutsidePrintableAsciiDrawOneFallbackBox) {
    // 31 and 127 are the direct neighbours of the printable range. Bytes from 128 up are negative
    // where char is signed, so a glyph lookup that used the plain char as an index would go wrong
    // on them.
    const unsigned char bytes[] = {0, 1, 9, 10, 31, 127, 128, 160, 200, 0xE9, 255};
    const Surface first = Render(std::string(1, char(bytes[0])));
    const Ink box = InkOf(first);
    ASSERT_GT(box.count, 0);
    EXPECT_GT(box.right, box.left);
    EXPECT_GT(box.bottom, box.top);
    for (unsigned char b : bytes) {
        SCOPED_TRACE(int(b));
        const std::string one(1, char(b));
        EXPECT_EQ(Width(one), first.width);
        const Surface s = Render(one);
        // Compares the whole buffers, padding included, with the rendering of byte 0.
        EXPECT_EQ(s.pixels, first.pixels);
    }
    // Among text it takes its own cell and leaves the neighbours as they are.
    const std::string mixed = std::string("1") + char(0xC3) + char(0xA9) + "2";
    // 0xC3 0xA9 is one letter in UTF-8, but the font works byte by byte, so it takes two fallback
    // cells.
    EXPECT_EQ(Width(mixed), 2 * Width("1") + 2 * first.width);
    const Surface m = Render(mixed);
    const Surface two = Render("2");
    for (int y = 0; y < sysfont::kCellHeight; ++y)
        for (int x = 0; x < two.width; ++x) EXPECT_EQ(m.At(m.width - two.width + x, y), two.At(x, y));
}

}  // namespace

// Every primitive's fast paths against its plain drawing (support/plain_raster.h):
// random lines of every width and length, sample dots, text and copies, at
// coordinates from the middle of the target to the ends of the 32-bit range,
// on whole targets and clipped ones. Not one pixel may differ.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "platform/raster/raster.h"
#include "platform/raster/system_font.h"
#include "support/plain_raster.h"

namespace {

using raster::Pixel;

// Both dimensions also serve as the bounds of the random draws, so changing them changes the
// generated cases as well as the target.
constexpr int kW = 70;
constexpr int kH = 50;
constexpr Pixel kPaper = raster::MakePixel(10, 20, 30);

// One blank canvas for each way of drawing. The plain vector is copied from the fast one, so fast
// has to be declared first: members are initialised in declaration order. The targets only point
// into these vectors, so a Surfaces object must outlive every target taken from it.
struct Surfaces {
    std::vector<Pixel> fast = std::vector<Pixel>(kW * kH, kPaper);
    std::vector<Pixel> plain = fast;
    // The clip is handed over exactly as drawn, even when it is empty or reaches off the surface,
    // so both ways of drawing have to cope with it.
    raster::Target Fast(raster::ClipRect clip) { return {fast.data(), kW, kH, kW, clip}; }
    raster::Target Plain(raster::ClipRect clip) { return {plain.data(), kW, kH, kW, clip}; }
};

// Where a case's coordinates come from.
enum class Reach { Target, Near, Far, Anywhere };

struct Case {
    const char* name;
    Reach reach;
    int count;
};

// GoogleTest finds this by argument lookup and prints the case's name where it would otherwise
// dump the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// One seeded engine feeds coordinates, widths, text and clips alike. A draw added or removed
// anywhere in a loop therefore shifts every later case of that test.
class Random {
public:
    explicit Random(unsigned seed) : engine_(seed) {}
    // Both ends are included, and lo must not exceed hi.
    int In(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }
    // With an extent of 70, Target gives -3 to 73, Near gives -70 to 140, and Far gives a value
    // within 100 of either end of the int range. Anywhere leaves the switch and mixes near and
    // arbitrary values below.
    int Coordinate(Reach reach, int extent) {
        switch (reach) {
            case Reach::Target: return In(-3, extent + 3);
            case Reach::Near: return In(-extent, 2 * extent);
            case Reach::Far: return In(0, 1) ? In(INT_MIN, INT_MIN + 100) : In(INT_MAX - 100, INT_MAX);
            case Reach::Anywhere: break;
        }
        // A uniform draw over all ints would hardly ever land near a target this small. Keeping
        // one draw in four close by yields lines with one end near the surface and the other far
        // away.
        return In(0, 3) == 0 ? In(-extent, 2 * extent) : In(INT_MIN, INT_MAX);
    }
    // Picks one of five kinds of clip with equal chance. The values inside each braced list are
    // drawn from left to right, so the sequence is well defined.
    raster::ClipRect Clip() {
        switch (In(0, 4)) {
            case 0: return {0, 0, kW, kH};
            // The centre may lie just off the surface: x = -2 gives the columns -5 to 0, of which
            // only column 0 is visible.
            case 1: {  // the 6 x 6 square of a sample's repaint
                const int x = In(-2, kW + 2), y = In(-2, kH + 2);
                return {x - 3, y - 3, x + 3, y + 3};
            }
            // The edges are drawn independently, so left can exceed right, for example 60 and 12.
            // Such a clip holds no pixel, and both ways must draw nothing.
            case 2: return {In(-5, kW), In(-5, kH), In(0, kW + 5), In(0, kH + 5)};
            case 3: return {In(0, kW / 2), In(0, kH / 2), In(kW / 2, kW), In(kH / 2, kH)};
            // Wider than the surface on every side, so here only the target's own size can stop
            // the drawing.
            default: return {-100, -100, kW + 100, kH + 100};
        }
    }

private:
    std::mt19937 engine_;
};

// Each test draws a random case and passes it to Expect as two callables, one per implementation.
// GoogleTest builds a new fixture for every test and parameter, so the failure count starts from
// zero each time.
class PrimitiveDifferentialTest : public ::testing::TestWithParam<Case> {
protected:
    // Draws the same thing both ways and compares.
    template <class Fast, class Plain>
    void Expect(Random& random, const std::string& what, Fast&& fast, Plain&& plain) {
        Surfaces s;
        // Drawn after the caller has chosen its coordinates, from the same stream, and used for
        // both targets.
        const raster::ClipRect clip = random.Clip();
        fast(s.Fast(clip));
        plain(s.Plain(clip));
        int differing = 0;
        std::string first;
        // The counter is raised only when the pixels differ, so the text is set once, at the first
        // difference in row order. Index 143 is reported as (3,2).
        for (int i = 0; i < kW * kH; ++i)
            if (s.fast[i] != s.plain[i] && differing++ == 0)
                first = "(" + std::to_string(i % kW) + "," + std::to_string(i / kW) + ")";
        EXPECT_EQ(differing, 0) << what << " clip " << clip.left << "," << clip.top << "," << clip.right << ","
                                << clip.bottom << ": " << differing << " pixels differ, first at " << first;
        // Adds one for a failed case, however many of its pixels differ.
        failures += differing != 0;
    }
    int failures = 0;
};

TEST_P(PrimitiveDifferentialTest, LinesOfEveryWidth) {
    // The enum value is added to a base that differs per test, so each pairing of test and reach
    // has its own repeatable sequence.
    Random random(101 + unsigned(GetParam().reach));
    // The fifth failing case ends the loop, which keeps a broken fast path from printing thousands
    // of reports.
    for (int i = 0; i < GetParam().count && failures < 5; ++i) {
        const Reach reach = GetParam().reach;
        const int x0 = random.Coordinate(reach, kW), y0 = random.Coordinate(reach, kH);
        // Short lines around the first end half the time: the sample dots' kind.
        const bool shortLine = random.In(0, 1) == 0;
        // The sum is formed in long long because x0 may already sit at the end of the int range:
        // INT_MAX + 2 would overflow, and is clamped back to INT_MAX instead.
        const int x1 = shortLine ? int(std::clamp<long long>((long long)x0 + random.In(-2, 2), INT_MIN, INT_MAX))
                                 : random.Coordinate(reach, kW);
        const int y1 = shortLine ? int(std::clamp<long long>((long long)y0 + random.In(-2, 2), INT_MIN, INT_MAX))
                                 : random.Coordinate(reach, kH);
        // Width 3 is listed twice, so it comes up in a quarter of the draws. Width 0 is included
        // as an edge case.
        const int widths[] = {0, 1, 2, 3, 3, 4, 5, 8};
        const raster::Pen pen{widths[random.In(0, 7)], raster::MakePixel(200, 0, 0)};
        Expect(random,
               "line " + std::to_string(x0) + "," + std::to_string(y0) + " to " + std::to_string(x1) + "," +
                   std::to_string(y1) + " width " + std::to_string(pen.width),
               [&](const raster::Target& t) { raster::Line(t, pen, x0, y0, x1, y1); },
               [&](const raster::Target& t) { PlainLine(t, pen, x0, y0, x1, y1); });
    }
}

TEST_P(PrimitiveDifferentialTest, Text) {
    Random random(202 + unsigned(GetParam().reach));
    for (int i = 0; i < GetParam().count && failures < 5; ++i) {
        std::string text;
        const int length = random.In(1, 6);
        const bool digits = random.In(0, 2) != 0;  // row numbers, mostly
        // Zero is left out of the arbitrary bytes. Values above 127 become negative where char is
        // signed, so the glyph lookup is exercised with those too.
        for (int k = 0; k < length; ++k) text += char(digits ? random.In('0', '9') : random.In(1, 255));
        const int x = random.Coordinate(GetParam().reach, kW), y = random.Coordinate(GetParam().reach, kH);
        Expect(random, "text at " + std::to_string(x) + "," + std::to_string(y),
               [&](const raster::Target& t) { sysfont::DrawText(t, x, y, text.data(), length); },
               [&](const raster::Target& t) { PlainText(t, x, y, text.data(), length); });
    }
}

TEST_P(PrimitiveDifferentialTest, CopiesAndFills) {
    Random random(303 + unsigned(GetParam().reach));
    std::vector<Pixel> source(40 * 30);
    for (std::size_t k = 0; k < source.size(); ++k) source[k] = raster::MakePixel(int(k), int(k / 7), 99);
    for (int i = 0; i < GetParam().count && failures < 5; ++i) {
        const int x = random.Coordinate(GetParam().reach, kW), y = random.Coordinate(GetParam().reach, kH);
        const int w = random.In(0, 2) == 0 ? random.In(1, 40) : random.In(1, 17);  // marks are 5 wide
        // The block may overrun the 40 x 30 source on either side: sx = -3 starts before it, and
        // sx = 20 with w = 40 asks for columns up to 59.
        const int h = random.In(1, 30), sx = random.In(-3, 20), sy = random.In(-3, 20);
        Expect(random, "copy to " + std::to_string(x) + "," + std::to_string(y) + " size " + std::to_string(w),
               [&](const raster::Target& t) { raster::Copy(t, x, y, w, h, source.data(), 40, 30, 40, sx, sy); },
               [&](const raster::Target& t) { PlainCopy(t, x, y, w, h, source.data(), 40, 30, 40, sx, sy); });
        // The fill reuses the copy's rectangle but gets a new clip and new surfaces inside Expect.
        // One pass can thus add two failures, taking the count from 4 to 6.
        Expect(random, "fill at " + std::to_string(x) + "," + std::to_string(y),
               [&](const raster::Target& t) { raster::FillRect(t, x, y, w, h, 0xFF00FF00u); },
               [&](const raster::Target& t) { PlainFill(t, x, y, w, h, 0xFF00FF00u); });
    }
}

// The last argument turns each name into the test's suffix, so names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveDifferentialTest,
                         ::testing::Values(Case{"OnTheTarget", Reach::Target, 3000},
                                           Case{"NearTheTarget", Reach::Near, 3000},
                                           Case{"AtTheLimits", Reach::Far, 1000},
                                           Case{"Anywhere", Reach::Anywhere, 2000}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace

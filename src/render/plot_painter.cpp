#include "render/plot_painter.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "render/error_colours.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Coordinates are whatever the files held, so an offset from one may leave
// the 32-bit range. It is exact: a point moved that far lies thousands of
// millions of pixels off any surface, and so does everything drawn within a
// few pixels of it. False then, and the caller draws nothing.
bool Shift(int value, int by, int& out) {
    const long long shifted = (long long)value + by;
    if (shifted < INT_MIN || shifted > INT_MAX) return false;
    out = int(shifted);
    return true;
}

// A plan point's place on the surface: moved by the plot's origin (0, 0
// but for a moved plot, whose coordinates MovesSafely keeps in range).
struct Placer {
    CPoint origin;
    bool At(int x, int y, int dx, int dy, int& outX, int& outY) const {
        return Shift(x, dx + origin.x, outX) && Shift(y, dy + origin.y, outY);
    }
};

// Joins the points of two columns in row order, up to the first -1 in `xs`.
void DrawPath(CDC& dc, const int* xs, const int* ys, const Placer& at) {
    for (int i = 0; i < PlotData::kMaxRows && xs[i] != PlotData::kEnd; ++i) {
        int x = xs[i], y = ys[i];
        at.At(xs[i], ys[i], 0, 0, x, y);
        dc.MoveTo(x, y);
        if (xs[i + 1] == PlotData::kEnd) continue;
        at.At(xs[i + 1], ys[i + 1], 0, 0, x, y);
        dc.LineTo(x, y);
    }
}

void DrawSamples(CDC& dc, const PlotData& s, const Placer& at) {
    for (int i = 0; i < s.m_nSamples; ++i) {
        int x = 0, y = 0, endX = 0, endY = 0;
        if (!at.At(s.m_nSampleX[i], s.m_nSampleY[i], -1, -1, x, y) ||
            !at.At(s.m_nSampleX[i], s.m_nSampleY[i], 0, 0, endX, endY))
            continue;
        dc.MoveTo(x, y);
        dc.LineTo(endX, endY);
    }
}

// The decimal digits of n >= 0; returns how many.
int FormatCount(int n, char* out) {
    char reversed[16];
    int length = 0;
    do {
        reversed[length++] = char('0' + n % 10);
        n /= 10;
    } while (n > 0);
    for (int i = 0; i < length; ++i) out[i] = reversed[length - 1 - i];
    return length;
}

void DrawNumbers(CDC& dc, const PlotData& s, const Placer& at) {
    char number[16];
    for (int i = 0; i < PlotData::kMaxRows && s.m_nX1[i] != PlotData::kEnd; ++i) {
        const int length = FormatCount(i + 1, number);
        int x = 0, y = 0;
        if (at.At(s.m_nX1[i], s.m_nY1[i], -7, -10, x, y)) dc.TextOut(x, y, number, length);
    }
}

void DrawMarksAndArcs(CDC& dc, const PlotData& s, CDC& dcMark, CPen& red, RowColours* colours,
                      const Placer& at) {
    CRect clip;
    dc.GetClipBox(&clip);
    for (int i = 0; i < PlotData::kMaxRows && s.m_nX1[i] != PlotData::kEnd; ++i) {
        int x1 = s.m_nX1[i], y1 = s.m_nY1[i], x2 = s.m_nX2[i], y2 = s.m_nY2[i];
        at.At(x1, y1, 0, 0, x1, y1);
        at.At(x2, y2, 0, 0, x2, y2);
        const bool coloured = colours != nullptr && i < colours->Rows();
        int markX = 0, markY = 0;
        if (Shift(x2, -3, markX) && Shift(y2, -2, markY))
            dc.BitBlt(markX, markY, kMarkWidth, kMarkHeight, coloured ? &colours->MarkFor(i, dcMark) : &dcMark, 0, 0,
                      SRCCOPY);
        dc.SelectObject(coloured ? &colours->PenFor(i) : &red);
        dc.MoveTo(x2, y2);
        dc.SetArcDirection(dc.GetArcDirection() == AD_COUNTERCLOCKWISE ? AD_CLOCKWISE : AD_COUNTERCLOCKWISE);
        const std::int64_t left = std::int64_t(std::min(x1, x2)) - 5, top = std::int64_t(std::min(y1, y2)) - 5;
        const std::int64_t right = std::int64_t(std::max(x1, x2)) + 5, bottom = std::int64_t(std::max(y1, y2)) + 5;
        // The arc and its line from the second point stay within the
        // rectangle; where that misses the clip nothing is drawn, and the
        // position the arc would leave is not used.
        if (right > clip.left && left < clip.right && bottom > clip.top && top < clip.bottom)
            dc.ArcTo(left, top, right, bottom, x2, y2, x1, y1);
    }
}

void DrawBackground(CDC& dc, const PlotData& state, CDC& dcMap, int width, int height, const PlotLook& look) {
    if (look.noBackground) return;
    if (look.whiteBeyond) {
        // Right of the plot area, then below it.
        CRect box;
        dc.GetClipBox(&box);
        const int right = width + look.origin.x, bottom = height + look.origin.y;
        if (box.right > right) dc.FillSolidRect(right, box.top, box.right - right, box.Height(), kWhite);
        if (box.bottom > bottom) dc.FillSolidRect(box.left, bottom, box.Width(), box.bottom - bottom, kWhite);
    }
    const int x = look.origin.x, y = look.origin.y;
    if (state.m_bShowMap)
        dc.BitBlt(x, y, width, height, &dcMap, 0, 0, SRCCOPY);
    else
        dc.FillSolidRect(x, y, width, height, kWhite);
}

}  // namespace

void PaintPlot(CDC& dc, const PlotData& state, CDC& dcMap, CDC& dcMark, int width, int height,
               const PlotLook& look) {
    CPen red(PS_SOLID, 1, kRed);
    CPen* previous = dc.SelectObject(&red);
    CPen magenta(PS_SOLID, 1, kMagenta);
    CPen green(PS_SOLID, 3, kGreen);
    CPen blue(PS_SOLID, 1, kBlue);

    const Placer at{look.origin};
    DrawBackground(dc, state, dcMap, width, height, look);
    if (state.m_bShowSamples) {
        dc.SelectObject(&green);
        DrawSamples(dc, state, at);
    }
    if (state.m_bShowFirstPath) {
        dc.SelectObject(&magenta);
        DrawPath(dc, state.m_nX1, state.m_nY1, at);
    }
    if (state.m_bShowSecondPath) {
        dc.SelectObject(&blue);
        DrawPath(dc, state.m_nX2, state.m_nY2, at);
    }
    if (state.m_bShowNumbers) DrawNumbers(dc, state, at);
    if (state.m_bShowMarks) DrawMarksAndArcs(dc, state, dcMark, red, look.colours, at);
    dc.SelectObject(previous);
}

namespace {

struct Extent {
    std::int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
    void Add(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) {
        left = std::min(left, l), top = std::min(top, t), right = std::max(right, r), bottom = std::max(bottom, b);
    }
    // A point with what is drawn beside it: `before` pixels left of and above
    // it, `after` right of and below it.
    void AddAround(std::int64_t x, std::int64_t y, std::int64_t before, std::int64_t after) {
        Add(x - before, y - before, x + after, y + after);
    }
};

}  // namespace

CRect PlotExtent(const PlotData& s) {
    // Generous margins: a wide pen's dot reaches 2 pixels, a number's box
    // lies from 7 left and 10 above its point to some 40 right and 6 below,
    // a mark from 3 left to 2 right and 2 above to 4 below, an arc's
    // rectangle 5 beyond its points.
    constexpr std::int64_t kBefore = 16, kAfter = 64;
    Extent e;
    for (int i = 0; i < s.m_nSamples; ++i) e.AddAround(s.m_nSampleX[i], s.m_nSampleY[i], kBefore, kAfter);
    for (int i = 0; i < PlotData::kMaxRows && s.m_nX1[i] != PlotData::kEnd; ++i) {
        e.AddAround(s.m_nX1[i], s.m_nY1[i], kBefore, kAfter);
        e.AddAround(s.m_nX2[i], s.m_nY2[i], kBefore, kAfter);
    }
    for (int i = 0; i < PlotData::kMaxRows && s.m_nX2[i] != PlotData::kEnd; ++i)
        e.AddAround(s.m_nX2[i], s.m_nY2[i], kBefore, kAfter);
    if (e.left > e.right) return CRect();
    auto clamp = [](std::int64_t v) { return int(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); };
    return CRect(clamp(e.left), clamp(e.top), clamp(e.right), clamp(e.bottom));
}

bool MovesSafely(const PlotData& s, CPoint origin) {
    if (origin.x == 0 && origin.y == 0) return true;
    // Far inside the range: every offset the drawing adds stays in it.
    constexpr std::int64_t kRoom = std::int64_t(1) << 20;
    auto fits = [&](std::int64_t v, std::int64_t by) {
        return v > INT_MIN + kRoom && v < INT_MAX - kRoom && v + by > INT_MIN + kRoom && v + by < INT_MAX - kRoom;
    };
    auto fitsPoint = [&](int x, int y) { return fits(x, origin.x) && fits(y, origin.y); };
    for (int i = 0; i < s.m_nSamples; ++i)
        if (!fitsPoint(s.m_nSampleX[i], s.m_nSampleY[i])) return false;
    for (int i = 0; i < PlotData::kMaxRows && s.m_nX1[i] != PlotData::kEnd; ++i)
        if (!fitsPoint(s.m_nX1[i], s.m_nY1[i]) || !fitsPoint(s.m_nX2[i], s.m_nY2[i])) return false;
    for (int i = 0; i < PlotData::kMaxRows && s.m_nX2[i] != PlotData::kEnd; ++i)
        if (!fitsPoint(s.m_nX2[i], s.m_nY2[i])) return false;
    return true;
}

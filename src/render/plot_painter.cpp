#include "render/plot_painter.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Coordinates are whatever the files held: an offset from one wraps around at
// the 32-bit limits, as two's-complement arithmetic does, and is computed
// unsigned so that it never overflows.
int Shift(int value, int by) { return int(unsigned(value) + unsigned(by)); }

// Joins the points of two columns in row order, up to the first -1 in `xs`.
void DrawPath(CDC& dc, const int* xs, const int* ys) {
    for (int i = 0; i < CViewerState::kMaxRows && xs[i] != CViewerState::kEnd; ++i) {
        dc.MoveTo(xs[i], ys[i]);
        if (xs[i + 1] != CViewerState::kEnd) dc.LineTo(xs[i + 1], ys[i + 1]);
    }
}

void DrawSamples(CDC& dc, const CViewerState& s) {
    for (int i = 0; i < s.m_nSamples; ++i) {
        dc.MoveTo(Shift(s.m_nSampleX[i], -1), Shift(s.m_nSampleY[i], -1));
        dc.LineTo(s.m_nSampleX[i], s.m_nSampleY[i]);
    }
}

void DrawNumbers(CDC& dc, const CViewerState& s) {
    char number[16];
    for (int i = 0; i < CViewerState::kMaxRows && s.m_nX1[i] != CViewerState::kEnd; ++i) {
        const int length = std::snprintf(number, sizeof number, "%d", i + 1);
        dc.TextOut(Shift(s.m_nX1[i], -7), Shift(s.m_nY1[i], -10), number, length);
    }
}

void DrawMarksAndArcs(CDC& dc, const CViewerState& s, CDC& dcMark, CPen& red) {
    for (int i = 0; i < CViewerState::kMaxRows && s.m_nX1[i] != CViewerState::kEnd; ++i) {
        const int x1 = s.m_nX1[i], y1 = s.m_nY1[i], x2 = s.m_nX2[i], y2 = s.m_nY2[i];
        dc.BitBlt(Shift(x2, -3), Shift(y2, -2), kMarkWidth, kMarkHeight, &dcMark, 0, 0, SRCCOPY);
        dc.SelectObject(&red);
        dc.MoveTo(x2, y2);
        dc.SetArcDirection(dc.GetArcDirection() == AD_COUNTERCLOCKWISE ? AD_CLOCKWISE : AD_COUNTERCLOCKWISE);
        dc.ArcTo(Shift(std::min(x1, x2), -5), Shift(std::min(y1, y2), -5), Shift(std::max(x1, x2), 5),
                 Shift(std::max(y1, y2), 5), x2, y2, x1, y1);
    }
}

}  // namespace

void PaintPlot(CDC& dc, const CViewerState& state, CDC& dcMap, CDC& dcMark, int width, int height) {
    CPen red(PS_SOLID, 1, kRed);
    CPen* previous = dc.SelectObject(&red);
    CPen magenta(PS_SOLID, 1, kMagenta);
    CPen green(PS_SOLID, 3, kGreen);
    CPen blue(PS_SOLID, 1, kBlue);

    if (state.m_bShowMap)
        dc.BitBlt(0, 0, width, height, &dcMap, 0, 0, SRCCOPY);
    else
        dc.FillSolidRect(0, 0, width, height, kWhite);
    if (state.m_bShowSamples) {
        dc.SelectObject(&green);
        DrawSamples(dc, state);
    }
    if (state.m_bShowFirstPath) {
        dc.SelectObject(&magenta);
        DrawPath(dc, state.m_nX1, state.m_nY1);
    }
    if (state.m_bShowSecondPath) {
        dc.SelectObject(&blue);
        DrawPath(dc, state.m_nX2, state.m_nY2);
    }
    if (state.m_bShowNumbers) DrawNumbers(dc, state);
    if (state.m_bShowMarks) DrawMarksAndArcs(dc, state, dcMark, red);
    dc.SelectObject(previous);
}

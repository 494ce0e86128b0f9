/*
 * Fills a PlotData with rows and samples for the benchmarks. Each fill starts its own generator
 * from the same seed, so its numbers don't depend on what ran before it. Rows go to index 0 up to
 * kMaxRows - 1, then the end marker closes the table. The sample count is set as well, so a state
 * can be filled again.
 */
#include "bench_states.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// A small fixed-seed generator, so every run draws the same state.
struct Lcg {
    std::uint32_t value = 12345;
    // Both ends are included: Next(-12, 12) adds a remainder of 0 to 24 to -12. The low 8 bits are
    // dropped because, modulo 2^32, they repeat after at most 256 draws.
    int Next(int lo, int hi) {
        value = value * 1664525u + 1013904223u;
        return lo + int((value >> 8) % std::uint32_t(hi - lo + 1));
    }
};

// The marker goes in the slot after the last row, so each array must hold kMaxRows + 1 entries.
void EndTable(PlotData& state) {
    const int n = PlotData::kMaxRows;
    state.m_nX1[n] = state.m_nY1[n] = state.m_nX2[n] = state.m_nY2[n] = PlotData::kEnd;
}

}  // namespace

void FillLargestState(PlotData& state) {
    Lcg random;
    int x = 260, y = 600;
    for (int i = 0; i < PlotData::kMaxRows; ++i) {
        x = std::clamp(x + random.Next(-12, 12), 20, 500);
        y = std::clamp(y + random.Next(-12, 12), 20, 675);
        state.m_nX1[i] = x;
        state.m_nY1[i] = y;
        state.m_nX2[i] = std::clamp(x + random.Next(-40, 40), 0, 520);
        state.m_nY2[i] = std::clamp(y + random.Next(-40, 40), 0, 695);
    }
    EndTable(state);
    state.m_nSamples = 0;
    for (int i = 0; i < PlotData::kMaxSamples; ++i) state.AddSample(random.Next(0, 520), random.Next(0, 695));
}

void FillExtremeState(PlotData& state) {
    Lcg random;
    const int big = 2147483000;
    for (int i = 0; i < PlotData::kMaxRows; ++i) {
        // The largest sum is 2147483600, 47 below the int limit, so nothing overflows here.
        state.m_nX1[i] = random.Next(0, 1) ? big + random.Next(0, 600) : -big - random.Next(0, 600);
        state.m_nY1[i] = random.Next(0, 1) ? big + random.Next(0, 600) : -big - random.Next(0, 600);
        state.m_nX2[i] = random.Next(0, 1) ? big : random.Next(0, 520);
        state.m_nY2[i] = random.Next(0, 1) ? -big : random.Next(0, 695);
    }
    EndTable(state);
    state.m_nSamples = 0;
}

void FillWorstLegalState(PlotData& state) {
    Lcg random;
    // The painter grows the points' box by 5 on every side: the ellipse is
    // the box's width + 10 wide and its height + 10 high.
    const int sides = 65536 - 20;
    for (int i = 0; i < PlotData::kMaxRows; ++i) {
        const int width = random.Next(40, sides - 40);
        const int height = sides - width;
        // Put a random point of the plot on the ellipse, at a random angle.
        const double angle = random.Next(0, 62831) / 10000.0;
        // Solves for the centre that puts the grown ellipse through the chosen point. With x 260,
        // width 100 and angle 0, cx is 260 - 55 = 205; the box spans 155 to 255, and grown by 5 it
        // ends at 260.
        const double cx = random.Next(0, 520) - (width / 2.0 + 5) * std::cos(angle);
        const double cy = random.Next(0, 695) - (height / 2.0 + 5) * std::sin(angle);
        const int left = int(std::lround(cx - width / 2.0));
        const int top = int(std::lround(cy - height / 2.0));
        const bool flip = random.Next(0, 1) == 1;
        state.m_nX1[i] = flip ? left : left + width;
        state.m_nX2[i] = flip ? left + width : left;
        state.m_nY1[i] = random.Next(0, 1) ? top : top + height;
        state.m_nY2[i] = state.m_nY1[i] == top ? top + height : top;
        if (state.m_nX1[i] == PlotData::kEnd) state.m_nX1[i] = PlotData::kEnd - 1;  // not the end yet
    }
    EndTable(state);
    state.m_nSamples = 0;
}

void FillMovedLargestState(PlotData& state, int by) {
    FillLargestState(state);
    // The end markers at index kMaxRows stay unmoved, or the table would lose its end.
    for (int i = 0; i < PlotData::kMaxRows; ++i) {
        state.m_nX1[i] += by;
        state.m_nY1[i] += by;
        state.m_nX2[i] += by;
        state.m_nY2[i] += by;
    }
    for (int i = 0; i < state.m_nSamples; ++i) {
        state.m_nSampleX[i] += by;
        state.m_nSampleY[i] += by;
    }
}

#include "bench_states.h"

#include <algorithm>
#include <cstdint>

namespace {

// A small fixed-seed generator, so every run draws the same state.
struct Lcg {
    std::uint32_t value = 12345;
    int Next(int lo, int hi) {
        value = value * 1664525u + 1013904223u;
        return lo + int((value >> 8) % std::uint32_t(hi - lo + 1));
    }
};

}  // namespace

void FillLargestState(CViewerState& state) {
    Lcg random;
    int x = 260, y = 600;
    for (int i = 0; i < CViewerState::kMaxRows; ++i) {
        x = std::clamp(x + random.Next(-12, 12), 20, 500);
        y = std::clamp(y + random.Next(-12, 12), 20, 675);
        state.m_nX1[i] = x;
        state.m_nY1[i] = y;
        state.m_nX2[i] = std::clamp(x + random.Next(-40, 40), 0, 520);
        state.m_nY2[i] = std::clamp(y + random.Next(-40, 40), 0, 695);
    }
    const int n = CViewerState::kMaxRows;
    state.m_nX1[n] = state.m_nY1[n] = state.m_nX2[n] = state.m_nY2[n] = CViewerState::kEnd;
    state.m_nSamples = 0;
    for (int i = 0; i < CViewerState::kMaxSamples; ++i) state.AddSample(random.Next(0, 520), random.Next(0, 695));
}

void FillExtremeState(CViewerState& state) {
    Lcg random;
    const int big = 2147483000;
    for (int i = 0; i < CViewerState::kMaxRows; ++i) {
        state.m_nX1[i] = random.Next(0, 1) ? big + random.Next(0, 600) : -big - random.Next(0, 600);
        state.m_nY1[i] = random.Next(0, 1) ? big + random.Next(0, 600) : -big - random.Next(0, 600);
        state.m_nX2[i] = random.Next(0, 1) ? big : random.Next(0, 520);
        state.m_nY2[i] = random.Next(0, 1) ? -big : random.Next(0, 695);
    }
    const int n = CViewerState::kMaxRows;
    state.m_nX1[n] = state.m_nY1[n] = state.m_nX2[n] = state.m_nY2[n] = CViewerState::kEnd;
    state.m_nSamples = 0;
}

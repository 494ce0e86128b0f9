// The whole repaint on any results table and sample list (any 32-bit
// coordinates): never overruns, never overflows, always finishes.
#include <cstring>

#include "fuzz_support.h"
#include "render/headless_render.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static PlotImages* images = [] {
        auto* loaded = new PlotImages;
        if (!loaded->LoadBuiltIn()) std::abort();
        return loaded;
    }();
    static PlotData state;
    // The input is a list of 32-bit values: rows of four, then samples of two.
    const std::size_t values = size / 4;
    const std::size_t rows = std::min<std::size_t>(values / 4, 8);
    auto value = [&](std::size_t i) {
        std::int32_t v;
        std::memcpy(&v, data + 4 * i, 4);
        return int(v);
    };
    std::size_t next = 0;
    std::size_t n = 0;
    for (; n < rows; ++n, next += 4) {
        state.m_nX1[n] = value(next);
        state.m_nY1[n] = value(next + 1);
        state.m_nX2[n] = value(next + 2);
        state.m_nY2[n] = value(next + 3);
    }
    state.m_nX1[n] = state.m_nY1[n] = state.m_nX2[n] = state.m_nY2[n] = -1;
    state.m_nSamples = 0;
    for (; next + 1 < values; next += 2) state.AddSample(value(next), value(next + 1));
    // Small plots keep each run fast; the clipping is the same.
    RenderPlot(state, *images, 64, 48);
    return 0;
}

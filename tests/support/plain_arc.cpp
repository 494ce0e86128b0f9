#include "support/plain_arc.h"

#include <algorithm>
#include <vector>

#include "platform/raster/raster_ellipse.h"
#include "support/plain_sweep.h"
#include "support/plain_trace.h"

namespace {

namespace d = raster::detail;
using d::i64;

// Every quadrant's pixels in folded offsets; pixels on an axis of an odd size
// belong to both quadrants next to it (two copies).
std::vector<PlainCopy> Copies(const d::Ellipse& e) {
    std::vector<PlainState> states;
    PlainTrace(e.a, e.b, states);
    std::vector<PlainCopy> out;
    for (const PlainState& st : states)
        for (int k = 0; k < 4; ++k) out.push_back(PlainCopyOf(e, k, e.uMax - st.p, st.q));
    return out;
}

}  // namespace

PlainArc PlainArcPixels(i64 left, i64 top, i64 right, i64 bottom, int xs, int ys, int xe, int ye, bool cw) {
    const d::Ellipse e = d::MakeEllipse(left, top, right, bottom);
    const std::vector<PlainCopy> copies = Copies(e);
    const PlainSweep sweep(e, xs, ys, xe, ye, cw);
    PlainArc out;
    auto run = [&](bool full) {
        std::vector<std::pair<std::pair<int, i64>, std::pair<i64, i64>>> in;
        for (const PlainCopy& c : copies) {
            bool on = false;
            const auto key = sweep.Place(c, on);
            if (full || on) in.push_back({key, {c.x, c.y}});
        }
        std::sort(in.begin(), in.end());
        if (in.empty()) return false;
        out.firstX = in.front().second.first, out.firstY = in.front().second.second;
        out.lastX = in.back().second.first, out.lastY = in.back().second.second;
        for (auto& x : in) out.drawn.insert(x.second);
        return true;
    };
    // No pixel between the rays: only the lead-in line, to the pixel the
    // sweep would meet first, which is also where the arc ends.
    if (!run(false)) {
        run(true);
        out.lastX = out.firstX, out.lastY = out.firstY;
        out.drawn.clear();
    }
    out.drawn.erase({out.lastX, out.lastY});
    return out;
}

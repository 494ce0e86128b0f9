#include "support/plain_arc.h"

#include <algorithm>
#include <vector>

#include "platform/raster/raster_ellipse.h"
#include "support/plain_trace.h"

namespace {

namespace d = raster::detail;
using d::i64;

// One quadrant's copy of an ellipse pixel.
struct Copy {
    i64 x, y;
    d::Vec fold;
    int quadrant;
    i64 along;
};

// Every quadrant's pixels in folded offsets; pixels on an axis of an odd size
// belong to both quadrants next to it (two copies).
std::vector<Copy> Copies(const d::Ellipse& e) {
    std::vector<PlainState> states;
    PlainTrace(e.a, e.b, states);
    std::vector<Copy> out;
    for (const PlainState& st : states)
        for (int k = 0; k < 4; ++k) {
            const i64 u = e.uMax - st.p, q = st.q;
            const bool left = k == 1 || k == 2, upper = k >= 2;
            out.push_back({left ? e.cx - e.ox - u : e.cx + u, upper ? e.cy - e.oy - q : e.cy + q,
                           {left ? -u : u, upper ? -q : q}, k, d::AlongOf(k, u, q)});
        }
    return out;
}

// A direction's place in the sweep: the half-turn (0 first, 1 second, 2 the
// return to +x) and the vector, mirrored for counter-clockwise so that the
// sweep always turns the same way.
struct Angle {
    int half;
    d::Vec v;
};

Angle AngleOf(d::Vec v, bool cw, bool secondHalfAtPlusX) {
    if (!cw) v.y = -v.y;
    if (v.y == 0 && v.x > 0) return {secondHalfAtPlusX ? 2 : 0, v};
    if (v.y > 0) return {0, v};
    return {1, v};  // y < 0, or along -x (pi, the first value of the second half)
}

int Compare(const Angle& a, const Angle& b) {
    if (a.half != b.half) return a.half < b.half ? -1 : 1;
    const i64 c = d::Cross<i64>(a.v, b.v);  // > 0: b is further along
    return c > 0 ? -1 : c < 0 ? 1 : 0;
}

// A pixel exactly on a ray is past it when the ray lies in [0, pi].
bool UpToPi(const Angle& a) { return a.half == 0 || (a.half == 1 && a.v.y == 0); }

}  // namespace

PlainArc PlainArcPixels(i64 left, i64 top, i64 right, i64 bottom, int xs, int ys, int xe, int ye, bool cw) {
    const d::Ellipse e = d::MakeEllipse(left, top, right, bottom);
    const std::vector<Copy> copies = Copies(e);
    d::Vec rs{xs - e.cx, ys - e.cy}, re{xe - e.cx, ye - e.cy};
    if (rs.x == 0 && rs.y == 0) rs = {1, 0};
    if (re.x == 0 && re.y == 0) re = {1, 0};
    // A start ray along +x opens the sweep, an end ray along +x closes it.
    const Angle as = AngleOf(rs, cw, false), ae = AngleOf(re, cw, true);
    const int span = Compare(as, ae);
    PlainArc out;
    auto run = [&](bool full) {
        std::vector<std::pair<std::pair<int, i64>, std::pair<i64, i64>>> in;
        for (const Copy& c : copies) {
            const bool firstHalf = cw ? c.quadrant <= 1 : c.quadrant >= 2;
            // A zero folded offset takes the true one (+x at the centre itself).
            d::Vec dir = c.fold;
            if (dir.x == 0 && dir.y == 0) dir = {c.x - e.cx, c.y - e.cy};
            if (dir.x == 0 && dir.y == 0) dir = {1, 0};
            const Angle cc = AngleOf(dir, cw, !firstHalf);
            const int vsStart = Compare(cc, as), vsEnd = Compare(cc, ae);
            const bool afterStart = vsStart > 0 || (vsStart == 0 && UpToPi(as));
            const bool beforeEnd = vsEnd < 0 || (vsEnd == 0 && !UpToPi(ae));
            const bool on = full || (span < 0 ? afterStart && beforeEnd : afterStart || beforeEnd);
            if (on) in.push_back({{afterStart ? 0 : 1, cw ? c.along : -c.along}, {c.x, c.y}});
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

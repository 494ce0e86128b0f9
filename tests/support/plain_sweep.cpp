#include "support/plain_sweep.h"

namespace {

namespace d = raster::detail;
using Angle = PlainSweep::Angle;

Angle AngleOf(d::Vec v, bool cw, bool secondHalfAtPlusX) {
    if (!cw) v.y = -v.y;
    if (v.y == 0 && v.x > 0) return {secondHalfAtPlusX ? 2 : 0, v};
    if (v.y > 0) return {0, v};
    return {1, v};  // y < 0, or along -x (pi, the first value of the second half)
}

int Compare(const Angle& a, const Angle& b) {
    if (a.half != b.half) return a.half < b.half ? -1 : 1;
    const d::i128 c = d::Cross<d::i128>(a.v, b.v);  // > 0: b is further along
    return c > 0 ? -1 : c < 0 ? 1 : 0;
}

// A pixel exactly on a ray is past it when the ray lies in [0, pi].
bool UpToPi(const Angle& a) { return a.half == 0 || (a.half == 1 && a.v.y == 0); }

// A ray through the centre itself points along +x.
d::Vec RayThrough(const d::Ellipse& e, int x, int y) {
    const d::Vec r{x - e.cx, y - e.cy};
    return r.x == 0 && r.y == 0 ? d::Vec{1, 0} : r;
}

}  // namespace

PlainCopy PlainCopyOf(const d::Ellipse& e, int k, d::i64 u, d::i64 q) {
    const bool left = k == 1 || k == 2, upper = k >= 2;
    return {left ? e.cx - e.ox - u : e.cx + u, upper ? e.cy - e.oy - q : e.cy + q, {left ? -u : u, upper ? -q : q},
            k, d::AlongOf(k, u, q)};
}

PlainSweep::PlainSweep(const d::Ellipse& e, int xs, int ys, int xe, int ye, bool clockwise)
    : m_e(e), m_cw(clockwise), m_start(RayThrough(e, xs, ys)), m_end(RayThrough(e, xe, ye)),
      // A start ray along +x opens the sweep, an end ray along +x closes it.
      m_startAngle(AngleOf(m_start, clockwise, false)), m_endAngle(AngleOf(m_end, clockwise, true)),
      m_span(Compare(m_startAngle, m_endAngle)) {}

std::pair<int, d::i64> PlainSweep::Place(const PlainCopy& c, bool& on) const {
    const bool firstHalf = m_cw ? c.quadrant <= 1 : c.quadrant >= 2;
    // A zero folded offset takes the true one (+x at the centre itself).
    d::Vec dir = c.fold;
    if (dir.x == 0 && dir.y == 0) dir = {c.x - m_e.cx, c.y - m_e.cy};
    if (dir.x == 0 && dir.y == 0) dir = {1, 0};
    const Angle cc = AngleOf(dir, m_cw, !firstHalf);
    const int vsStart = Compare(cc, m_startAngle), vsEnd = Compare(cc, m_endAngle);
    const bool afterStart = vsStart > 0 || (vsStart == 0 && UpToPi(m_startAngle));
    const bool beforeEnd = vsEnd < 0 || (vsEnd == 0 && !UpToPi(m_endAngle));
    on = m_span < 0 ? afterStart && beforeEnd : afterStart || beforeEnd;
    return {afterStart ? 0 : 1, m_cw ? c.along : -c.along};
}

#include "support/plain_approx_arc.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/raster/raster_ellipse.h"
#include "support/plain_sweep.h"

namespace {

namespace d = raster::detail;
using d::i128;
using d::i64;

// The folded offsets of the continuous ellipse's pixels within
// [uLo, uHi] x [qLo, qHi]: per column where the ellipse is flatter than 45
// degrees, rounded to the nearest, per row elsewhere; every column and row
// computed on its own.
template <class F>
void PlainQuadrant(const d::Ellipse& e, i64 uLo, i64 uHi, i64 qLo, i64 qHi, F&& visit) {
    uLo = std::max<i64>(uLo, 0);
    qLo = std::max<i64>(qLo, 0);
    uHi = std::min(uHi, e.uMax);
    qHi = std::min(qHi, e.qMax);
    if (uLo > uHi || qLo > qHi) return;
    const double ra = double(e.a) / 2, rb = double(e.b) / 2;
    const double hx = double(e.ox) / 2, hy = double(e.oy) / 2;
    i64 flatMax = -1, steepMax = -1;
    if (rb == 0) {
        flatMax = e.uMax;
    } else if (ra == 0) {
        steepMax = e.qMax;
    } else {
        const double diag = std::sqrt(ra * ra + rb * rb);
        flatMax = std::min<i64>(e.uMax, i64(std::floor(ra * ra / diag - hx)));
        steepMax = std::min<i64>(e.qMax, i64(std::ceil(rb * rb / diag - hy)) - 1);
    }
    for (i64 u = uLo; u <= std::min(uHi, flatMax); ++u) {
        const double x = double(u) + hx;
        const double y = x >= ra ? 0.0 : rb / ra * std::sqrt((ra - x) * (ra + x));
        const i64 q = std::min<i64>(i64(y - hy + 0.5), e.qMax);
        if (q >= qLo && q <= qHi) visit(u, q);
    }
    for (i64 q = qLo; q <= std::min(qHi, steepMax); ++q) {
        const double y = double(q) + hy;
        const double x = y >= rb ? 0.0 : ra / rb * std::sqrt((rb - y) * (rb + y));
        const i64 u = std::min<i64>(i64(x - hx + 0.5), e.uMax);
        if (u > flatMax && u >= uLo && u <= uHi) visit(u, q);
    }
}

// Every quadrant's copies of the pixels in the box [x0, x1) x [y0, y1).
void CopiesIn(const d::Ellipse& e, i64 x0, i64 y0, i64 x1, i64 y1, std::vector<PlainCopy>& out) {
    for (int k = 0; k < 4; ++k) {
        const bool left = k == 1 || k == 2, upper = k >= 2;
        const i64 uLo = left ? e.cx - e.ox - (x1 - 1) : x0 - e.cx;
        const i64 uHi = left ? e.cx - e.ox - x0 : x1 - 1 - e.cx;
        const i64 qLo = upper ? e.cy - e.oy - (y1 - 1) : y0 - e.cy;
        const i64 qHi = upper ? e.cy - e.oy - y0 : y1 - 1 - e.cy;
        PlainQuadrant(e, uLo, uHi, qLo, qHi, [&](i64 u, i64 q) { out.push_back(PlainCopyOf(e, k, u, q)); });
    }
}

// The pixel where the ray from the ellipse's pixel centre along `dir` leaves
// it, in long double.
void RayPixel(const d::Ellipse& e, d::Vec dir, i64& x, i64& y) {
    const long double ra = e.a / 2.0L, rb = e.b / 2.0L;
    long double px = (e.left + e.right - 1) / 2.0L, py = (e.top + e.bottom - 1) / 2.0L;
    if (ra == 0) {
        py += dir.y >= 0 ? rb : -rb;
    } else if (rb == 0) {
        px += dir.x >= 0 ? ra : -ra;
    } else {
        const long double dx = dir.x, dy = dir.y;
        const long double k = 1 / std::sqrt((dx / ra) * (dx / ra) + (dy / rb) * (dy / rb));
        px += k * dx;
        py += k * dy;
    }
    x = i64(std::floor(px));
    y = i64(std::floor(py));
}

}  // namespace

PlainApproxArc PlainApproxArcPixels(i64 left, i64 top, i64 right, i64 bottom, int xs, int ys, int xe, int ye,
                                    bool cw, i64 x0, i64 y0, i64 x1, i64 y1) {
    const d::Ellipse e = d::MakeEllipse(left, top, right, bottom);
    const PlainSweep sweep(e, xs, ys, xe, ye, cw);
    const d::Vec rs = sweep.StartRay(), re = sweep.EndRay();
    // The ends: among the pixels within 5 of where each ray leaves the
    // ellipse; when both rays point the same way, only the start ray's.
    std::vector<PlainCopy> near;
    const int rays = d::SameDirection<i128>(rs, re) ? 1 : 2;
    for (int k = 0; k < rays; ++k) {
        i64 x = 0, y = 0;
        RayPixel(e, k == 0 ? rs : re, x, y);
        CopiesIn(e, x - 5, y - 5, x + 6, y + 6, near);
    }
    PlainApproxArc out;
    std::pair<int, i64> firstKey, lastKey, afterKey;
    bool any = false;
    for (const PlainCopy& c : near) {
        bool on = false;
        const auto key = sweep.Place(c, on);
        if (!out.found || key < afterKey) {
            afterKey = key;
            out.firstX = c.x, out.firstY = c.y;  // the first of all, kept while no pixel is on the arc
        }
        out.found = true;
        if (!on) continue;
        if (!any || key < firstKey) firstKey = key, out.firstX = c.x, out.firstY = c.y;
        if (!any || key > lastKey) lastKey = key, out.lastX = c.x, out.lastY = c.y;
        any = true;
    }
    if (!any) {
        // No pixel between the rays: only the lead-in line, to the first pixel after the start ray.
        for (const PlainCopy& c : near) {
            bool on = false;
            if (sweep.Place(c, on) == afterKey) out.firstX = c.x, out.firstY = c.y;
        }
        out.lastX = out.firstX, out.lastY = out.firstY;
        return out;
    }
    std::vector<PlainCopy> inBox;
    CopiesIn(e, x0, y0, x1, y1, inBox);
    for (const PlainCopy& c : inBox) {
        bool on = false;
        sweep.Place(c, on);
        if (on) out.drawn.insert({c.x, c.y});
    }
    out.drawn.erase({out.lastX, out.lastY});
    return out;
}

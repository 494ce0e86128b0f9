#include "platform/raster/raster_ellipse.h"

namespace raster::detail {

Ellipse MakeEllipse(i64 l, i64 t, i64 r, i64 b) {
    Ellipse e{};
    e.left = std::min(l, r);
    e.right = std::max(l, r);
    e.top = std::min(t, b);
    e.bottom = std::max(t, b);
    e.a = e.right - e.left - 1;
    e.b = e.bottom - e.top - 1;
    e.cx = FloorDiv(e.left + e.right, 2);
    e.cy = FloorDiv(e.top + e.bottom, 2);
    e.ox = e.a & 1;
    e.oy = e.b & 1;
    e.uMax = e.right - 1 - e.cx;
    e.qMax = e.b / 2;
    return e;
}

namespace {

// Zingl's ellipse in a rectangle, one quadrant, from the side's middle to the
// bottom: a step down when the doubled error is at most the y increment, a
// step in when it is at least the x increment or no step down was taken; then
// the tip of flat ellipses.
template <class Int>
void TraceQuadrant(i64 a, i64 b, std::vector<State>& out) {
    out.clear();
    const Int A = a;
    const Int B = b;
    const Int b1 = B & 1;
    Int dx = 4 * (1 - A) * B * B;
    Int dy = 4 * (b1 + 1) * A * A;
    Int err = dx + dy + b1 * A * A;
    const Int stepY = 8 * A * A;
    const Int stepX = 8 * B * B;
    i64 p = 0;
    i64 q = 0;
    while (2 * p <= a) {
        out.push_back({p, q});
        const Int e2 = 2 * err;
        const bool down = e2 <= dy;
        if (down) {
            ++q;
            dy += stepY;
            err += dy;
        }
        if (e2 >= dx || !down) {
            ++p;
            dx += stepX;
            err += dx;
        }
    }
    for (; 2 * q + i64(b1) <= b; ++q) {
        const State tip{p - 1, q};
        if (tip.p != out.back().p || tip.q != out.back().q) out.push_back(tip);
    }
}

}  // namespace

void TraceEllipse(i64 a, i64 b, std::vector<State>& out) {
    if (a < 8000 && b < 8000)
        TraceQuadrant<i64>(a, b, out);  // the errors stay below 2^57
    else
        TraceQuadrant<i128>(a, b, out);
}

// Where the ray from the pixel centre of the ellipse along `dir` leaves it.
void RayPoint(const Ellipse& e, Vec dir, i64& x, i64& y) {
    const long double ra = e.a / 2.0L;
    const long double rb = e.b / 2.0L;
    const long double hx = (e.left + e.right - 1) / 2.0L;
    const long double hy = (e.top + e.bottom - 1) / 2.0L;
    long double px = hx;
    long double py = hy;
    if (ra == 0) {
        py += dir.y >= 0 ? rb : -rb;
    } else if (rb == 0) {
        px += dir.x >= 0 ? ra : -ra;
    } else {
        const long double dx = dir.x;
        const long double dy = dir.y;
        const long double k = 1 / std::sqrt((dx / ra) * (dx / ra) + (dy / rb) * (dy / rb));
        px += k * dx;
        py += k * dy;
    }
    x = i64(std::floor(px));
    y = i64(std::floor(py));
}

}  // namespace raster::detail

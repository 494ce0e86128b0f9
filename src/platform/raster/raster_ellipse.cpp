#include "platform/raster/raster_ellipse.h"

#include <cmath>

namespace raster::detail {

Ellipse MakeEllipse(i64 l, i64 t, i64 r, i64 b) {
    Ellipse e{};
    e.left = std::min(l, r);
    e.right = std::max(l, r);
    e.top = std::min(t, b);
    e.bottom = std::max(t, b);
    e.a = e.right - e.left - 1;
    e.b = e.bottom - e.top - 1;
    // Halves rounded down (the shifts are arithmetic), without overflowing.
    e.cx = (e.left >> 1) + (e.right >> 1) + (e.left & e.right & 1);
    e.cy = (e.top >> 1) + (e.bottom >> 1) + (e.top & e.bottom & 1);
    e.ox = e.a & 1;
    e.oy = e.b & 1;
    e.uMax = e.right - 1 - e.cx;
    e.qMax = e.b / 2;
    return e;
}

namespace {

// floor(v) for |v| < 2^52 without switching the x87 rounding mode (each
// switch stalls): the floor of the nearest double, off by at most one,
// corrected by the exact remainder.
i64 FloorOf(long double v) {
    const double d = std::floor(double(v));
    const long double rest = v - static_cast<long double>(d);
    return i64(d) + (rest >= 1) - (rest < 0);
}

}  // namespace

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
    x = FloorOf(px);
    y = FloorOf(py);
}

bool CurveMayMeet(const Ellipse& e, i64 x0, i64 y0, i64 x1, i64 y1) {
    if (e.a == 0 || e.b == 0) return true;
    // Scaled so that the ellipse through the pixel centres is the unit
    // circle; the box grown by two pixels, far more than any pixel of the
    // ellipse lies off it and than long double rounding can move it.
    const long double ra = e.a / 2.0L;
    const long double rb = e.b / 2.0L;
    const long double hx = (e.left + e.right - 1) / 2.0L;
    const long double hy = (e.top + e.bottom - 1) / 2.0L;
    const long double left = (x0 - 2 - hx) / ra, right = (x1 + 1 - hx) / ra;
    const long double top = (y0 - 2 - hy) / rb, bottom = (y1 + 1 - hy) / rb;
    auto nearest = [](long double lo, long double hi) { return lo > 0 ? lo : hi < 0 ? -hi : 0.0L; };
    auto farthest = [](long double lo, long double hi) { return std::max(-lo, hi); };
    const long double nx = nearest(left, right), ny = nearest(top, bottom);
    const long double fx = farthest(left, right), fy = farthest(top, bottom);
    return nx * nx + ny * ny <= 1 && fx * fx + fy * fy >= 1;
}

}  // namespace raster::detail

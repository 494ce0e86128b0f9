#include "support/plain_trace.h"

namespace {

using raster::detail::i128;
using raster::detail::i64;

// A step down when the doubled error is at most the y increment, a step in
// when it is at least the x increment or no step down was taken; then the
// tip of flat ellipses.
template <class Int>
void TraceQuadrant(i64 a, i64 b, std::vector<PlainState>& out) {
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
        const PlainState tip{p - 1, q};
        if (tip.p != out.back().p || tip.q != out.back().q) out.push_back(tip);
    }
}

}  // namespace

void PlainTrace(i64 a, i64 b, std::vector<PlainState>& out) { TraceQuadrant<i128>(a, b, out); }

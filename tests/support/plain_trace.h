// Zingl's trace of one quadrant of the ellipse in a rectangle, run from the
// beginning to the end the plain way: the reference for the rasterizer's
// trace, which can take it up anywhere.
#pragma once

#include <vector>

#include "platform/raster/raster_detail.h"

struct PlainState {
    raster::detail::i64 p;  // steps in from the side
    raster::detail::i64 q;  // steps out from the middle row
};

// The states of one quadrant's trace, from the side's middle to the top or
// bottom, for an ellipse with a = width - 1 and b = height - 1.
void PlainTrace(raster::detail::i64 a, raster::detail::i64 b, std::vector<PlainState>& out);

// The arc rule drawn the plain way, for comparison with the rasterizer's
// fast paths: every pixel of the traced ellipse, each quadrant's copy of a
// shared pixel on its own, placed by its direction in one sweep round from
// +x in the drawing direction, and sorted.
#pragma once

#include <set>
#include <utility>

#include "platform/raster/raster_detail.h"

struct PlainArc {
    std::set<std::pair<raster::detail::i64, raster::detail::i64>> drawn;  // (x, y), the last pixel left out
    raster::detail::i64 firstX = 0, firstY = 0;                          // where the lead-in line goes
    raster::detail::i64 lastX = 0, lastY = 0;                            // the new current position
};

// The arc of the ellipse inscribed in [left, right) x [top, bottom) from the
// ray through (xs, ys) to the ray through (xe, ye). Only for ellipses small
// enough to trace.
PlainArc PlainArcPixels(raster::detail::i64 left, raster::detail::i64 top, raster::detail::i64 right,
                        raster::detail::i64 bottom, int xs, int ys, int xe, int ye, bool clockwise);

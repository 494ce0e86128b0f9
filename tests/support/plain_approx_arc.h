// The arcs of ellipses too large to trace, drawn the plain way for comparison
// with the rasterizer's: the continuous ellipse's pixels computed one by one
// and placed by their direction in one sweep round from +x; the arc's ends
// chosen among the pixels near the two rays, its pixels taken within a box.
#pragma once

#include <set>
#include <utility>

#include "platform/raster/raster_detail.h"

struct PlainApproxArc {
    std::set<std::pair<raster::detail::i64, raster::detail::i64>> drawn;  // within the box, the last pixel left out
    bool found = false;                                                  // false: the ellipse has no pixel near the rays
    raster::detail::i64 firstX = 0, firstY = 0;                          // where the lead-in line goes
    raster::detail::i64 lastX = 0, lastY = 0;                            // the new current position
};

// The arc of the ellipse inscribed in [left, right) x [top, bottom) from the
// ray through (xs, ys) to the ray through (xe, ye), with the pixels drawn
// within [x0, x1) x [y0, y1).
PlainApproxArc PlainApproxArcPixels(raster::detail::i64 left, raster::detail::i64 top, raster::detail::i64 right,
                                    raster::detail::i64 bottom, int xs, int ys, int xe, int ye, bool clockwise,
                                    raster::detail::i64 x0, raster::detail::i64 y0, raster::detail::i64 x1,
                                    raster::detail::i64 y1);

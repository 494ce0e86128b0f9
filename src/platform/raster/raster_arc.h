// The two ways ArcTo draws, shared between its files.
#pragma once

#include "platform/raster/raster_sweep.h"

namespace raster::detail {

// The arc of an ellipse too large to trace; `visible` false when nothing it
// draws can reach the clip (only the new position is found then).
Point DrawApproxArc(const Target& target, const Clip& clip, const Pen& pen, Point current, const Sweep& sweep,
                    const Ellipse& e, bool visible);

}  // namespace raster::detail

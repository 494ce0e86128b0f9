// Where a point of the plan lies in its plan frame's metres: the way back
// from placing a point in metres on the plan's pixels (plan_frame.h). A
// point h half pixels from the plan's left edge lies at x = ox + h r / 2; one
// v half pixels down from its top edge at y = oy + (2 H - v) r / 2, y growing
// up (H is the plan's height). Exact on the numbers as the frame writes
// them, then rounded once to the nearest double, so a value of up to 15
// digits is written as the very decimal it is.
#pragma once

#include <cstdint>
#include <optional>

#include "data/plan_frame.h"

// The frame's x and y, each nothing where it lies beyond the doubles.
struct FramePoint {
    std::optional<double> x, y;
};

FramePoint FramePointOf(const PlanFrame& frame, std::int64_t planHeight, std::int64_t halfPixelsRight,
                        std::int64_t halfPixelsDown);

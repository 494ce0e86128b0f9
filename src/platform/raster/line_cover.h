// The pixels a one-pixel line covers, without drawing it anywhere: the
// pixels DrawLine puts down from one point to another, and the end pixel
// too (DrawLine leaves it out). What a wall test asks of a straight step
// from one position to the next.
#pragma once

#include "platform/raster/raster.h"

namespace raster {

// Something to ask of a pixel: true stops the walk.
class PixelTest {
public:
    virtual bool operator()(int x, int y) const = 0;

protected:
    ~PixelTest() = default;
};

// True when `test` holds for some pixel of [0, width) x [0, height) that the
// one-pixel line from `from` to `to` covers, both ends included. Pixels off
// that area are never asked about; the walk costs what the line's part
// within it costs, whatever the coordinates.
bool LineCovers(Point from, Point to, int width, int height, const PixelTest& test);

}  // namespace raster

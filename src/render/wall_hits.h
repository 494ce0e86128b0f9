// The walls met by a run of rows: the mask made from an image's dark
// pixels, and the steps from one estimate to the next that cross a wall,
// by the pixels the viewer's one-pixel line covers, both ends included.
#pragma once

#include <vector>

#include "data/error_stats.h"
#include "data/walls.h"
#include "platform/raster/pixel_image.h"

// The dark pixels of `image`.
WallMask WallMaskOf(const PixelImage& image);

// Whether the pixels the one-pixel line covers from `from` to `to`, both
// ends included, hold a wall.
bool CrossesWall(const WallMask& walls, raster::Point from, raster::Point to);

WallHits HitWalls(const WallMask& walls, const std::vector<ResultRow>& rows);

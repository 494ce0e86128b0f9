// Plays drawing-operation scripts (the .ops files of the reference renders)
// on a raster surface, one operation a line:
//   canvas W H                  a new W x H surface, all white; arcs counter-clockwise,
//                               current position (0,0), pen one pixel black
//   fill X Y W H RRGGBB         FillSolidRect
//   pen W RRGGBB                a solid pen of width W
//   move X Y / line X Y         MoveTo / LineTo
//   arcdir 1|2                  counter-clockwise / clockwise
//   arcto L T R B XS YS XE YE   ArcTo
//   mark X Y                    the 5 x 6 red mark image copied to X,Y
// Blank lines are skipped.
#pragma once

#include <string>
#include <vector>

#include "platform/raster/raster.h"

struct OpsSurface {
    int width = 0;
    int height = 0;
    std::vector<raster::Pixel> pixels;  // row by row

    raster::Pixel At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// False, with `error` naming the line, when the script is malformed or draws before `canvas`.
bool PlayOps(const std::string& script, OpsSurface& surface, std::string* error = nullptr);
bool PlayOpsFile(const std::string& path, OpsSurface& surface, std::string* error = nullptr);

// What the viewer starts with besides the built-in plan: the files of its
// command line, already checked (the plan decoded, the frame and floors
// read); the results and samples files are read once the window is up.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/bootstrap.h"
#include "data/floors_file.h"
#include "data/plan_frame.h"
#include "data/points_csv.h"
#include "data/walls.h"
#include "data/zones.h"
#include "platform/raster/pixel_image.h"

// A points file's error vectors, in its metres: the sums of all its rows'
// (the figures), and each row's when --ci asks for their intervals.
struct PointVectors {
    VectorSums sums;
    ErrorVectors each;  // empty without --ci
};

struct ViewerStart {
    PixelImage map;       // no pixels: the built-in plan
    std::string mapPath;  // the plan's file, absolute; empty for the built-in one
    std::optional<PlanFrame> frame;
    std::optional<std::vector<FloorPair>> floors;  // one per row of `results`, which they belong to
    std::string floorsName;                        // the floors file as given
    std::optional<double> errorMax;  // the top of the error colours
    std::optional<BootstrapOptions> intervals;  // --ci: the figures window's intervals
    std::vector<Zone> zones;         // outlined over the plot
    std::optional<WallMask> walls;   // estimates in walls are marked
    std::string results;  // absolute paths; empty: none
    std::string samples;
    // `results` is a points file, placed on the plan by the frame: its rows in
    // plan pixels (the first 1023 are shown), all its errors in metres and
    // its error vectors' figures' sources.
    struct Points {
        std::vector<PixelRow> rows;
        std::vector<double> errors;
        PointVectors vectors;
    };
    std::optional<Points> points;
};

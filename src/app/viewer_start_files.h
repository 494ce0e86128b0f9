// The files of the viewer's command line, read and checked before the
// window opens and before the display is looked for: regular files only,
// the plan decoded, the frame, floors, zones and walls read, a points file
// placed on the plan; the results and samples files only opened (they are
// read with the window up, as the load command reads them).
#pragma once

#include <string>
#include <vector>

#include "frame/viewer_start.h"

// The names given on the command line; empty: not given.
struct StartPaths {
    std::string results, samples, map, frame, floors, zones, walls;
    bool resultsArePoints = false;  // a points file, placed by the frame (which is given)
};

// Fills `start`; the first problem's one line, or empty. Warnings (floors
// lines left over) go to `warnings` whatever follows.
std::string ReadStartFiles(const StartPaths& paths, ViewerStart& start, std::vector<std::string>& warnings);

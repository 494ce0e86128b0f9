// The input files of quivale-plot, read with the viewer's own readers and
// limits. Each throws a PlotError naming the file when it cannot be read,
// and adds a line to `warnings` when a file holds more than the viewer takes.
#pragma once

#include <string>
#include <vector>

#include "data/viewer_state.h"
#include "render/headless_render.h"

void ReadResults(CViewerState& state, const std::string& path, std::vector<std::string>& warnings);
void ReadSamples(CViewerState& state, const std::string& path, std::vector<std::string>& warnings);

// The built-in images, then `mapPath` in place of the map unless it is empty.
void LoadPlotImages(CPlotImages& images, const std::string& mapPath);

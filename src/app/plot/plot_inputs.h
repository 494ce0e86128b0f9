// The input files of quivale-plot, read with the viewer's own readers and
// limits. Each throws a PlotError naming the file when it cannot be read,
// and adds a line to `warnings` when a file holds more than the viewer takes.
#pragma once

#include <string>
#include <vector>

#include "app/plot/plot_options.h"
#include "data/floors_file.h"
#include "data/plot_data.h"
#include "render/headless_render.h"

void ReadResults(PlotData& state, const std::string& path, std::vector<std::string>& warnings);
void ReadSamples(PlotData& state, const std::string& path, std::vector<std::string>& warnings);

// The floors of the `rows` rows of a results or points file, from the floors
// file at `path`: fewer usable lines than rows, or a line that is no pair
// of integers, is a file error; more lines are ignored with a warning.
// With `buildings`, the third and fourth fields too, into it.
std::vector<FloorPair> ReadFloors(const std::string& path, std::size_t rows, std::vector<std::string>& warnings,
                                  std::vector<BuildingPair>* buildings = nullptr);

// The built-in images, then `mapPath` in place of the map unless it is empty.
void LoadPlotImages(PlotImages& images, const std::string& mapPath);

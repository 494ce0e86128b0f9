// The inputs of one run of quivale-plot, read once: each results or points
// file with its rows, its errors and its floors, the plan frame, the scale,
// the images and the samples.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/plot/input_kinds.h"
#include "app/plot/plot_options.h"
#include "app/plot/run_where.h"
#include "data/error_stats.h"
#include "data/error_vector.h"
#include "data/vector_sums.h"
#include "data/floors_file.h"
#include "data/plan_frame.h"
#include "data/scale.h"
#include "render/headless_render.h"

// --by COLUMN: a points file's rows by the values of one of its columns.
struct ColumnGroups {
    std::string column;
    std::vector<std::string> values;  // in the order they first occur
    std::vector<std::uint32_t> of;    // each row's, an index into values
};

struct RunInput {
    std::string name;             // as given
    std::string label;     // its name in every output: --label, else the file name without its folder
    const InputKind* kind = nullptr;  // its row of kInputKinds: the unit of its errors and more
    std::vector<double> errors;                    // in the input's own unit, row by row
    std::vector<ResultRow> rows;                   // in plan pixels; for a points file only when pixels are needed
    std::optional<std::vector<FloorPair>> floors;  // one per error
    std::optional<std::vector<BuildingPair>> buildings;  // --buildings: one per error, from the floors file
                                                         // (a points file's building columns)
    std::optional<VectorSums> vectorSums;   // a points file's, of every row's error vector in metres
    std::optional<ErrorVectors> vectors;    // a points file's error vectors, when kept (intervals, groups)
    std::optional<ColumnGroups> groups;     // --by COLUMN
    std::unique_ptr<PlotData> state;           // what its plot shows, when a plot is drawn
    InputPlaces places;                        // its rows among the zones and walls
};

struct RunInputs {
    std::optional<PlanFrame> frame;
    std::string map;   // the plan image: --map or the frame's; empty: the built-in one
    Scale scale;
    std::vector<RunInput> inputs;
    RunPlaces places;  // the zones and walls
    int planHeight = kPlotHeight;  // of the plan the points are placed on (the map's, else the built-in one's)
};

// The frame, the map's name and the scale; throws a file PlotError for a
// frame that cannot be read, a usage one for a frame image given with --map.
RunInputs ReadFrame(const PlotOptions& options);

// Reads every input with its floors and fills `run.inputs`; the samples go
// into each plot's state. `images` are loaded when a plot is drawn or a map
// given. Throws a PlotError naming the file that cannot be used.
void ReadInputs(const PlotOptions& options, RunInputs& run, PlotImages& images, std::vector<std::string>& warnings);

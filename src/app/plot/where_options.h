// quivale-plot's options for where in the building positioning fails: the
// error map's grid and colours, the zones and the walls. The error map and
// the cell table themselves are rows of the outputs table.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/cli/command_line.h"
#include "app/plot/output_table.h"
#include "data/error_cells.h"

struct WhereOptions {
    std::optional<double> cellMetres;  // --cell; the default is 2 m with a scale
    std::optional<int> cellPixels;     // --cell-px; the default is 20 without a scale
    std::size_t minRows = kDefaultMinRows;
    CellFigure cellFigure = CellFigure::Median;
    std::optional<double> errorMax;    // the top of the colours: metres with a scale, else pixels
    bool vectors = false;              // --error-map-vectors
    std::string zones;                 // --zones FILE; empty: none
    std::string walls;                 // --walls FILE; empty: none (or the map's, with wallsFromMap)
    bool wallsFromMap = false;
    std::vector<std::string> hidden;   // error map layers hidden (--hide dots, ...)

    bool HasWalls() const { return !walls.empty() || wallsFromMap; }
    // Whether rows are needed in plan pixels: zones and walls place them.
    bool NeedsPlanPixels() const { return !zones.empty() || HasWalls(); }
    bool Hides(const std::string& layer) const;
};

// The error map's own layers, for --hide: "cells, dots, vectors, zones,
// walls, legend"; "map" hides its plan as it hides the plot's.
bool IsErrorMapLayer(const std::string& name);
std::string ErrorMapLayerList();

// The options above, for the option list.
std::vector<KnownOption> WhereKnownOptions();

// Reads them, and the error map's layers of --hide; throws a usage
// PlotError for a value that is none, an option given without the output
// it is for, --cell without a scale, or an error map of several inputs.
WhereOptions ReadWhereOptions(const CommandLine& line, const std::vector<AskedOutput>& outputs, std::size_t inputs,
                              bool scale);

// The cell side in plan pixels: --cell-px, or --cell (2 m by default) at
// the scale, or 20. A usage PlotError when --cell comes to less than a pixel.
int CellSidePixels(const WhereOptions& options, const Scale& scale);

// The lines of --help for these options.
std::string WhereHelpText();

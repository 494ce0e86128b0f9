// The error map of a results file (--error-map) and the table of its cells
// (--cells-csv): the outputs table's rows for them call these.
#pragma once

#include <string>
#include <vector>

#include "app/plot/output_table.h"
#include "render/error_map.h"

class InputFigures;

// The cells of an input as the error map shows them: its rows' true points
// in cells of the run's side, those of at least --min-rows rows, coloured by
// --cell-figure on the scale (metres with a scale, else pixels).
ErrorMapCells InputCells(const OutputSources& from, std::size_t input);

// The error map of the run's one input, in the place's format.
std::vector<unsigned char> ErrorMapFile(const OutputSources& from, const OutputPlace& place);

// One line per cell shown, of every input: [file,]column,row, its centre
// in pixels (and metres with a scale), unit, then every figure of --stats
// over the cell's rows, as --table-csv gives them.
std::string CellsCsv(const OutputSources& from);

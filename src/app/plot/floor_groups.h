// --by floor: every figure once per true floor (with that floor's detection
// probability, floor_hit over its rows), and the floors' confusion table;
// --by COLUMN: every figure once per value of a points file's column.
#pragma once

#include <string>
#include <vector>

#include "app/plot/run_where.h"
#include "data/floor_confusion.h"

// The figures of each true floor of an input with floors, named by the floor; none without --by floor.
std::vector<ZoneFigures> FloorGroupsOf(const InputFigures& input, const PlotOptions& options, const Scale& scale);

// The figures of each value of the column an input's rows are grouped by, in
// the order the values first occur, named by the value; none without --by COLUMN.
std::vector<ZoneFigures> ColumnGroupsOf(const InputFigures& input, const PlotOptions& options, const Scale& scale);

// "file,true_floor,estimated_floor,rows" (the file column with several
// inputs), one line per pair that occurs in an input with floors.
std::string FloorConfusionCsv(const std::vector<InputFigures>& inputs);

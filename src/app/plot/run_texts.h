// The texts a run writes: the figures for people (--stats, --score), the
// rows and the table as CSV, every figure as JSON.
#pragma once

#include <string>
#include <vector>

#include "app/plot/run_figures.h"

// One block of figure lines per input, each figure that has a value on a
// line: its name, its value (in pixels, and in metres with a scale). With
// several inputs each block follows a line "== NAME", the blocks apart by
// an empty line; one input's block stands alone. With zones each block is
// followed by one of each zone, after a line "-- zone NAME": the figures
// over the rows whose true point lies in it, and zone_hit.
std::string FiguresText(const std::vector<InputFigures>& inputs, const PlotOptions& options,
                        const std::vector<Zone>& zones = {}, const Scale& scale = Scale());

// "row,x1,y1,x2,y2,distance_px" and, with a scale, ",distance_m"; with
// floors ",floor_true,floor_est", and with a penalty ",pen_distance_px" (and
// ",pen_distance_m"); with walls ",in_wall,crosses_wall" (1 or 0; the first
// row has no step). With several inputs a first column "file" names each.
std::string RowsCsv(const std::vector<InputFigures>& inputs, const Scale& scale);

// "name,unit,rows,..." and one row per input: every figure asked, distances
// in metres with a scale (unit m), else in pixels (unit px); empty where a
// figure has no value.
// With zones a column "zone" follows the name (empty on a file's own row),
// each file's row is followed by one per zone, and zone_hit ends the row.
std::string TableCsv(const std::vector<InputFigures>& inputs, const PlotOptions& options, const Scale& scale,
                     const std::vector<Zone>& zones = {});

// The table's columns of the figures: each name, and with `intervals` its
// NAME_lo and NAME_hi (not for rows); each begins with a comma.
std::string TableHeader(const std::vector<Figure>& figures, bool intervals);
// ",unit" (m with a scale, else px) and each figure as the table gives it:
// distances in metres with a scale, else pixels; empty where it has no value.
std::string TableCells(const ErrorFigures& errors, const std::vector<Figure>& figures, const Scale& scale,
                       bool intervals);

// Whether any input has floors; a penalty.
bool AnyFloors(const std::vector<InputFigures>& inputs);
bool AnyPenalised(const std::vector<InputFigures>& inputs);

// Every figure of every input, and how they were computed.
// With zones each file has a list "zones" of objects {name, figures}: every
// figure over the rows whose true point lies in the zone, and zone_hit.
std::string StatsJson(const std::vector<InputFigures>& inputs, const PlotOptions& options, const Scale& scale,
                      const std::vector<Zone>& zones = {});

// A CSV field: quoted when it holds a comma, a quote or a line end.
std::string CsvField(const std::string& text);

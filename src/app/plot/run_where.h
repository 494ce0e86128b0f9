// Where in the building: the zones and walls of a run, read once, and what
// they say of each input's rows.
#pragma once

#include <optional>
#include <vector>

#include "app/plot/where_options.h"
#include "data/walls.h"
#include "data/zones.h"
#include "data/error_figures.h"
#include "data/scale.h"
#include "render/plot_images.h"

struct RunPlaces {
    std::vector<Zone> zones;
    std::optional<WallMask> walls;
};

// Reads --zones, and --walls or the plan's own walls from `images`, which
// hold the plan. Throws a file PlotError naming the file: one that cannot
// be read, is no PNG or BMP, or a mask of another size than the plan.
RunPlaces ReadPlaces(const WhereOptions& options, PlotImages& images);

struct InputPlaces {
    std::vector<ZoneRows> zones;    // one per zone of the run
    std::optional<WallHits> walls;  // with walls
};

// The rows, in plan pixels, among the zones and walls.
InputPlaces PlacesOf(const std::vector<ResultRow>& rows, const RunPlaces& places);

class InputFigures;
struct PlotOptions;

// The figures of some of an input's rows (a cell's, a zone's), made as the
// input's own are: its unit, floors, penalty and walls; for a zone's rows
// `inZone` tells of each whether its estimate lies in the zone (zone_hit).
ErrorFigures GroupFigures(const InputFigures& input, const std::vector<std::size_t>& rows, const PlotOptions& options,
                          const Scale& scale, const std::vector<bool>* inZone = nullptr);

// The figures of each zone of the run over an input's rows.
struct ZoneFigures {
    std::string name;
    ErrorFigures figures;
};
std::vector<ZoneFigures> ZonesOf(const InputFigures& input, const std::vector<Zone>& zones, const PlotOptions& options,
                                 const Scale& scale);

/*
 * Places an input's rows among the zones and walls of a run, and computes figures over chosen
 * subsets of those rows. ReadPlaces loads zones and walls once, and PlacesOf turns them into row
 * lists and wall hits for one input. GroupFigures later reads such places from the input and
 * narrows every per-row list to the rows it is given. ZonesOf calls it once for each zone.
 */
#include "app/plot/run_where.h"

#include "app/plot/plot_error.h"
#include "app/plot/run_figures.h"
#include "data/zones_file.h"
#include "image/plan_image.h"
#include "render/error_map_layer.h"
#include "render/wall_hits.h"

namespace {

// The mask must match the plan pixel for pixel, because rows are tested against it in plan pixels.
// A mask of 800 x 601 for a plan of 800 x 600 is refused rather than scaled.
WallMask ReadWalls(const std::string& path, int width, int height) {
    PixelImage mask;
    std::string error;
    if (!ReadPlanImage(path, mask, error)) throw FileError("cannot read walls mask", path, error);
    if (mask.width != width || mask.height != height)
        throw FileError("walls mask", path,
                        std::to_string(mask.width) + " x " + std::to_string(mask.height) + " pixels; the plan is " +
                            std::to_string(width) + " x " + std::to_string(height));
    return WallMaskOf(mask);
}

}  // namespace

RunPlaces ReadPlaces(const WhereOptions& options, PlotImages& images) {
    RunPlaces places;
    if (!options.zones.empty()) places.zones = Accepted(ReadZonesFile(options.zones));
    if (!options.walls.empty()) places.walls = ReadWalls(options.walls, images.MapWidth(), images.MapHeight());
    // This would replace a mask read from a file, but ReadWhereOptions refuses the two options
    // together, so at most one of the assignments runs.
    if (options.wallsFromMap) places.walls = WallMaskOf(PlanPixels(images));
    return places;
}

InputPlaces PlacesOf(const std::vector<ResultRow>& rows, const RunPlaces& places) {
    InputPlaces input;
    input.zones = RowsByZone(places.zones, rows);
    if (places.walls) input.walls = HitWalls(*places.walls, rows);
    return input;
}

// The entries of `rows` are indices into the input's own row order and are not range-checked here.
// Errors, floors, vectors, wall hits and buildings are all picked by the same list, so that entry
// k of each describes one row.
ErrorFigures GroupFigures(const InputFigures& figures, const std::vector<std::size_t>& rows, const PlotOptions& options,
                          const Scale& scale, const std::vector<bool>* inZone) {
    const RunInput& input = figures.Input();
    const RowGroup group = GroupOf(rows, input.errors, input.floors);
    const std::optional<IntervalRequest> intervals = IntervalsAsked(options);
    const std::optional<ErrorVectors> vectors = VectorsOf(input, &rows);
    const std::optional<WallHits> walls =
        input.places.walls ? std::optional<WallHits>(WallHitsOf(*input.places.walls, rows)) : std::nullopt;
    std::optional<std::vector<BuildingPair>> buildings;
    if (input.buildings) {
        buildings.emplace();
        for (std::size_t i : rows) buildings->push_back((*input.buildings)[i]);
    }
    // A null pointer or empty optional tells ErrorFigures that the input lacks that kind of data.
    // The penalties come from the whole input, not from the group. The pointers lead to locals
    // that end with this call.
    return ErrorFigures(group.errors, input.kind->unit, scale, options.method, group.floors ? &*group.floors : nullptr,
                        input.floors ? FloorPenalty(input, options, scale) : std::nullopt,
                        intervals ? &*intervals : nullptr, vectors ? &*vectors : nullptr,
                        RowShares{walls ? &*walls : nullptr, inZone, buildings ? &*buildings : nullptr,
                                  BuildingPenalty(input, options, scale)});
}

std::vector<ZoneFigures> ZonesOf(const InputFigures& input, const std::vector<Zone>& zones, const PlotOptions& options,
                                 const Scale& scale) {
    std::vector<ZoneFigures> figures;
    const std::vector<ZoneRows>& rows = input.Input().places.zones;
    // Zones and row lists are paired by index, so both must keep the run's zone order. An input
    // without row lists yields no zone figures.
    for (std::size_t z = 0; z < zones.size() && z < rows.size(); ++z)
        figures.push_back({zones[z].name, GroupFigures(input, rows[z].rows, options, scale, &rows[z].estimateInside)});
    return figures;
}

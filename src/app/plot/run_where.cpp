#include "app/plot/run_where.h"

#include "app/plot/plot_error.h"
#include "app/plot/run_figures.h"
#include "data/zones_file.h"
#include "image/plan_image.h"
#include "render/error_map_layer.h"
#include "render/wall_hits.h"

namespace {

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
    if (!options.zones.empty()) places.zones = ReadZonesFile(options.zones);
    if (!options.walls.empty()) places.walls = ReadWalls(options.walls, images.MapWidth(), images.MapHeight());
    if (options.wallsFromMap) places.walls = WallMaskOf(PlanPixels(images));
    return places;
}

InputPlaces PlacesOf(const std::vector<ResultRow>& rows, const RunPlaces& places) {
    InputPlaces input;
    input.zones = RowsByZone(places.zones, rows);
    if (places.walls) input.walls = HitWalls(*places.walls, rows);
    return input;
}

ErrorFigures GroupFigures(const InputFigures& figures, const std::vector<std::size_t>& rows, const PlotOptions& options,
                          const Scale& scale) {
    const RunInput& input = figures.Input();
    const RowGroup group = GroupOf(rows, input.errors, input.floors);
    const std::optional<IntervalRequest> intervals = IntervalsAsked(options);
    return ErrorFigures(group.errors, input.kind->unit, scale, options.method,
                        group.floors ? &*group.floors : nullptr,
                        input.floors ? FloorPenalty(input, options, scale) : std::nullopt,
                        intervals ? &*intervals : nullptr);
}

#include "app/plot/run_inputs.h"

#include <algorithm>

#include "app/plot/plot_error.h"
#include "app/plot/plot_inputs.h"
#include "data/file_reading.h"
#include "data/input_error.h"
#include "data/points_csv.h"

namespace {

// The state a plot is drawn from, its layers as asked.
std::unique_ptr<PlotData> PlotState(const PlotOptions& o) {
    auto state = std::make_unique<PlotData>();
    for (LayerMember layer : o.hidden) (*state).*layer = false;
    return state;
}

// The samples are the same in every input's plot.
void CopySamples(const PlotData& from, PlotData& to) {
    std::copy(std::begin(from.m_nSampleX), std::end(from.m_nSampleX), std::begin(to.m_nSampleX));
    std::copy(std::begin(from.m_nSampleY), std::end(from.m_nSampleY), std::begin(to.m_nSampleY));
    to.m_nSamples = from.m_nSamples;
}

void ReadResultsInput(const PlotOptions& o, const std::string* floorsPath, RunInput& input,
                      std::vector<std::string>& warnings) {
    input.state = PlotState(o);
    ReadResults(*input.state, input.name, warnings);
    input.rows = ShownRows(*input.state);
    for (const ResultRow& row : input.rows) input.errors.push_back(row.distance);
    if (floorsPath) input.floors = ReadFloors(*floorsPath, input.rows.size(), warnings);
}

void DrawPixelRows(const PlotOptions& o, RunInput& input, std::vector<std::string>& warnings) {
    auto table = std::make_unique<ResultTable>();
    const int n = int(std::min<std::size_t>(input.rows.size(), std::size_t(ResultTable::kMaxRows)));
    for (int i = 0; i < n; ++i) {
        const ResultRow& r = input.rows[std::size_t(i)];
        table->x1[std::size_t(i)] = r.x1;
        table->y1[std::size_t(i)] = r.y1;
        table->x2[std::size_t(i)] = r.x2;
        table->y2[std::size_t(i)] = r.y2;
    }
    input.state = PlotState(o);
    input.state->SetResultRows(*table, n);
    if (input.rows.size() > std::size_t(n))
        warnings.push_back("points file '" + input.name + "' has " + std::to_string(input.rows.size()) +
                           " rows; its plot shows the first " + std::to_string(n) +
                           ", as the viewer would (the figures use them all)");
}

// The figures come from the metres as given; the plot and the rows from
// the pixels they fall in, whose cells are kept only where pixels are needed.
PointsTable ReadPointsInput(const RunInputs& run, bool pixelsNeeded, RunInput& input) {
    PointsReading reading;
    reading.frame = pixelsNeeded ? &*run.frame : nullptr;
    PointsTable points = ReadPointsCsv(input.name, reading);
    input.errors = std::move(points.errors);
    if (points.hasFloors) input.floors = std::move(points.floors);
    return points;
}

void PlacePoints(const PointsTable& points, int planHeight, const Scale& scale, RunInput& input) {
    const PlanRows plan = ToPlanRows(points, planHeight, input.name);
    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
        const PixelRow& p = plan.rows[i];
        input.rows.push_back({p.x1, p.y1, p.x2, p.y2, scale.Pixels(input.errors[i])});
    }
}

}  // namespace

RunInputs ReadFrame(const PlotOptions& options) {
    RunInputs run;
    run.map = options.map;
    run.scale = options.scale;
    if (options.frame.empty()) return run;
    run.frame = ReadPlanFrame(options.frame);
    if (!run.frame->image.empty()) {
        if (!options.map.empty())
            throw UsageError("--map '" + options.map + "' and the image of plan frame '" + options.frame +
                             "' both name the plan; give one");
        run.map = run.frame->image;
    }
    run.scale = Scale::FromMetresPerPixel(run.frame->resolution);
    return run;
}

// Read in the order the tool has always read: the results, the samples,
// then the map; points are placed on the map once its height is known.
void ReadInputs(const PlotOptions& options, RunInputs& run, PlotImages& images, std::vector<std::string>& warnings) {
    std::vector<PointsTable> points(options.inputs.size());
    std::size_t floorsUsed = 0;
    const bool drawn = AsksFor(options, OutputKind::Picture);
    const bool pixelsNeeded = AsksFor(options, kNeedsPlanPixels) || options.where.NeedsPlanPixels();
    for (std::size_t i = 0; i < options.inputs.size(); ++i) {
        RunInput input;
        input.name = options.inputs[i];
        input.points = IsPointsInput(options, input.name);
        if (input.points) {
            points[i] = ReadPointsInput(run, pixelsNeeded, input);
        } else {
            const bool hasFloors = floorsUsed < options.floors.size();
            ReadResultsInput(options, hasFloors ? &options.floors[floorsUsed++] : nullptr, input, warnings);
        }
        run.inputs.push_back(std::move(input));
    }
    auto samples = std::make_unique<PlotData>();
    if (!options.samples.empty()) ReadSamples(*samples, options.samples, warnings);
    const bool imagesLoaded = drawn || !run.map.empty() || AsksFor(options, kNeedsPlan) || options.where.HasWalls();
    if (imagesLoaded) LoadPlotImages(images, run.map);
    if (options.where.NeedsPlanPixels()) run.places = ReadPlaces(options.where, images);
    for (std::size_t i = 0; i < run.inputs.size(); ++i) {
        RunInput& input = run.inputs[i];
        if (input.points && pixelsNeeded) PlacePoints(points[i], imagesLoaded ? images.MapHeight() : kPlotHeight, run.scale, input);
        if (input.points && drawn) DrawPixelRows(options, input, warnings);
        if (drawn) CopySamples(*samples, *input.state);
        if (options.where.NeedsPlanPixels()) input.places = PlacesOf(input.rows, run.places);
        if (!drawn) input.state.reset();
    }
}

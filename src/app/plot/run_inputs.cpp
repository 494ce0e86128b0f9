/*
 * Reads the frame and then the inputs in two steps around the map: each input's kind reads its
 * file and may hand back a function that places its rows, which runs once the plan's height is
 * known. ReadFrame must come first, because it settles the map name and the scale in the `run`
 * that ReadInputs goes on to fill.
 */
#include "app/plot/run_inputs.h"

#include "data/path_parts.h"

#include <algorithm>

#include "app/plot/plot_error.h"
#include "app/plot/plot_inputs.h"

namespace {

// The samples are the same in every input's plot.
void CopySamples(const PlotData& from, PlotData& to) {
    std::copy(std::begin(from.m_nSampleX), std::end(from.m_nSampleX), std::begin(to.m_nSampleX));
    std::copy(std::begin(from.m_nSampleY), std::end(from.m_nSampleY), std::begin(to.m_nSampleY));
    to.m_nSamples = from.m_nSamples;
}

}  // namespace

RunInputs ReadFrame(const PlotOptions& options) {
    RunInputs run;
    run.map = options.map;
    run.scale = options.scale;
    if (options.frame.empty()) return run;
    run.frame = Accepted(ReadPlanFrame(options.frame));
    if (!run.frame->image.empty()) {
        if (!options.map.empty())
            throw UsageError("--map '" + options.map + "' and the image of plan frame '" + options.frame +
                             "' both name the plan; give one");
        run.map = run.frame->image;
    }
    // The frame's resolution replaces a scale from the options: 0.05 metres per pixel makes 20
    // pixels per metre.
    run.scale = Scale::FromMetresPerPixel(run.frame->resolution);
    return run;
}

// Read in the order the tool has always read: the results, the samples,
// then the map; points are placed on the map once its height is known.
void ReadInputs(const PlotOptions& options, RunInputs& run, PlotImages& images, std::vector<std::string>& warnings) {
    const InputReading reading{options, run, AsksFor(options, OutputKind::Picture),
                               AsksFor(options, kNeedsPlanPixels) || options.where.NeedsPlanPixels() ||
                                   (options.compare && !options.unpaired),  // the same test points are checked
                               warnings};
    std::vector<PlaceRows> placing;
    std::size_t floorsUsed = 0;
    for (const std::string& name : options.inputs) {
        RunInput input;
        input.name = name;
        // An input is added to run.inputs only at the end of its turn, so the size is its own
        // index. With two labels and three inputs, the third takes its file name.
        input.label = run.inputs.size() < options.labels.size() ? options.labels[run.inputs.size()] : NameOf(name);
        input.kind = &InputKindOf(options, name);
        // Floors files go in order to the inputs whose kind takes one. For a points file, then
        // results A and B, with one floors file, A gets it and B has none.
        const bool floors = input.kind->takesFloorsFile && floorsUsed < options.floors.size();
        // One entry is pushed per input, even an empty one, so that placing[i] belongs to
        // run.inputs[i].
        placing.push_back(input.kind->read(reading, floors ? &options.floors[floorsUsed++] : nullptr, input));
        run.inputs.push_back(std::move(input));
    }
    auto samples = std::make_unique<PlotData>();
    if (!options.samples.empty()) ReadSamples(*samples, options.samples, warnings);
    const bool imagesLoaded =
        reading.drawn || !run.map.empty() || AsksFor(options, kNeedsPlan) || options.where.HasWalls();
    if (imagesLoaded) LoadPlotImages(images, run.map);
    // When no images are loaded, planHeight keeps its default, the height of the built-in plan.
    if (imagesLoaded) run.planHeight = images.MapHeight();
    if (options.where.NeedsPlanPixels()) run.places = ReadPlaces(options.where, images);
    for (std::size_t i = 0; i < run.inputs.size(); ++i) {
        RunInput& input = run.inputs[i];
        // Has to run before PlacesOf, which looks the rows up among zones and walls by their plan
        // pixels.
        if (placing[i]) placing[i](run.planHeight, input);
        if (reading.drawn) CopySamples(*samples, *input.state);
        if (options.where.NeedsPlanPixels()) input.places = PlacesOf(input.rows, run.places);
        if (!reading.drawn) input.state.reset();
    }
}

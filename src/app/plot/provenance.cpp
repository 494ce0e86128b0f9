/*
 * Builds the JSON object that ties an output to its run, listing the input files in a fixed order:
 * results or points files, floors, frame, map, samples.
 */
#include "app/plot/provenance.h"

#include "app/plot/input_kinds.h"
#include "data/file_digest.h"

namespace {

using Json = nlohmann::ordered_json;

Json InputJson(const std::string& path, const char* role) {
    // A file that gives no digest is still listed, with a null sha256, and does not stop the run.
    const std::optional<std::string> digest = FileSha256(path);
    return Json{{"name", path}, {"role", role}, {"sha256", digest ? Json(*digest) : Json(nullptr)}};
}

}  // namespace

// The ordered JSON type keeps keys as inserted, so the order written here is the order in the
// output.
Json ProvenanceJson(const PlotOptions& options) {
    Json inputs = Json::array();
    for (const std::string& input : options.inputs)
        inputs.push_back(InputJson(input, InputKindOf(options, input).json));
    for (const std::string& floors : options.floors) inputs.push_back(InputJson(floors, "floors"));
    if (!options.frame.empty()) inputs.push_back(InputJson(options.frame, "frame"));
    if (!options.map.empty()) inputs.push_back(InputJson(options.map, "map"));
    if (!options.samples.empty()) inputs.push_back(InputJson(options.samples, "samples"));
    return Json{{"tool", "quivale-plot"},
                {"version", QUIVALE_VERSION},
                {"options", options.given},
                {"inputs", inputs},
                {"seed", options.intervals ? Json(options.intervals->seed) : Json(nullptr)},
                {"percentile_method", MethodName(options.method)}};
}

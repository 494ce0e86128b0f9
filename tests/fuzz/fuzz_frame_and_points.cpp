// The plan frame (YAML), the points CSV and the floors file on any bytes:
// each either gives its value or refuses with an error that names the file;
// nothing crashes, overruns or hangs; a frame it takes has a usable
// resolution, and a floors file keeps its bad line within the file.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "data/floors_file.h"
#include "data/input_error.h"
#include "data/plan_frame.h"
#include "data/points_csv.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const PlanFrame frame = ParsePlanFrame(text, "plan.yaml");
        if (!(frame.resolution > 0) || !std::isfinite(frame.resolution)) std::abort();
    } catch (const InputError& e) {
        if (e.File() != "plan.yaml") std::abort();
    }
    const std::string& path = InputFile(data, size);
    try {
        const PointsTable points = ReadPointsCsv(path);
        for (const auto& row : points.rows)
            if (!std::isfinite(row.xTrue) || !std::isfinite(row.yEst)) std::abort();
    } catch (const InputError& e) {
        if (e.File() != path) std::abort();
    }
    const int fd = open(path.c_str(), O_RDONLY);
    const FloorLines floors = ReadFloorLines(fd);
    close(fd);
    if (floors.badLine < 0 || floors.badLine > std::int64_t(size) + 1) std::abort();
    if (floors.badLine == 0 && floors.floors.size() != std::size_t(floors.outcome.count)) std::abort();
    return 0;
}

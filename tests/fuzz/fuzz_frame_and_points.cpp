// The plan frame (YAML), the points CSV and the floors file on any bytes:
// each either gives its value or a problem that names the file;
// nothing crashes, overruns or hangs; a frame it takes has a usable
// resolution, and a floors file keeps its bad line within the file. The
// points are read both ways, by blocks in threads (ranges of a few bytes)
// and line by line: the same rows bit for bit, or the same refusal; with
// the error vectors, the buildings and the groups of a column "g" asked
// for, as the input's length says.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "data/floors_file.h"
#include "data/plan_frame.h"
#include "data/points_csv.h"
#include "data/points_rows.h"
#include "../support/points_tables.h"
#include "fuzz_check.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const InputResult<PlanFrame> frame = ParsePlanFrame(text, "plan.yaml");
    if (frame && (!(frame.Value().resolution > 0) || !std::isfinite(frame.Value().resolution))) std::abort();
    if (!frame && frame.Problem().file != "plan.yaml") std::abort();
    const std::string& path = InputFile(data, size);
    PlanFrame grid;
    grid.resolution = 0.05;
    grid.resolutionText = "0.05";
    std::optional<PointsTable> lines;
    PointsReading lineByLine;
    lineByLine.frame = &grid;
    lineByLine.lineByLine = true;
    const unsigned asked = unsigned(size % 8);
    lineByLine.vectors = asked & 1;
    lineByLine.buildings = asked & 2;
    if (asked & 4) lineByLine.groupColumn = "g";
    InputResult<PointsTable> read = ReadPointsCsv(path, lineByLine);
    if (!read && read.Problem().file != path) std::abort();
    if (read) {
        lines = std::move(read).Value();
        for (double e : lines->errors)
            if (!std::isfinite(e) || e < 0) std::abort();
    }
    PointsReading reading = lineByLine;
    reading.lineByLine = false;
    const int blocksFd = open(path.c_str(), O_RDONLY);
    const std::optional<PointsTable> blocks =
        points_detail::ReadPointBlocks(blocksFd, size, reading, std::uint64_t(1) << 40, {5, 16});
    close(blocksFd);
    if (blocks) CHECK(lines && TableDifference(*blocks, *lines).empty());
    const int fd = open(path.c_str(), O_RDONLY);
    const FloorLines floors = ReadFloorLines(fd);
    close(fd);
    if (floors.badLine < 0 || floors.badLine > std::int64_t(size) + 1) std::abort();
    if (floors.badLine == 0 && floors.floors.size() != std::size_t(floors.outcome.count)) std::abort();
    return 0;
}

// The plan frame (YAML), the points CSV and the floors file on any bytes:
// each either gives its value or a problem that names the file;
// nothing crashes, overruns or hangs; a frame it takes has a usable
// resolution, and a floors file keeps its bad line within the file. The
// points are read both ways, by blocks in threads (ranges of a few bytes)
// and line by line: the same rows bit for bit, or the same refusal.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "data/floors_file.h"
#include "data/plan_frame.h"
#include "data/points_csv.h"
#include "data/points_rows.h"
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
    InputResult<PointsTable> read = ReadPointsCsv(path, lineByLine);
    if (!read && read.Problem().file != path) std::abort();
    if (read) {
        lines = std::move(read).Value();
        for (double e : lines->errors)
            if (!std::isfinite(e) || e < 0) std::abort();
    }
    PointsReading reading;
    reading.frame = &grid;
    const int blocksFd = open(path.c_str(), O_RDONLY);
    const std::optional<PointsTable> blocks =
        points_detail::ReadPointBlocks(blocksFd, size, reading, std::uint64_t(1) << 40, {5, 16});
    close(blocksFd);
    if (blocks) {
        if (!lines || blocks->errors.size() != lines->errors.size() || blocks->floors.size() != lines->floors.size() ||
            (!lines->errors.empty() &&
             std::memcmp(blocks->errors.data(), lines->errors.data(), lines->errors.size() * sizeof(double)) != 0))
            std::abort();
        for (std::size_t i = 0; i < lines->cells.size(); ++i) {
            const PointCells &a = blocks->cells[i], &b = lines->cells[i];
            if (a.xTrue != b.xTrue || a.yTrue != b.yTrue || a.xEst != b.xEst || a.yEst != b.yEst || a.line != b.line)
                std::abort();
        }
    }
    const int fd = open(path.c_str(), O_RDONLY);
    const FloorLines floors = ReadFloorLines(fd);
    close(fd);
    if (floors.badLine < 0 || floors.badLine > std::int64_t(size) + 1) std::abort();
    if (floors.badLine == 0 && floors.floors.size() != std::size_t(floors.outcome.count)) std::abort();
    return 0;
}

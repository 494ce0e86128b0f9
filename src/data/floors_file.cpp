/*
 * Reads pairs of integer floors, with buildings when asked, and works out figures from them.
 * ReadFloorsFile opens the path, has ReadFloorLines collect the lines, closes the descriptor and
 * turns a failure into an InputProblem. PairFloors compares the number of lines with the number of
 * rows, and PairingMessage words the result. PenalisedErrors and FloorHitRate index the floors
 * without a bounds check, so TooFew has to be ruled out before they are called.
 */
#include "data/floors_file.h"

#include <algorithm>
#include <cstdint>
#include <sys/stat.h>
#include <unistd.h>

#include "data/number_text.h"

namespace {

constexpr int kFloorsBuffer = 1024;  // as results lines are read
constexpr std::size_t kShownFieldBytes = 40;

bool Parse(const FieldSpan& field, int& value) {
    return ParseInteger(std::string_view(field.begin, std::size_t(field.end - field.begin)), value);
}

bool IsRegular(int fd) {
    struct stat info {};
    return fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

FloorLines ReadFloorLines(int fd, const ReadOptions& options, std::size_t maxLines, bool buildings) {
    FloorLines lines;
    const bool limited = options.limitUseless && !IsRegular(fd);
    LineReader reader(fd, kFloorsBuffer);
    std::int64_t lastUsable = 0;
    std::int64_t line = 1;
    const char* begin = nullptr;
    const char* end = nullptr;
    // The step runs after a continue as well, so skipped lines are counted. A line longer than the
    // buffer comes in several pieces, and the number moves on only after the piece that ends it,
    // so badLine matches the file.
    for (; reader.Next(begin, end); line += reader.EndedLine() ? 1 : 0) {
        FieldSpan fields[4];
        const int found = CutFields(begin, end, fields, buildings ? 4 : 2);
        if (found < 2) {
            if (limited && reader.Consumed() - lastUsable > kUselessLimit) {
                lines.outcome.status = ReadStatus::Stopped;
                break;
            }
            continue;
        }
        lastUsable = reader.Consumed();
        // Comes before the parsing, so a line past the limit is only noted: a field in it that is
        // no integer does not make the file bad.
        if (lines.floors.size() >= maxLines) {
            lines.outcome.moreFollowed = true;
            break;
        }
        FloorPair pair{};
        BuildingPair building{};
        const FieldSpan* bad = nullptr;
        // Checked from left to right, keeping the first bad field. With buildings, "1 x" is
        // refused for its x, and "1 2 3" for its missing buildings.
        if (!Parse(fields[0], pair.trueFloor)) {
            bad = &fields[0];
        } else if (!Parse(fields[1], pair.estimatedFloor)) {
            bad = &fields[1];
        } else if (buildings && found < 4) {
            lines.missingBuildings = true;
            bad = &fields[found - 1];
        } else if (buildings && !Parse(fields[2], building.trueBuilding)) {
            bad = &fields[2];
        } else if (buildings && !Parse(fields[3], building.estimatedBuilding)) {
            bad = &fields[3];
        }
        if (bad) {
            lines.badLine = line;
            lines.badField.assign(bad->begin, std::min(std::size_t(bad->end - bad->begin), kShownFieldBytes));
            break;
        }
        lines.floors.push_back(pair);
        if (buildings) lines.buildings.push_back(building);
        // Without lookForMore the loop ends here, rather than wait on a pipe for a line nobody
        // asked about.
        if (lines.floors.size() >= maxLines && !options.lookForMore) break;
    }
    // The count is an int, while maxLines may be far larger, hence the cap.
    lines.outcome.count = int(std::min<std::size_t>(lines.floors.size(), std::size_t(INT32_MAX)));
    lines.outcome.encoding = reader.Encoding();
    lines.outcome.error = reader.Error();
    return lines;
}

InputResult<FloorLines> ReadFloorsFile(const std::string& path, OpenPolicy policy, const ReadOptions& options,
                                       std::size_t maxLines, bool buildings) {
    const auto cannot = [&](const ReadOutcome& outcome) {
        return InputProblem{"cannot read floors file", path, 0, ReadProblem(outcome)};
    };
    ReadOutcome opening;
    const int fd = OpenForReading(path.c_str(), policy, opening);
    if (fd < 0) return cannot(opening);
    FloorLines lines = ReadFloorLines(fd, options, maxLines, buildings);
    close(fd);
    // Tested first, so a bad line is reported by its number even if a read error was met as well.
    if (lines.badLine > 0) return FloorLineProblem(lines, path);
    if (lines.outcome.status != ReadStatus::Read || lines.outcome.error != 0) return cannot(lines.outcome);
    return lines;
}

InputProblem FloorLineProblem(const FloorLines& lines, const std::string& path) {
    if (lines.missingBuildings)
        return {"floors file", path, lines.badLine, "no third and fourth field (--buildings reads the buildings there)"};
    return {"floors file", path, lines.badLine, "'" + lines.badField + "' is not an integer floor ([+-]digits, 32 bits)"};
}

FloorPairing PairFloors(std::size_t usableLines, bool moreFollowed, std::size_t rows) {
    // 3 lines for 5 rows are TooFew. If the reading was capped at those 5 rows, usableLines cannot
    // exceed 5 and only moreFollowed tells of the rest.
    if (usableLines < rows) return FloorPairing::TooFew;
    return moreFollowed || usableLines > rows ? FloorPairing::MoreIgnored : FloorPairing::Paired;
}

std::string PairingMessage(FloorPairing pairing, const std::string& path, std::size_t usableLines, std::size_t rows) {
    const std::string file = "floors file '" + path + "'";
    const std::string forRows = std::to_string(rows) + (rows == 1 ? " row" : " rows");
    switch (pairing) {
    case FloorPairing::TooFew:
        return file + " has " + std::to_string(usableLines) + (usableLines == 1 ? " usable line" : " usable lines") +
               " for " + forRows;
    case FloorPairing::MoreIgnored:
        return file + " has more usable lines than the " + forRows + "; the rest are ignored";
    case FloorPairing::Paired:
        break;
    }
    return "";
}

std::vector<double> PenalisedErrors(const std::vector<double>& errors, const std::vector<FloorPair>& floors,
                                    double penalty) {
    std::vector<double> penalised;
    penalised.reserve(errors.size());
    for (std::size_t i = 0; i < errors.size(); ++i) {
        // The difference of two 32-bit floors needs 33 bits.
        const std::int64_t apart = std::int64_t(floors[i].trueFloor) - std::int64_t(floors[i].estimatedFloor);
        // Floors 2 and 0 with a penalty of 3 turn an error of 1.5 into 1.5 + 3 * 2 = 7.5.
        penalised.push_back(errors[i] + penalty * double(apart < 0 ? -apart : apart));
    }
    return penalised;
}

double FloorHitRate(const std::vector<FloorPair>& floors, std::size_t rows) {
    std::size_t hits = 0;
    for (std::size_t i = 0; i < rows; ++i) hits += floors[i].trueFloor == floors[i].estimatedFloor ? 1 : 0;
    // 3 hits in 4 rows give 0.75; with no rows this would be 0 / 0, which is NaN.
    return double(hits) / double(rows);
}

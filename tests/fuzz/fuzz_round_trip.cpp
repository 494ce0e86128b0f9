// A plan frame and a points file (the input's bytes before and after its
// first NUL) taken the whole way: converted to a results file in plan
// pixels, that file read back by the results reader, and the points read
// with the frame by quivale-plot for its rows and figures. The results
// file holds the very pixels quivale-plot places the points in; figures
// it prints are numbers (no inf, no nan); a refusal is an exit code other than 0.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/plot/plot_error.h"
#include "app/plot/plot_options.h"
#include "app/plot/plot_run.h"
#include "data/file_reading.h"
#include "fuzz_check.h"

namespace {


// This process's scratch files, removed at its end.
std::string Scratch(const char* ending) {
    static std::vector<std::string> made;
    static const bool cleanup = (std::atexit([] {
                                     for (const std::string& path : made) std::remove(path.c_str());
                                 }),
                                 true);
    (void)cleanup;
    const std::string path = "/tmp/quivale-fuzz-" + std::to_string(getpid()) + ending;
    if (std::find(made.begin(), made.end(), path) == made.end()) made.push_back(path);
    return path;
}

void Put(const std::string& path, const std::string& text) {
    FILE* file = std::fopen(path.c_str(), "wb");
    CHECK(file != nullptr);
    CHECK(text.empty() || std::fwrite(text.data(), 1, text.size(), file) == text.size());
    std::fclose(file);
}

std::string Get(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    CHECK(file != nullptr);
    std::string text;
    char block[4096];
    for (std::size_t n = 0; (n = std::fread(block, 1, sizeof block, file)) > 0;) text.append(block, n);
    std::fclose(file);
    return text;
}

// Runs quivale-plot's command line in this process; false when it refuses.
bool Run(std::vector<std::string> args, PlotReport& report) {
    args.insert(args.begin(), "quivale-plot");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    const PlotOutcome outcome = RunPlotCommand(int(argv.size()), argv.data());
    report = outcome.report;
    return outcome.exitCode == kExitOk;
}

// The pixels of each line of the rows CSV (row,x1,y1,x2,y2,...).
std::vector<std::vector<long>> CsvPixels(const std::string& csv) {
    std::vector<std::vector<long>> rows;
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) {
        std::vector<long> fields;
        std::istringstream cut(line);
        std::string field;
        for (int i = 0; i < 5 && std::getline(cut, field, ','); ++i) fields.push_back(std::strtol(field.c_str(), nullptr, 10));
        CHECK(fields.size() == 5);
        rows.push_back({fields[1], fields[2], fields[3], fields[4]});
    }
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = input.find('\0');
    if (nul == std::string::npos) return 0;
    const std::string frame = Scratch(".yaml"), points = Scratch(".csv"), results = Scratch(".txt"),
                      rowsCsv = Scratch("-rows.csv");
    Put(frame, input.substr(0, nul));
    Put(points, input.substr(nul + 1));

    PlotReport report;
    const bool converted = Run({"convert", "--frame", frame, points, "-o", results}, report);
    const bool plotted = Run({points, "--frame", frame, "--stats", "--stats-all", "--rows-csv", rowsCsv}, report);
    if (plotted) {
        CHECK(report.stats.find("inf") == std::string::npos && report.stats.find("nan") == std::string::npos);
        CHECK(converted);  // what quivale-plot places, convert writes
    }
    if (!converted || !plotted) return 0;

    const int fd = open(results.c_str(), O_RDONLY | O_CLOEXEC);
    CHECK(fd >= 0);
    auto table = std::make_unique<ResultTable>();
    const ReadOutcome read = ReadResultRows(fd, *table);
    close(fd);
    const std::vector<std::vector<long>> placed = CsvPixels(Get(rowsCsv));
    CHECK(read.status == ReadStatus::Read);
    CHECK(std::size_t(read.count) == std::min(placed.size(), std::size_t(ResultTable::kMaxRows)));
    for (std::size_t i = 0; i < std::size_t(read.count); ++i) {
        CHECK(table->x1[i] == placed[i][0] && table->y1[i] == placed[i][1]);
        CHECK(table->x2[i] == placed[i][2] && table->y2[i] == placed[i][3]);
    }
    return 0;
}

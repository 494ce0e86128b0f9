#include "app/viewer_arguments.h"

#include <getopt.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "data/file_reading.h"
#include "data/input_error.h"
#include "data/number_text.h"
#include "image/plan_image.h"

namespace {

enum OptionId { kSamples = 1000, kMap, kFrame, kFloors, kErrorMax, kHelp, kVersion };

const option kOptions[] = {
    {"samples", required_argument, nullptr, kSamples}, {"map", required_argument, nullptr, kMap},
    {"frame", required_argument, nullptr, kFrame},     {"floors", required_argument, nullptr, kFloors},
    {"error-max", required_argument, nullptr, kErrorMax}, {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},       {nullptr, 0, nullptr, 0},
};

struct Paths {
    std::string results, samples, map, frame, floors;
};

std::string Absolute(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

// Empty when the file can be opened as the readers open it; else why not.
std::string OpenProblem(const char* what, const std::string& path) {
    ReadOutcome outcome;
    const int fd = OpenForReading(path.c_str(), OpenPolicy::RegularOnly, outcome);
    if (fd >= 0) {
        close(fd);
        return {};
    }
    const std::string reason = outcome.status == ReadStatus::NotRegular ? "not a regular file" : std::strerror(outcome.error);
    return std::string("cannot read ") + what + " '" + path + "': " + reason;
}

std::string ReadFloors(const std::string& path, ViewerStart& start) {
    ReadOutcome outcome;
    const int fd = OpenForReading(path.c_str(), OpenPolicy::RegularOnly, outcome);
    if (fd < 0) return OpenProblem("floors file", path);
    const FloorLines lines = ReadFloorLines(fd);
    close(fd);
    if (lines.badLine > 0) return FloorLineError(lines, path).what();
    if (lines.outcome.status != ReadStatus::Read || lines.outcome.error != 0)
        return "cannot read floors file '" + path + "': " + std::strerror(lines.outcome.error ? lines.outcome.error : EIO);
    start.floors = lines.floors;
    return {};
}

// Reads what must be read before the window opens; the first problem, or empty.
std::string ReadFiles(const Paths& paths, ViewerStart& start) {
    if (!paths.results.empty()) {
        if (std::string p = OpenProblem("results file", paths.results); !p.empty()) return p;
        start.results = Absolute(paths.results);
    }
    if (!paths.samples.empty()) {
        if (std::string p = OpenProblem("samples file", paths.samples); !p.empty()) return p;
        start.samples = Absolute(paths.samples);
    }
    std::string map = paths.map;
    if (!paths.frame.empty()) {
        try {
            start.frame = ReadPlanFrame(paths.frame);
        } catch (const InputError& e) {
            return e.what();
        }
        if (map.empty()) map = start.frame->image;
    }
    if (!map.empty()) {
        std::string error;
        if (!ReadPlanImage(map, start.map, error)) return "cannot read map '" + map + "': " + error;
        start.mapPath = Absolute(map);
    }
    if (!paths.floors.empty()) return ReadFloors(paths.floors, start);
    return {};
}

}  // namespace

std::string ViewerHelpText() {
    return "Usage: quivale-viewer [RESULTS] [--samples FILE] [--map IMAGE] [--frame FILE]\n"
           "                      [--floors FILE] [--error-max N]\n"
           "The QUIVALE Results Viewer: a results file's rows and the samples over a floor plan.\n"
           "\n"
           "  RESULTS            a results file to show, one row \"x1 y1 x2 y2\" per line\n"
           "  --samples FILE     a samples file to show (\"x,y\" per line)\n"
           "  --map IMAGE        the floor plan, a PNG or BMP of up to 25 million pixels, in\n"
           "                     place of the built-in one\n"
           "  --frame FILE       the plan frame (YAML: resolution in metres per pixel, origin,\n"
           "                     optional image): the scale, and the plan unless --map is given\n"
           "  --floors FILE      the true and estimated floor of each row (\"true est\" per line)\n"
           "  --error-max N      the top of the error colours (F3), in metres with a scale, else\n"
           "                     in pixels; default: the 95th percentile of the rows' errors\n"
           "  --help             show this help and stop\n"
           "  --version          show the version and stop\n"
           "\n"
           "Files are read as the load key l reads them. Press F1 in the window for the keys.\n"
           "Exit codes: 0 when the window is closed; 1 a file cannot be read; 2 bad usage.\n";
}

ViewerArguments ParseViewerArguments(int argc, char** argv) {
    ViewerArguments parsed;
    Paths paths;
    const auto usage = [&](std::string problem) {
        parsed.command = ViewerCommand::BadUsage;
        parsed.problem = std::move(problem) + " (see quivale-viewer --help)";
        return parsed;
    };
    opterr = 0;
    optind = 1;
    int id = 0;
    // The argument being read: no option is a short one, so the first
    // letter of a cluster is already unknown.
    int at = optind;
    while ((id = getopt_long(argc, argv, ":", kOptions, nullptr)) != -1) {
        const char* argument = argv[std::min(at, argc - 1)];
        at = optind;
        switch (id) {
            case kSamples: paths.samples = optarg; break;
            case kMap: paths.map = optarg; break;
            case kFrame: paths.frame = optarg; break;
            case kFloors: paths.floors = optarg; break;
            case kErrorMax: {
                double value = 0;
                if (!ParseNumber(optarg, value) || !(value > 0))
                    return usage(std::string("--error-max needs a number above 0, not '") + optarg + "'");
                parsed.start.errorMax = value;
                break;
            }
            case kHelp: parsed.command = ViewerCommand::Help; return parsed;
            case kVersion: parsed.command = ViewerCommand::Version; return parsed;
            case ':': return usage(std::string("option '") + argument + "' needs a value");
            default: return usage(std::string("unknown option '") + argument + "'");
        }
    }
    if (argc - optind > 1) return usage(std::string("one results file only, not also '") + argv[optind + 1] + "'");
    if (optind < argc) paths.results = argv[optind];
    parsed.problem = ReadFiles(paths, parsed.start);
    if (!parsed.problem.empty()) parsed.command = ViewerCommand::BadFile;
    return parsed;
}

int PrepareViewer(int argc, char** argv, ViewerStart& start) {
    ViewerArguments parsed = ParseViewerArguments(argc, argv);
    switch (parsed.command) {
        case ViewerCommand::Help: std::fputs(ViewerHelpText().c_str(), stdout); return 0;
        case ViewerCommand::Version: std::printf("quivale-viewer %s\n", QUIVALE_VERSION); return 0;
        case ViewerCommand::BadUsage:
            std::fprintf(stderr, "quivale-viewer: %s\n", parsed.problem.c_str());
            return 2;
        case ViewerCommand::BadFile:
            std::fprintf(stderr, "quivale-viewer: %s\n", parsed.problem.c_str());
            return 1;
        case ViewerCommand::Run: break;
    }
    start = std::move(parsed.start);
    return -1;
}

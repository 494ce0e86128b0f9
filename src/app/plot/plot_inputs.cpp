#include "app/plot/plot_inputs.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/plot/plot_error.h"
#include "data/file_reading.h"
#include "platform/plan_image.h"

namespace {

std::string Reason(const ReadOutcome& outcome) {
    if (outcome.status == ReadStatus::Stopped)
        return "64 MiB went by without a usable line; is it the right file?";
    return std::strerror(outcome.error != 0 ? outcome.error : EIO);
}

// Opens and reads one input with `read`, throwing when it cannot be read.
template <class Read>
ReadOutcome ReadInput(const char* what, const std::string& path, Read&& read) {
    ReadOutcome outcome;
    const int fd = OpenForReading(path.c_str(), OpenPolicy::AnyReadable, outcome);
    if (fd < 0) throw FileError(std::string("cannot read ") + what, path, Reason(outcome));
    ReadOptions options;
    options.lookForMore = true;
    options.limitUseless = true;  // a pipe or device may never end
    outcome = read(fd, options);
    close(fd);
    if (outcome.status != ReadStatus::Read || outcome.error != 0)
        throw FileError(std::string("cannot read ") + what, path, Reason(outcome));
    return outcome;
}

void WarnAboutEncoding(const char* what, const std::string& path, const ReadOutcome& outcome,
                       std::vector<std::string>& warnings) {
    if (outcome.encoding == TextEncoding::Utf16)
        warnings.push_back(std::string(what) + " '" + path +
                           "' is UTF-16; only ASCII or UTF-8 text is read, so it gives nothing");
}

}  // namespace

void ReadResults(CViewerState& state, const std::string& path, std::vector<std::string>& warnings) {
    auto rows = std::make_unique<ResultTable>();
    const ReadOutcome outcome = ReadInput("results file", path, [&](int fd, const ReadOptions& options) {
        return ReadResultRows(fd, *rows, options);
    });
    state.SetResultRows(*rows, outcome.count);
    WarnAboutEncoding("results file", path, outcome, warnings);
    if (outcome.moreFollowed)
        warnings.push_back("results file '" + path + "' has more than " +
                           std::to_string(CViewerState::kMaxRows) + " rows; only the first " +
                           std::to_string(CViewerState::kMaxRows) + " are used");
}

void ReadSamples(CViewerState& state, const std::string& path, std::vector<std::string>& warnings) {
    auto samples = std::make_unique<SampleTable>();
    const ReadOutcome outcome = ReadInput("samples file", path, [&](int fd, const ReadOptions& options) {
        return ReadSampleList(fd, *samples, options);
    });
    state.SetSamples(*samples, outcome.count);
    WarnAboutEncoding("samples file", path, outcome, warnings);
    if (outcome.moreFollowed)
        warnings.push_back("samples file '" + path + "' has more than " +
                           std::to_string(CViewerState::kMaxSamples) + " samples; only the first " +
                           std::to_string(CViewerState::kMaxSamples) + " are drawn");
}

void LoadPlotImages(CPlotImages& images, const std::string& mapPath) {
    if (!images.LoadBuiltIn()) throw PlotError(kExitFile, "the built-in map or mark image is missing");
    if (mapPath.empty()) return;
    PixelImage map;
    std::string error;
    if (!ReadPlanImage(mapPath, map, error)) throw FileError("cannot read map", mapPath, error);
    if (!images.UseMap(map)) throw FileError("cannot use map", mapPath, "no memory surface for it");
}

#include "app/plot/plot_inputs.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/plot/image_size.h"
#include "app/plot/plot_error.h"
#include "data/text_lines.h"
#include "platform/dialog_seam.h"

namespace {

// The readers report through message boxes; here their texts are kept.
class MessageLog : public CDialogSeam {
public:
    MessageLog() { AfxSetDialogSeam(this); }
    ~MessageLog() override { AfxSetDialogSeam(nullptr); }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    int MessageBox(const std::string& text, UINT) override {
        m_texts.push_back(text);
        return IDOK;
    }
    bool ChooseFile(bool, DWORD, std::string&) override { return false; }

    bool Contains(const char* part) const {
        for (const std::string& text : m_texts)
            if (text.find(part) != std::string::npos) return true;
        return false;
    }

private:
    std::vector<std::string> m_texts;
};

// The reason a file cannot be read, or empty. The readers themselves only
// say that it failed.
std::string WhyUnreadable(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::strerror(errno);
    struct stat info {};
    const bool folder = fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
    close(fd);
    return folder ? std::strerror(EISDIR) : std::string();
}

void CheckReadable(const char* what, const std::string& path) {
    const std::string reason = WhyUnreadable(path);
    if (!reason.empty()) throw FileError(std::string("cannot read ") + what, path, reason);
}

// Whether the reader stopped at the table's last row with more to come: a
// further useful line, read the way the reader reads (same line buffer, same
// fields). Only a regular file can be read twice.
bool HasMoreRows(const std::string& path, const MessageLog& log) {
    struct stat info {};
    if (!log.Contains(("Read in " + std::to_string(CViewerState::kMaxRows) + " useful").c_str()) ||
        stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) return false;
    char line[1024];
    int useful = 0;
    while (useful <= CViewerState::kMaxRows && ReadTextLine(line, sizeof line, file)) {
        char* fields[4];
        if (SplitFields(line, fields, 4) == 4) ++useful;
    }
    std::fclose(file);
    return useful > CViewerState::kMaxRows;
}

// Larger floor plans are refused before they are decoded: the plot holds a
// few copies of its pixels.
constexpr std::int64_t kMaxMapPixels = 25'000'000;

void CheckMapSize(const std::string& path) {
    std::int64_t width = 0;
    std::int64_t height = 0;
    if (!ReadImageSize(path, width, height)) return;  // the image reader says what is wrong
    if (width * height > kMaxMapPixels)
        throw FileError("cannot read map", path,
                        std::to_string(width) + " x " + std::to_string(height) +
                            " pixels; a map may have at most 25 million");
}

}  // namespace

void ReadResults(CViewerState& state, const std::string& path, std::vector<std::string>& warnings) {
    CheckReadable("results file", path);
    MessageLog log;
    state.m_strText = path.c_str();
    state.ReadResultsFile();
    if (log.Contains("Unable to open"))
        throw FileError("cannot read results file", path, "it could not be opened");
    if (HasMoreRows(path, log))
        warnings.push_back("results file '" + path + "' has more than " +
                           std::to_string(CViewerState::kMaxRows) + " rows; only the first " +
                           std::to_string(CViewerState::kMaxRows) + " are used");
}

void ReadSamples(CViewerState& state, const std::string& path, std::vector<std::string>& warnings) {
    CheckReadable("samples file", path);
    MessageLog log;
    state.ReadSamplesFile(path.c_str());
    if (log.Contains("Unable to read"))
        throw FileError("cannot read samples file", path, "it could not be opened");
    if (log.Contains("exceeds"))
        warnings.push_back("samples file '" + path + "' has more than " +
                           std::to_string(CViewerState::kMaxSamples) + " samples; only the first " +
                           std::to_string(CViewerState::kMaxSamples) + " are drawn");
}

void LoadPlotImages(CPlotImages& images, const std::string& mapPath) {
    if (!images.LoadBuiltIn()) throw PlotError(kExitFile, "the built-in map or mark image is missing");
    if (mapPath.empty()) return;
    CheckReadable("map", mapPath);
    CheckMapSize(mapPath);
    PixelImage map;
    std::string error;
    if (!LoadImageFile(mapPath, map, &error)) throw FileError("cannot read map", mapPath, error);
    if (!images.UseMap(map)) throw FileError("cannot use map", mapPath, "no memory surface for it");
}

// The plan frame written: the text ReadPlanFrame reads back.
#include <filesystem>

#include "data/number_text.h"
#include "data/plan_frame.h"
#include "data/safe_write.h"

namespace {

// A YAML scalar in double quotes: any path reads back as it was.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// `path` as seen from `folder`, both absolute; the path itself when there is no way.
std::string RelativeTo(const std::string& path, const std::string& folder) {
    namespace fs = std::filesystem;
    const fs::path relative = fs::path(path).lexically_normal().lexically_relative(fs::path(folder));
    return relative.empty() ? path : relative.string();
}

}  // namespace

std::string PlanFrameText(const PlanFrame& frame, const std::string& path) {
    namespace fs = std::filesystem;
    std::string text = "# The plan's pixels in metres, set with quivale-viewer.\n";
    text += "resolution: " + ExactNumber(frame.resolution) + "\n";
    text += "origin: [" + ExactNumber(frame.originX) + ", " + ExactNumber(frame.originY) + ", 0]\n";
    if (!frame.image.empty()) {
        std::error_code error;
        const fs::path folder = fs::absolute(fs::path(path), error).parent_path();
        text += "image: " + Quoted(RelativeTo(frame.image, folder.string())) + "\n";
    }
    if (frame.floor) text += "floor: " + std::to_string(*frame.floor) + "\n";
    return text;
}

bool WritePlanFrame(const PlanFrame& frame, const std::string& path) {
    const std::string text = PlanFrameText(frame, path);
    SafeFileWriter writer(path);
    return writer.Open() && writer.Write(text.c_str()) && writer.Commit();
}

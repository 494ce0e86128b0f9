// The plan frame written: the text ReadPlanFrame reads back.
#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "data/number_text.h"
#include "data/plan_frame.h"
#include "data/safe_write.h"

namespace {

// A YAML scalar in double quotes that reads back as the same bytes: quotes
// and backslashes escaped, and every character that is not printable in
// YAML (C0 and C1 controls, DEL, the line and paragraph separators) by its
// escape; everything else as it is.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    char escape[8];
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        const unsigned char third = i + 2 < text.size() ? static_cast<unsigned char>(text[i + 2]) : 0;
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += char(c);
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            quoted += escape;
        } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {  // U+0080 to U+009F
            std::snprintf(escape, sizeof escape, "\\u%04X", next);
            quoted += escape;
            ++i;
        } else if (c == 0xE2 && next == 0x80 && (third == 0xA8 || third == 0xA9)) {  // U+2028, U+2029
            quoted += third == 0xA8 ? "\\u2028" : "\\u2029";
            i += 2;
        } else {
            quoted += char(c);
        }
    }
    return quoted + "\"";
}

std::optional<std::string> RealPath(const std::string& path) {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr) return std::nullopt;
    return std::string(resolved);
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// The image as the frame at `framePath` names it: relative to the frame's
// real folder (a link to the folder is followed as the kernel follows it when
// the frame is read), when that name leads from the frame's folder to the
// image itself; else the image's absolute path.
std::string ImageName(const std::string& image, const std::string& framePath) {
    namespace fs = std::filesystem;
    std::error_code error;
    const std::string absolute = fs::absolute(fs::path(image), error).lexically_normal().string();
    const std::string folder = fs::path(framePath).parent_path().string();
    const std::optional<std::string> realFolder = RealPath(folder.empty() ? "." : folder);
    const std::optional<std::string> realImage = RealPath(image);
    if (!realFolder || !realImage) return absolute;
    const std::string relative = fs::path(*realImage).lexically_relative(*realFolder).string();
    if (relative.empty()) return *realImage;
    const std::string readBack = (fs::path(framePath).parent_path() / relative).string();
    return SameFile(readBack, image) ? relative : *realImage;
}

}  // namespace

std::string PlanFrameText(const PlanFrame& frame, const std::string& path) {
    std::string text = "# The plan's pixels in metres, set with quivale-viewer.\n";
    text += "resolution: " + ExactNumber(frame.resolution) + "\n";
    text += "origin: [" + ExactNumber(frame.originX) + ", " + ExactNumber(frame.originY) + ", 0]\n";
    if (!frame.image.empty()) text += "image: " + Quoted(ImageName(frame.image, path)) + "\n";
    if (frame.floor) text += "floor: " + std::to_string(*frame.floor) + "\n";
    return text;
}

bool WritePlanFrame(const PlanFrame& frame, const std::string& path) {
    const std::string text = PlanFrameText(frame, path);
    SafeFileWriter writer(path);
    return writer.Open() && writer.Write(text.c_str()) && writer.Commit();
}

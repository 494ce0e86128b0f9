/*
 * Turns a frame's YAML text into a PlanFrame, or into an InputProblem that carries the path, the
 * line and the reason. ReadPlanFrame fetches the text under a size limit and hands it to
 * ParsePlanFrame, which loads the YAML and lets a FrameParser check the keys. The first check that
 * fails ends the parse, so a file with several mistakes reports one at a time.
 */
#include "data/plan_frame.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "data/input_result.h"
#include "data/number_text.h"

namespace {

constexpr const char* kWhat = "plan frame";
constexpr std::size_t kFrameLimit = std::size_t(1) << 20;  // a frame is a few lines

std::int64_t LineOf(const YAML::Node& node) { return std::int64_t(node.Mark().line) + 1; }

// Each step returns false once it has set m_problem, and Parse then returns that problem in place
// of the half-filled frame. The root and the path are held by reference, so both must outlive the
// parser.
class FrameParser {
public:
    FrameParser(const YAML::Node& root, const std::string& path) : m_root(root), m_path(path) {}

    InputResult<PlanFrame> Parse() {
        PlanFrame frame;
        if (!Read(frame)) return std::move(m_problem);
        return frame;
    }

private:
    bool Read(PlanFrame& frame) {
        if (!m_root.IsMap()) return Fail(m_root, m_root.IsNull() ? "empty; it needs resolution and origin" : "not a map of keys");
        // Required goes first, so that a missing key is reported as "no resolution" and never
        // reaches Number.
        if (!Required("resolution") || !Number(m_root["resolution"], "resolution", frame.resolution)) return false;
        frame.resolutionText = m_root["resolution"].Scalar();
        if (const auto problem = ResolutionProblem(frame.resolution, frame.resolutionText))
            return Fail(m_root["resolution"], *problem);
        if (!ReadOrigin(frame)) return false;
        if (const YAML::Node image = m_root["image"]) {
            if (!image.IsScalar() || image.Scalar().empty()) return Fail(image, "image must name a file");
            // For "maps/a.yaml" the image "b.bmp" becomes "maps/b.bmp"; an absolute image path
            // replaces the folder.
            frame.image = (std::filesystem::path(m_path).parent_path() / image.Scalar()).string();
        }
        // A key with nothing behind it is a null node, which still counts as present: it is
        // refused below, not taken as a frame without a floor.
        if (const YAML::Node floor = m_root["floor"]) {
            int value = 0;
            if (!floor.IsScalar() || !ParseInteger(floor.Scalar(), value)) return Fail(floor, "floor is not an integer");
            frame.floor = value;
        }
        return true;
    }

    // Records the problem; false, for the caller to stop.
    bool Fail(const YAML::Node& node, const std::string& reason) {
        m_problem = InputProblem{kWhat, m_path, node.IsDefined() ? LineOf(node) : 0, reason};
        return false;
    }

    bool Required(const char* key) {
        const YAML::Node node = m_root[key];
        if (node && !node.IsNull()) return true;
        m_problem = InputProblem{kWhat, m_path, 0, std::string("no ") + key};
        return false;
    }

    bool Number(const YAML::Node& node, const std::string& name, double& value) {
        if (!node.IsScalar() || !ParseNumber(node.Scalar(), value)) return Fail(node, name + " is not a number");
        return true;
    }

    bool ReadOrigin(PlanFrame& frame) {
        if (!Required("origin")) return false;
        const YAML::Node origin = m_root["origin"];
        if (!origin.IsSequence() || origin.size() < 2 || origin.size() > 3)
            return Fail(origin, "origin must be [x, y] or [x, y, yaw] in metres");
        if (!Number(origin[0], "origin x", frame.originX) || !Number(origin[1], "origin y", frame.originY))
            return false;
        frame.originXText = origin[0].Scalar();
        frame.originYText = origin[1].Scalar();
        double yaw = 0;
        if (origin.size() == 3 && !Number(origin[2], "origin yaw", yaw)) return false;
        // Compared as a number, so a yaw written 0.0 passes as 0 does.
        if (yaw != 0) return Fail(origin[2], "origin yaw " + origin[2].Scalar() + " turns the plan; only 0 is supported");
        return true;
    }

    const YAML::Node& m_root;
    const std::string& m_path;
    InputProblem m_problem;
};

}  // namespace

// The negated comparison also refuses NaN, which a test for <= 0 would let through. A resolution
// of 1e-310 is above 0, but its inverse overflows to infinity, so the second test refuses it.
std::optional<std::string> ResolutionProblem(double resolution, const std::string& written) {
    if (!(resolution > 0)) return std::string("resolution must be more than 0 metres per pixel");
    // The scale is 1 / resolution pixels to the metre: it must be a number too.
    if (!std::isfinite(1 / resolution))
        return "resolution " + written + " is too small: 1 / resolution pixels to the metre is not finite";
    return std::nullopt;
}

InputResult<PlanFrame> ParsePlanFrame(const std::string& text, const std::string& path) {
    YAML::Node root;
    try {
        root = YAML::Load(text);
    } catch (const YAML::Exception& e) {  // yaml-cpp's way of refusing a text
        return InputProblem{kWhat, path, e.mark.is_null() ? 0 : std::int64_t(e.mark.line) + 1, "not YAML: " + e.msg};
    }
    return FrameParser(root, path).Parse();
}

InputResult<PlanFrame> ReadPlanFrame(const std::string& path, OpenPolicy policy) {
    InputResult<std::string> text = ReadSmallFile(kWhat, path, kFrameLimit, policy);
    if (!text) return text.Problem();
    return ParsePlanFrame(text.Value(), path);
}

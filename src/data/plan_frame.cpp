#include "data/plan_frame.h"

#include <filesystem>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "data/input_error.h"
#include "data/number_text.h"

namespace {

constexpr const char* kWhat = "plan frame";
constexpr std::size_t kFrameLimit = std::size_t(1) << 20;  // a frame is a few lines

std::int64_t LineOf(const YAML::Node& node) { return std::int64_t(node.Mark().line) + 1; }

class FrameParser {
public:
    FrameParser(const YAML::Node& root, const std::string& path) : m_root(root), m_path(path) {}

    PlanFrame Parse() const {
        if (!m_root.IsMap()) Fail(m_root, m_root.IsNull() ? "empty; it needs resolution and origin" : "not a map of keys");
        PlanFrame frame;
        frame.resolution = Number(Required("resolution"), "resolution");
        frame.resolutionText = m_root["resolution"].Scalar();
        if (!(frame.resolution > 0)) Fail(m_root["resolution"], "resolution must be more than 0 metres per pixel");
        // The scale is 1 / resolution pixels to the metre: it must be a number too.
        if (!std::isfinite(1 / frame.resolution))
            Fail(m_root["resolution"], "resolution " + m_root["resolution"].Scalar() +
                                           " is too small: 1 / resolution pixels to the metre is not finite");
        ReadOrigin(frame);
        if (const YAML::Node image = m_root["image"]) frame.image = ImagePath(image);
        if (const YAML::Node floor = m_root["floor"]) frame.floor = Integer(floor, "floor");
        return frame;
    }

private:
    [[noreturn]] void Fail(const YAML::Node& node, const std::string& reason) const {
        throw InputError(kWhat, m_path, node.IsDefined() ? LineOf(node) : 0, reason);
    }

    YAML::Node Required(const char* key) const {
        const YAML::Node node = m_root[key];
        if (!node || node.IsNull()) throw InputError(kWhat, m_path, 0, std::string("no ") + key);
        return node;
    }

    double Number(const YAML::Node& node, const std::string& name) const {
        double value = 0;
        if (!node.IsScalar() || !ParseNumber(node.Scalar(), value)) Fail(node, name + " is not a number");
        return value;
    }

    int Integer(const YAML::Node& node, const std::string& name) const {
        int value = 0;
        if (!node.IsScalar() || !ParseInteger(node.Scalar(), value)) Fail(node, name + " is not an integer");
        return value;
    }

    void ReadOrigin(PlanFrame& frame) const {
        const YAML::Node origin = Required("origin");
        if (!origin.IsSequence() || origin.size() < 2 || origin.size() > 3)
            Fail(origin, "origin must be [x, y] or [x, y, yaw] in metres");
        frame.originX = Number(origin[0], "origin x");
        frame.originY = Number(origin[1], "origin y");
        frame.originXText = origin[0].Scalar();
        frame.originYText = origin[1].Scalar();
        if (origin.size() == 3 && Number(origin[2], "origin yaw") != 0)
            Fail(origin[2], "origin yaw " + origin[2].Scalar() + " turns the plan; only 0 is supported");
    }

    std::string ImagePath(const YAML::Node& image) const {
        if (!image.IsScalar() || image.Scalar().empty()) Fail(image, "image must name a file");
        return (std::filesystem::path(m_path).parent_path() / image.Scalar()).string();
    }

    const YAML::Node& m_root;
    const std::string& m_path;
};

}  // namespace

PlanFrame ParsePlanFrame(const std::string& text, const std::string& path) {
    YAML::Node root;
    try {
        root = YAML::Load(text);
    } catch (const YAML::Exception& e) {
        throw InputError(kWhat, path, e.mark.is_null() ? 0 : std::int64_t(e.mark.line) + 1, "not YAML: " + e.msg);
    }
    return FrameParser(root, path).Parse();
}

PlanFrame ReadPlanFrame(const std::string& path, OpenPolicy policy) {
    return ParsePlanFrame(ReadSmallFile(kWhat, path, kFrameLimit, policy), path);
}

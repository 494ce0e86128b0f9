#include "data/walls.h"

bool IsDark(std::uint32_t rgb) {
    const std::uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    // 0.2126 R + 0.7152 G + 0.0722 B < 128, times 10 000.
    return 2126 * r + 7152 * g + 722 * b < 128u * 10000u;
}

namespace {

double Share(const std::vector<bool>& flags, std::size_t from) {
    std::size_t set = 0;
    for (std::size_t i = from; i < flags.size(); ++i) set += flags[i] ? 1 : 0;
    return double(set) / double(flags.size() - from);
}

}  // namespace

std::optional<double> InWallRate(const WallHits& hits) {
    if (hits.inWall.empty()) return std::nullopt;
    return Share(hits.inWall, 0);
}

std::optional<double> CrossesWallRate(const WallHits& hits) {
    if (hits.crossesWall.size() < 2) return std::nullopt;
    return Share(hits.crossesWall, 1);
}

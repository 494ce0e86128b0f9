/*
 * Tells dark colours from light ones, and turns per-row wall flags into rates.
 */
#include "data/walls.h"

// The weights add up to 10 000, so grey 127 gives 1 270 000 and is dark, while grey 128 meets the
// limit and is not.
bool IsDark(std::uint32_t rgb) {
    const std::uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    // 0.2126 R + 0.7152 G + 0.0722 B < 128, times 10 000.
    return 2126 * r + 7152 * g + 722 * b < 128u * 10000u;
}

// Each index must be below the hits' length, as nothing checks it; a repeated row is counted
// again.
WallHits WallHitsOf(const WallHits& hits, const std::vector<std::size_t>& rows) {
    WallHits some;
    for (std::size_t row : rows) {
        some.inWall.push_back(hits.inWall[row]);
        some.hasStep.push_back(hits.hasStep[row]);
        some.crossesWall.push_back(hits.crossesWall[row]);
    }
    return some;
}

std::optional<double> ShareSet(const std::vector<bool>& flags) {
    if (flags.empty()) return std::nullopt;
    std::size_t set = 0;
    for (bool flag : flags) set += flag ? 1 : 0;
    return double(set) / double(flags.size());
}

std::optional<double> InWallRate(const WallHits& hits) { return ShareSet(hits.inWall); }

std::optional<double> CrossesWallRate(const WallHits& hits) {
    std::size_t steps = 0, crossing = 0;
    for (std::size_t i = 0; i < hits.hasStep.size(); ++i) {
        // Rows without a step stay out of both counts: three steps with one crossing give 1/3,
        // however many rows there are.
        steps += hits.hasStep[i] ? 1 : 0;
        crossing += hits.hasStep[i] && hits.crossesWall[i] ? 1 : 0;
    }
    if (steps == 0) return std::nullopt;
    return double(crossing) / double(steps);
}

/*
 * Builds a wall mask from an image and measures how often estimates and the steps between them
 * meet it. The constructor stores one flag per pixel; HitWalls then asks IsWall for each row and
 * Crosses for each pair of neighbours. The two rates are shares of the flags it returns.
 */
#include "data/walls_mask.h"

#include "platform/raster/line_cover.h"

// Full red gives 542 130 and is dark; full green gives 1 823 760 and is not.
bool IsDark(raster::Pixel pixel) {
    const std::uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    // 0.2126 R + 0.7152 G + 0.0722 B < 128, times 10 000.
    return 2126 * r + 7152 * g + 722 * b < 128u * 10000u;
}

WallMask::WallMask(const PixelImage& image)
    : m_width(image.width), m_height(image.height), m_dark(image.pixels.size()) {
    for (std::size_t i = 0; i < image.pixels.size(); ++i) m_dark[i] = IsDark(image.pixels[i]) ? 1 : 0;
}

bool WallMask::Crosses(raster::Point from, raster::Point to) const {
    class OnWall : public raster::PixelTest {
    public:
        explicit OnWall(const WallMask& walls) : m_walls(walls) {}
        // IsWall checks the bounds itself, so a pixel off the plan counts as no wall.
        bool operator()(int x, int y) const override { return m_walls.IsWall(x, y); }

    private:
        const WallMask& m_walls;
    };
    return raster::LineCovers(from, to, m_width, m_height, OnWall(*this));
}

WallHits HitWalls(const WallMask& walls, const std::vector<ResultRow>& rows) {
    WallHits hits;
    hits.inWall.reserve(rows.size());
    hits.crossesWall.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        hits.inWall.push_back(walls.IsWall(rows[i].x2, rows[i].y2));
        // The first row has no predecessor: the test of i keeps rows[i - 1] in range and stores
        // false.
        hits.crossesWall.push_back(i > 0 && walls.Crosses({rows[i - 1].x2, rows[i - 1].y2}, {rows[i].x2, rows[i].y2}));
    }
    return hits;
}

namespace {

// Needs more than `from` flags, or the division is by zero; both callers check this first.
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
    // Skips the first row's placeholder: flags 0, 1, 0, 0 give 1/3, not 1/4.
    return Share(hits.crossesWall, 1);
}

// Where no one can stand: a mask of the plan's size whose dark pixels are
// walls. A pixel is dark when its luminance, 0.2126 R + 0.7152 G + 0.0722 B
// (ITU-R BT.709) of 255, is below 128: computed exactly, in integers.
// Off the plan there are no walls.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/error_stats.h"
#include "platform/raster/pixel_image.h"

// Whether a colour 0xRRGGBB (the top byte ignored) is dark.
bool IsDark(raster::Pixel pixel);

class WallMask {
public:
    WallMask() = default;
    // The dark pixels of `image`.
    explicit WallMask(const PixelImage& image);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsWall(std::int64_t x, std::int64_t y) const {
        return x >= 0 && y >= 0 && x < m_width && y < m_height &&
               m_dark[std::size_t(y) * std::size_t(m_width) + std::size_t(x)] != 0;
    }
    // Whether the pixels the viewer's one-pixel line covers from `from` to
    // `to`, both ends included, hold a wall.
    bool Crosses(raster::Point from, raster::Point to) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_dark;
};

// What the walls say of a run of rows: for each row whether its estimate
// lies on a wall, and whether the step to it from the previous row's
// estimate crosses one (never for the first row).
struct WallHits {
    std::vector<bool> inWall;
    std::vector<bool> crossesWall;
};
WallHits HitWalls(const WallMask& walls, const std::vector<ResultRow>& rows);

// in_wall: the share of all rows whose estimate lies on a wall (an estimate
// off the plan is on none, and counts); nothing without rows.
std::optional<double> InWallRate(const WallHits& hits);
// crosses_wall: the share of the n - 1 steps from one estimate to the next
// that cross a wall; nothing for fewer than two rows.
std::optional<double> CrossesWallRate(const WallHits& hits);

// Where no one can stand: a mask of the plan's size whose dark pixels are
// walls. A pixel is dark when its luminance, 0.2126 R + 0.7152 G + 0.0722 B
// (ITU-R BT.709) of 255, is below 128: computed exactly, in integers.
// Off the plan there are no walls. (Which pixels a step from one estimate
// to the next covers is the rasterizer's line rule: render/wall_hits.h.)
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// Whether a colour 0xRRGGBB (the top byte ignored) is dark.
bool IsDark(std::uint32_t rgb);

class WallMask {
public:
    WallMask() = default;
    // `dark`: width * height flags, row by row.
    WallMask(int width, int height, std::vector<std::uint8_t> dark)
        : m_width(width), m_height(height), m_dark(std::move(dark)) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsWall(std::int64_t x, std::int64_t y) const {
        return x >= 0 && y >= 0 && x < m_width && y < m_height &&
               m_dark[std::size_t(y) * std::size_t(m_width) + std::size_t(x)] != 0;
    }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_dark;
};

// What the walls say of a run of rows: for each row whether its estimate
// lies on a wall, whether a step leads to it from the previous row's
// estimate (for every row but a file's first), and whether that step
// crosses a wall.
struct WallHits {
    std::vector<bool> inWall;
    std::vector<bool> hasStep;
    std::vector<bool> crossesWall;  // false where there is no step
};

// The hits of some of the rows (a zone's, a cell's), in their order.
WallHits WallHitsOf(const WallHits& hits, const std::vector<std::size_t>& rows);

// The share of the flags that are set; nothing for none.
std::optional<double> ShareSet(const std::vector<bool>& flags);

// in_wall: the share of all rows whose estimate lies on a wall (an estimate
// off the plan is on none, and counts); nothing without rows.
std::optional<double> InWallRate(const WallHits& hits);
// crosses_wall: the share of the steps from one estimate to the next (the
// n - 1 of a file) that cross a wall; nothing without a step.
std::optional<double> CrossesWallRate(const WallHits& hits);

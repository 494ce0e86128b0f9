/*
 * Turns an image into a mask of its dark pixels and tests a run of rows against it. HitWalls
 * checks each row's second point on its own, then the line from the previous row's second point
 * through CrossesWall.
 */
#include "render/wall_hits.h"

#include "platform/raster/line_cover.h"

WallMask WallMaskOf(const PixelImage& image) {
    std::vector<std::uint8_t> dark(image.pixels.size());
    // Mask entries keep the order of the image's pixels, one for one.
    for (std::size_t i = 0; i < image.pixels.size(); ++i) dark[i] = IsDark(image.pixels[i]) ? 1 : 0;
    return WallMask(image.width, image.height, std::move(dark));
}

bool CrossesWall(const WallMask& walls, raster::Point from, raster::Point to) {
    class OnWall : public raster::PixelTest {
    public:
        explicit OnWall(const WallMask& mask) : m_walls(mask) {}
        bool operator()(int x, int y) const override { return m_walls.IsWall(x, y); }

    private:
        const WallMask& m_walls;
    };
    return raster::LineCovers(from, to, walls.Width(), walls.Height(), OnWall(walls));
}

WallHits HitWalls(const WallMask& walls, const std::vector<ResultRow>& rows) {
    WallHits hits;
    hits.inWall.reserve(rows.size());
    hits.crossesWall.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        hits.inWall.push_back(walls.IsWall(rows[i].x2, rows[i].y2));
        hits.hasStep.push_back(i > 0);
        // The first row has no step before it; it still gets a false entry, so that index i means
        // the same row in all three lists.
        hits.crossesWall.push_back(i > 0 &&
                                   CrossesWall(walls, {rows[i - 1].x2, rows[i - 1].y2}, {rows[i].x2, rows[i].y2}));
    }
    return hits;
}

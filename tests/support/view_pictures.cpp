/*
 * Builds the picture a view should show, pixel by pixel from the full plan, and a test plan to
 * feed it. Shown maps each client coordinate, scroll included, to a plan coordinate.
 */
#include "support/view_pictures.h"

#include <cstdint>

namespace {

// Reduced 3 times, 4 gives 4 * 3 + 1 = 13; zoomed in 3 times, 7 gives 2. Negative input returns -1
// because division rounds toward zero and -1 / 3 would wrongly show pixel 0.
std::int64_t Shown(std::int64_t c, int in, int out) { return out > 1 ? c * out + out / 2 : (c >= 0 ? c / in : -1); }

}  // namespace

PixelImage ExpectedView(const PixelImage& full, int zoomIn, int zoomOut, int scrollX, int scrollY, int clientWidth,
                        int clientHeight) {
    PixelImage view;
    view.width = clientWidth;
    view.height = clientHeight;
    view.pixels.assign(std::size_t(clientWidth) * std::size_t(clientHeight), raster::MakePixel(255, 255, 255));
    for (int y = 0; y < clientHeight; ++y) {
        const std::int64_t py = Shown(std::int64_t(y) + scrollY, zoomIn, zoomOut);
        if (py < 0 || py >= full.height) continue;
        for (int x = 0; x < clientWidth; ++x) {
            const std::int64_t px = Shown(std::int64_t(x) + scrollX, zoomIn, zoomOut);
            if (px < 0 || px >= full.width) continue;
            view.pixels[std::size_t(y) * std::size_t(clientWidth) + std::size_t(x)] = full.At(int(px), int(py));
        }
    }
    return view;
}

// The channels reach at most 246, 238 and 252, so no plan pixel equals the white that ExpectedView
// puts outside the plan.
PixelImage PatternPlan(int width, int height) {
    PixelImage plan;
    plan.width = width;
    plan.height = height;
    plan.pixels.resize(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            plan.pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                x % 50 == 0 || y % 50 == 0 ? raster::MakePixel(0, 0, 0)
                                           : raster::MakePixel(150 + x % 97, 150 + y % 89, 200 + (x + y) % 53);
    return plan;
}

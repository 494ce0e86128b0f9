// The built-in plan loaded by LoadBitmapA stays in its palette indices until
// its pixels are needed: copies from its surface give the decoded pixels
// without that, and drawing on it, reading its bits or a scaled copy from it
// all see the same pixels as a plan decoded whole.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/device_context.h"
#include "platform/gdi.h"
#include "platform/raster/bmp_decode.h"
#include "platform/resources.h"

namespace {

struct Plan {
    int width = 0, height = 0;
    std::vector<raster::Pixel> pixels;
};

Plan Decoded() {
    const EmbeddedResource* r = FindEmbeddedResource("map");
    Plan plan;
    if (r == nullptr || !DecodeBmp(r->data, r->size, plan.width, plan.height, plan.pixels)) ADD_FAILURE();
    return plan;
}

using Paint = std::function<void(CDC& client, CDC& map)>;

// The client after `paint` with `plan` on the map's surface.
std::vector<raster::Pixel> After(const Paint& paint, HBITMAP plan) {
    CBitmap map;
    map.Attach(plan);
    CDC mapDc;
    mapDc.CreateCompatibleDC(nullptr);
    mapDc.SelectObject(&map);
    CBitmap client;
    auto* bits = new GdiBitmap;
    bits->width = plan->width, bits->height = plan->height;
    bits->pixels.assign(std::size_t(plan->width) * std::size_t(plan->height), raster::MakePixel(1, 2, 3));
    client.Attach(bits);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&client);
    paint(dc, mapDc);
    return bits->pixels;
}

HBITMAP Loaded() { return LoadBitmapA(AfxFindResourceHandle("map", RT_BITMAP), "map"); }

// The same plan decoded whole into 32-bit pixels.
HBITMAP DecodedWhole(const Plan& plan) {
    auto* bits = new GdiBitmap;
    bits->width = plan.width, bits->height = plan.height, bits->pixels = plan.pixels;
    return bits;
}

TEST(IndexedBitmap, CopiesDrawingAndReadsAllSeeThePlan) {
    const Plan plan = Decoded();
    const int w = plan.width, h = plan.height;
    const struct {
        const char* name;
        Paint paint;
    } cases[] = {
        {"whole copy", [&](CDC& dc, CDC& map) { dc.BitBlt(0, 0, w, h, &map, 0, 0, SRCCOPY); }},
        {"odd part", [&](CDC& dc, CDC& map) { dc.BitBlt(13, 7, 101, 55, &map, 301, 17, SRCCOPY); }},
        {"off the plan", [&](CDC& dc, CDC& map) { dc.BitBlt(-9, -3, 40, 40, &map, w - 11, h - 5, SRCCOPY); }},
        {"drawn on, then copied",
         [&](CDC& dc, CDC& map) {
             map.FillSolidRect(10, 10, 30, 20, RGB(9, 8, 7));
             map.MoveTo(0, 0);
             map.LineTo(200, 90);
             dc.BitBlt(0, 0, w, h, &map, 0, 0, SRCCOPY);
         }},
        {"scaled", [&](CDC& dc, CDC& map) { dc.StretchBlt(0, 0, w, h, &map, 5, 9, w / 3, h / 3, SRCCOPY); }},
        {"scaled, then copied",
         [&](CDC& dc, CDC& map) {
             dc.StretchBlt(0, 0, 50, 50, &map, 0, 0, 25, 25, SRCCOPY);
             dc.BitBlt(60, 60, 200, 200, &map, 100, 100, SRCCOPY);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(After(c.paint, Loaded()) == After(c.paint, DecodedWhole(plan)));
    }
}

TEST(IndexedBitmap, ItsBitsAreThePlan) {
    CBitmap map;
    map.Attach(Loaded());
    GdiBitmap* bits = map.GetBitmap();
    ASSERT_NE(bits, nullptr);
    const Plan plan = Decoded();
    ASSERT_EQ(bits->width, plan.width);
    ASSERT_EQ(bits->height, plan.height);
    EXPECT_TRUE(std::vector<raster::Pixel>(bits->Bits(), bits->Bits() + plan.pixels.size()) == plan.pixels);
}

}  // namespace

// The error map's drawing: the PNG is the plan's pixels with the overlays,
// the plan itself untouched where nothing lies over it and the legend's bar
// in exactly its colours; the SVG and the PDF hold the plan once, as an
// image of the plan's size, read back by tinyxml2 and poppler's pdfimages.
// Plans of any size a plan may have: smaller and larger than charts, larger
// than cairo's images (drawn in tiles that join as one picture), and rows
// far beyond cairo's coordinates drawn where they lead.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_reading.h"
#include "chart/error_map_drawing.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

constexpr int kW = 300, kH = 200;

// A plan of two colours: a cell-like block of a given colour on white.
ErrorMapPicture Picture() {
    ErrorMapPicture p;
    p.plan = {kW, kH, std::vector<raster::Pixel>(kW * kH, 0xFFFFFFFFu)};
    for (int y = 100; y < 140; ++y)
        for (int x = 20; x < 60; ++x) p.plan.pixels[std::size_t(y * kW + x)] = 0xFF21918Cu;
    p.dots = {{40, 120}, {150, 150}};
    p.arrows = {{{150, 150}, {200, 170}, 0xFDE725}};
    p.zones = {{"Lobby", {{{100, 100}, {250, 100}, {250, 190}, {100, 190}}}}};
    p.wallMarks = {{30, 30}};
    p.legend = true;
    for (int i = 0; i < 128; ++i) p.legendContent.bar.push_back(std::uint32_t(i * 0x010203));
    p.legendContent = {p.legendContent.bar, "0", "1.47 m", "median"};
    return p;
}

std::string Text(const std::vector<unsigned char>& bytes) { return std::string(bytes.begin(), bytes.end()); }

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size& other) const { return width == other.width && height == other.height; }
};

void PrintTo(const Size& size, std::ostream* out) { *out << size.width << " x " << size.height; }

// The sizes of the <image> elements of an SVG.
std::vector<Size> SvgImages(const std::string& svg) {
    tinyxml2::XMLDocument document;
    if (document.Parse(svg.data(), svg.size()) != tinyxml2::XML_SUCCESS) return {};
    std::vector<Size> images;
    const std::function<void(const tinyxml2::XMLElement*)> collect = [&](const tinyxml2::XMLElement* e) {
        if (std::strcmp(e->Name(), "image") == 0) images.push_back({e->IntAttribute("width"), e->IntAttribute("height")});
        for (const auto* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) collect(c);
    };
    collect(document.RootElement());
    return images;
}

// The sizes of a PDF's images by poppler's pdfimages, its page's by pdfinfo.
std::vector<Size> PdfImages(const std::vector<unsigned char>& pdf, Size* page = nullptr) {
    TempDir dir;
    WriteFile("map.pdf", Text(pdf));
    const ProgramRun run = RunProgram({"/usr/bin/pdfimages", "-list", "map.pdf"});
    EXPECT_TRUE(run.started && run.exitCode == 0) << "pdfimages (poppler-utils) is needed: " << run.err;
    // A header of two lines, then one line per image: page num type width height ...
    std::istringstream lines(run.out);
    std::string line;
    std::vector<Size> images;
    for (int i = 0; std::getline(lines, line); ++i) {
        std::istringstream fields(line);
        std::string pageNumber, number, type;
        Size size;
        if (i < 2 || !(fields >> pageNumber >> number >> type >> size.width >> size.height)) continue;
        EXPECT_EQ(type, "image") << line;
        images.push_back(size);
    }
    if (page != nullptr) {
        const ProgramRun info = RunProgram({"/usr/bin/pdfinfo", "map.pdf"});
        const std::size_t at = info.out.find("Page size:");
        double w = 0, h = 0;
        if (at != std::string::npos) std::sscanf(info.out.c_str() + at, "Page size: %lf x %lf", &w, &h);
        *page = {int(std::lround(w)), int(std::lround(h))};
    }
    return images;
}

TEST(ErrorMapDrawing, ThePngIsThePlanAtOneToOneWithItsOverlays) {
    const ErrorMapPicture picture = Picture();
    const DecodedPng png = DecodePng(DrawErrorMap(picture, ChartFormat::Png));
    ASSERT_EQ(png.width, kW);
    ASSERT_EQ(png.height, kH);
    // Away from every overlay the plan, and the cell, are exactly as given.
    EXPECT_EQ(png.At(25, 105), 0x21918Cu);
    EXPECT_EQ(png.At(55, 135), 0x21918Cu);
    EXPECT_EQ(png.At(5, 190), 0xFFFFFFu);
    // A dot darkens its own pixel; the arrow its way; the zone its outline;
    // the wall mark its centre.
    EXPECT_LT(png.At(40, 120) & 0xFF, 0x40u);
    EXPECT_NE(png.At(175, 160), 0xFFFFFFu);
    EXPECT_NE(png.At(175, 100), 0xFFFFFFu);
    EXPECT_NE(png.At(30, 30), 0xFFFFFFu);
    // The legend's bar, one column per colour, right-aligned at the top.
    int found = -1;
    for (int x = 0; x + 128 <= kW && found < 0; ++x)
        for (int y = 0; y < 60 && found < 0; ++y)
            if (png.At(x, y) == 0x000000u && png.At(x + 1, y) == 0x010203u && png.At(x + 127, y) == 127u * 0x010203u)
                found = y;
    ASSERT_GE(found, 0) << "no legend bar in its colours";
}

TEST(ErrorMapDrawing, TheSvgHoldsThePlanOnceAsAnImage) {
    const std::string svg = Text(DrawErrorMap(Picture(), ChartFormat::Svg));
    EXPECT_EQ(SvgImages(svg), (std::vector<Size>{{kW, kH}}));
    EXPECT_NE(svg.find("width=\"300px\" height=\"200px\""), std::string::npos);
    // The zone's outline is a vector path along its corners.
    bool outline = false;
    for (const SvgStroke& s : SvgStrokes(std::vector<unsigned char>(svg.begin(), svg.end())))
        for (const auto& sub : s.subpaths)
            outline |= s.colour == 0xD55E00 && sub.size() >= 4 && sub[0].x == 100 && sub[0].y == 100 && sub[2].x == 250;
    EXPECT_TRUE(outline);
}

TEST(ErrorMapDrawing, ThePdfHoldsThePlanOnceAsAnImage) {
    EXPECT_EQ(PdfImages(DrawErrorMap(Picture(), ChartFormat::Pdf)), (std::vector<Size>{{kW, kH}}));
}

// A white plan of the given size with a dot, an arrow and a zone near its
// top left corner (within 30 x 30); no legend.
ErrorMapPicture PictureOnPlan(int width, int height) {
    ErrorMapPicture p;
    p.plan = {width, height, std::vector<raster::Pixel>(std::size_t(width) * std::size_t(height), 0xFFFFFFFFu)};
    p.dots = {{5, 22}};
    p.arrows = {{{10, 5}, {25, 12}, 0x21918C}};
    p.zones = {{"Z", {{{2, 2}, {27, 2}, {27, 27}, {2, 27}}}}};
    p.legendContent = Picture().legendContent;
    return p;
}

// Plans smaller and larger than charts may be, and larger than cairo's
// images (32767 a side), in every format: of the plan's size, the plan's
// pixels all held, the overlays where they belong.
TEST(ErrorMapDrawing, PlansOfAnySizeInEveryFormat) {
    const std::vector<std::pair<Size, std::vector<Size>>> plans = {
        {{40, 30}, {{40, 30}}},
        {{12000, 40}, {{12000, 40}}},
        {{40000, 30}, {{32767, 30}, {7233, 30}}},
        {{30, 40000}, {{30, 32767}, {30, 7233}}},
    };
    for (const auto& [plan, tiles] : plans) {
        SCOPED_TRACE(std::to_string(plan.width) + " x " + std::to_string(plan.height));
        const ErrorMapPicture picture = PictureOnPlan(plan.width, plan.height);
        const PixelImage pixels = DrawErrorMapPixels(picture);
        ASSERT_EQ(pixels.width, plan.width);
        ASSERT_EQ(pixels.height, plan.height);
        EXPECT_LT(pixels.At(5, 22) & 0xFF, 0x40u);  // the dot
        EXPECT_NE(pixels.At(17, 8), 0xFFFFFFFFu);  // the arrow
        EXPECT_NE(pixels.At(2, 15), 0xFFFFFFFFu);  // the zone's left edge
        EXPECT_EQ(pixels.At(plan.width - 1, plan.height - 1), 0xFFFFFFFFu);
        const std::string svg = Text(DrawErrorMap(picture, ChartFormat::Svg));
        EXPECT_NE(svg.find("width=\"" + std::to_string(plan.width) + "px\" height=\"" + std::to_string(plan.height) + "px\""),
                  std::string::npos);
        EXPECT_EQ(SvgImages(svg), tiles);
        Size page;
        EXPECT_EQ(PdfImages(DrawErrorMap(picture, ChartFormat::Pdf), &page), tiles);
        EXPECT_EQ(page, plan);
    }
    // Beyond cairo's reach a vector map cannot go; the PNG can.
    const ErrorMapPicture line = PictureOnPlan((1 << 22) + 1, 1);
    EXPECT_THROW(DrawErrorMap(line, ChartFormat::Svg), ChartError);
    EXPECT_EQ(DrawErrorMapPixels(line).width, (1 << 22) + 1);
}

// Each channel within 16 of the other's: slanted edges are smoothed a
// little differently where the same line lies elsewhere on the surface.
bool Near(raster::Pixel a, raster::Pixel b) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 16) return false;
    return true;
}

// Around the tiles' seam at x = 32767 the picture is the same picture moved
// 32000 pixels to the left onto a plan of the rest's width: the tiles join
// as if drawn at once (and the legend, at the top right, is drawn once).
TEST(ErrorMapDrawing, TilesJoinAsOnePicture) {
    const auto picture = [](int width, double shift) {
        ErrorMapPicture p = PictureOnPlan(width, 80);
        p.legend = true;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < width; ++x)
                if ((x + int(shift)) % 7 == 0) p.plan.pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = 0xFF21918Cu;
        const auto at = [&](double x, double y) { return MapPoint{x - shift, y}; };
        p.dots = {at(32766, 30), at(32767, 31)};
        p.arrows = {{at(32700, 20), at(32850, 45), 0xFDE725}, {at(32790, 70), at(32740, 60), 0x440154}};
        p.zones = {{"Seam", {{at(32740, 5), at(32800, 5), at(32800, 55), at(32740, 55)}}}};
        p.wallMarks = {at(32767, 45)};
        return p;
    };
    const ErrorMapPicture big = picture(40000, 0);
    const PixelImage whole = DrawErrorMapPixels(big);
    const PixelImage rest = DrawErrorMapPixels(picture(8000, 32000));
    int differing = 0, drawnOnTheSeam = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 8000; ++x) differing += Near(whole.At(32000 + x, y), rest.At(x, y)) ? 0 : 1;
        for (int x : {32766, 32767}) drawnOnTheSeam += whole.At(x, y) != big.plan.At(x, y) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(drawnOnTheSeam, 10);
}

// Rows and zone corners beyond cairo's coordinates (2^23 units) are drawn
// where they lead: on the plan, the very pixels of the same overlays ending
// just off the plan in the same direction; in the SVG, a line that way.
TEST(ErrorMapDrawing, FarPointsAreDrawnWhereTheyLead) {
    struct Far {
        const char* name;
        MapPoint far, near, across;  // across: the zone's half width, across the way
    };
    const MapPoint start{100, 100};
    for (const Far& c : {Far{"right", {9e6, 100}, {2000, 100}, {0, 10}}, Far{"left", {-9e6, 100}, {-2000, 100}, {0, 10}},
                         Far{"up", {100, -2147483648.0}, {100, -2000}, {10, 0}},
                         Far{"down", {100, 2147483647.0}, {100, 3000}, {10, 0}}}) {
        SCOPED_TRACE(c.name);
        const auto picture = [&](MapPoint end) {
            ErrorMapPicture p = PictureOnPlan(kW, kH);
            p.dots = {start, end};
            p.wallMarks = {end};
            p.arrows = {{start, end, 0xFDE725}};
            const auto off = [&](MapPoint q, double side) { return MapPoint{q.x + side * c.across.x, q.y + side * c.across.y}; };
            p.zones = {{"Way", {{off(start, -1), off(end, -1), off(end, 1), off(start, 1)}}}};
            return p;
        };
        const PixelImage far = DrawErrorMapPixels(picture(c.far)), near = DrawErrorMapPixels(picture(c.near));
        int differing = 0, drawn = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                differing += far.At(x, y) != near.At(x, y) ? 1 : 0;
                drawn += far.At(x, y) != 0xFFFFFFFFu ? 1 : 0;
            }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(drawn, 100);
        bool shaft = false;
        for (const SvgStroke& s : SvgStrokes(DrawErrorMap(picture(c.far), ChartFormat::Svg)))
            for (const auto& line : s.subpaths)
                if (s.colour == 0xFDE725 && line.size() == 2 && line[0].x == start.x + 0.5 && line[0].y == start.y + 0.5) {
                    shaft = true;
                    EXPECT_EQ(line[1].x - line[0].x > 1, c.far.x > start.x);
                    EXPECT_EQ(line[1].x - line[0].x < -1, c.far.x < start.x);
                    EXPECT_EQ(line[1].y - line[0].y > 1, c.far.y > start.y);
                    EXPECT_EQ(line[1].y - line[0].y < -1, c.far.y < start.y);
                }
        EXPECT_TRUE(shaft);
    }
}

}  // namespace

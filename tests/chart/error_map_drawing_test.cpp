// The error map's drawing: the PNG is the plan's pixels with the overlays,
// the plan itself untouched where nothing lies over it and the legend's bar
// in exactly its colours; the SVG and the PDF hold the plan once, as an
// image of the plan's size, read back by tinyxml2 and poppler's pdfimages.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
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
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse(svg.data(), svg.size()), tinyxml2::XML_SUCCESS);
    std::vector<const tinyxml2::XMLElement*> images;
    std::vector<const tinyxml2::XMLElement*> pending = {document.RootElement()};
    while (!pending.empty()) {
        const tinyxml2::XMLElement* e = pending.back();
        pending.pop_back();
        if (std::strcmp(e->Name(), "image") == 0) images.push_back(e);
        for (const auto* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) pending.push_back(c);
    }
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->IntAttribute("width"), kW);
    EXPECT_EQ(images[0]->IntAttribute("height"), kH);
    EXPECT_NE(svg.find("width=\"300px\" height=\"200px\""), std::string::npos);
    // The zone's outline is a vector path along its corners.
    bool outline = false;
    for (const SvgStroke& s : SvgStrokes(std::vector<unsigned char>(svg.begin(), svg.end())))
        for (const auto& sub : s.subpaths)
            outline |= s.colour == 0xD55E00 && sub.size() >= 4 && sub[0].x == 100 && sub[0].y == 100 && sub[2].x == 250;
    EXPECT_TRUE(outline);
}

TEST(ErrorMapDrawing, ThePdfHoldsThePlanOnceAsAnImage) {
    TempDir dir;
    WriteFile("map.pdf", Text(DrawErrorMap(Picture(), ChartFormat::Pdf)));
    const ProgramRun run = RunProgram({"/usr/bin/pdfimages", "-list", "map.pdf"});
    ASSERT_TRUE(run.started && run.exitCode == 0) << "pdfimages (poppler-utils) is needed: " << run.err;
    // A header of two lines, then one line per image: page num type width height ...
    std::istringstream lines(run.out);
    std::string line;
    std::vector<std::string> images;
    for (int i = 0; std::getline(lines, line); ++i)
        if (i >= 2 && !line.empty()) images.push_back(line);
    ASSERT_EQ(images.size(), 1u) << run.out;
    std::istringstream fields(images[0]);
    std::string page, number, type;
    int width = 0, height = 0;
    fields >> page >> number >> type >> width >> height;
    EXPECT_EQ(type, "image");
    EXPECT_EQ(width, kW);
    EXPECT_EQ(height, kH);
}

}  // namespace

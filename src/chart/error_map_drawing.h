// The error map drawn: the plan with its cells (composed by the caller, one
// picture at 1:1), then the rows' true points as dots, the errors as arrows
// from the true to the estimated point, the zones' outlines with their
// names, crossed marks on the estimates that lie in walls, and the legend of
// the cells' colours in the top right corner. Units are plan pixels: a PNG
// has the plan's pixels, an SVG as many CSS pixels, a PDF as many points;
// the SVG and the PDF hold the plan once, as an image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "platform/raster/pixel_image.h"

// A point of the plan: pixel (x, y), drawn at the pixel's centre.
struct MapPoint {
    double x = 0, y = 0;
};

struct MapArrow {
    MapPoint from, to;
    std::uint32_t rgb = 0;  // 0xRRGGBB
};

struct MapZone {
    std::string name;
    std::vector<std::vector<MapPoint>> rings;  // corners, not pixels: drawn as given
};

struct MapLegend {
    std::vector<std::uint32_t> bar;  // the bar's colours, left to right, one per unit
    std::string low, high;           // the labels under its ends
    std::string title;               // above the bar; may be empty
};

struct ErrorMapPicture {
    PixelImage plan;  // with the cells over it
    std::vector<MapPoint> dots;
    std::vector<MapArrow> arrows;
    std::vector<MapZone> zones;
    std::vector<MapPoint> wallMarks;
    bool legend = false;
    MapLegend legendContent;
};

// The picture's pixels: the plan's size.
PixelImage DrawErrorMapPixels(const ErrorMapPicture& picture);
// A PNG (the pixels above), an SVG or a PDF. Throws a ChartError when cairo
// cannot draw it, or a vector picture is outside the charts' sizes.
std::vector<unsigned char> DrawErrorMap(const ErrorMapPicture& picture, ChartFormat format);

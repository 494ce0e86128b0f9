// Reading the charts back as a viewer of the file would: PNG decoded by
// cairo's own PNG reader, SVG parsed by tinyxml2, in the chart's own units.
#pragma once

#include <cairo.h>
#include <tinyxml2.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

// In a chart read back from SVG, y grows downwards. The tests also use this type for corners and
// rows in data units.
struct ReadPoint {
    double x, y;
};

// One stroked <path> of an SVG outside its <defs> (where the glyphs are).
struct SvgStroke {
    std::uint32_t colour = 0;  // 0xRRGGBB
    double width = 0;
    bool dashed = false;
    std::vector<std::vector<ReadPoint>> subpaths;  // from M, L and C commands
    std::vector<bool> curved;                      // per subpath: whether it holds a C
};

// The value of `key` in a CSS style ("stroke-width:2;stroke:rgb(...)").
inline std::string StyleValue(const std::string& style, const std::string& key) {
    std::size_t at = 0;
    while ((at = style.find(key + ":", at)) != std::string::npos) {
        // Accepts the key only as a whole property name. Looking for "width" in "stroke-width:2"
        // finds a match at 7, but the character before it is '-', so it is passed over. A space
        // after the semicolon would also prevent a match.
        if (at == 0 || style[at - 1] == ';') {
            const std::size_t begin = at + key.size() + 1;
            // For the last property find returns npos; the length is then huge and substr stops at
            // the end of the string.
            return style.substr(begin, style.find(';', begin) - begin);
        }
        // Steps past the rejected match; without this, find would return the same place forever.
        ++at;
    }
    return "";
}

// "rgb(0%,44.705882%,69.803922%)", as cairo writes colours.
inline std::uint32_t ParseRgbPercent(const std::string& text) {
    double r = 0, g = 0, b = 0;
    // The top byte of this value is set, so it equals no 0xRRGGBB colour and an unreadable stroke
    // matches no curve.
    if (std::sscanf(text.c_str(), "rgb(%lf%%,%lf%%,%lf%%)", &r, &g, &b) != 3) return 0xFFFFFFFF;
    // Rounded, not cut off: 44.705882 * 2.55 is slightly below 114, and cutting would give 113.
    const auto channel = [](double percent) { return std::uint32_t(std::lround(percent * 2.55)); };
    return channel(r) << 16 | channel(g) << 8 | channel(b);
}

// M, L, C (its control points and its end) and Z.
inline std::vector<std::vector<ReadPoint>> ParsePathData(const std::string& d, std::vector<bool>* curved = nullptr) {
    std::vector<std::vector<ReadPoint>> subpaths;
    std::istringstream in(d);
    std::string command;
    while (in >> command) {
        if (command == "Z") continue;
        ReadPoint p{};
        if (command == "C") {  // a curve: its two control points, then its end, all kept
            ReadPoint first{}, second{};
            in >> first.x >> first.y >> second.x >> second.y;
            if (!subpaths.empty()) subpaths.back().insert(subpaths.back().end(), {first, second});
            if (curved && !curved->empty()) curved->back() = true;
        }
        in >> p.x >> p.y;
        if (command == "M") {
            subpaths.emplace_back();
            if (curved) curved->push_back(false);
        }
        if (!subpaths.empty()) subpaths.back().push_back(p);
    }
    return subpaths;
}

inline void CollectStrokes(const tinyxml2::XMLElement* element, std::vector<SvgStroke>& strokes) {
    for (const auto* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (std::strcmp(child->Name(), "defs") == 0) continue;
        CollectStrokes(child, strokes);
        if (std::strcmp(child->Name(), "path") != 0) continue;
        const std::string style = child->Attribute("style") ? child->Attribute("style") : "";
        const std::string stroke = StyleValue(style, "stroke");
        if (stroke.empty() || stroke == "none") continue;
        SvgStroke s;
        s.colour = ParseRgbPercent(stroke);
        s.width = std::atof(StyleValue(style, "stroke-width").c_str());
        s.dashed = !StyleValue(style, "stroke-dasharray").empty();
        s.subpaths = ParsePathData(child->Attribute("d") ? child->Attribute("d") : "", &s.curved);
        strokes.push_back(s);
    }
}

// Gives an empty list when the bytes do not parse as XML. The strokes are copies, so they outlive
// the document.
inline std::vector<SvgStroke> SvgStrokes(const std::vector<unsigned char>& svg) {
    tinyxml2::XMLDocument document;
    if (document.Parse(reinterpret_cast<const char*>(svg.data()), svg.size()) != tinyxml2::XML_SUCCESS) return {};
    std::vector<SvgStroke> strokes;
    CollectStrokes(document.RootElement(), strokes);
    return strokes;
}

// The stroke of `colour` and `width` with the most points: a curve rather
// than its legend sample.
inline std::vector<ReadPoint> LongestStroke(const std::vector<SvgStroke>& strokes, std::uint32_t colour, double width) {
    std::vector<ReadPoint> longest;
    for (const SvgStroke& s : strokes)
        if (s.colour == colour && std::fabs(s.width - width) < 1e-9 && !s.dashed)
            for (const auto& subpath : s.subpaths)
                if (subpath.size() > longest.size()) longest = subpath;
    // Of equally long subpaths the first is kept; the result is empty when no solid stroke
    // matches.
    return longest;
}

struct DecodedPng {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB
    // Rows follow each other from the top. Nothing checks the range, so x and y must lie inside
    // the picture.
    std::uint32_t At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

struct PngSource {
    const std::vector<unsigned char>* bytes;
    std::size_t at = 0;
};

inline cairo_status_t ReadPngBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* source = static_cast<PngSource*>(closure);
    // Since at never passes the size, the unsigned subtraction cannot wrap. Cairo needs exactly
    // length bytes, so too few left is an error and not a short read.
    if (source->bytes->size() - source->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, source->bytes->data() + source->at, length);
    source->at += length;
    return CAIRO_STATUS_SUCCESS;
}

// Empty (width 0) when the bytes are no PNG.
inline DecodedPng DecodePng(const std::vector<unsigned char>& png) {
    PngSource source{&png};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(ReadPngBytes, &source);
    DecodedPng decoded;
    // Cairo returns a surface object even on failure, so the status is what tells, and the surface
    // is destroyed in both cases.
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        decoded.width = cairo_image_surface_get_width(surface);
        decoded.height = cairo_image_surface_get_height(surface);
        // Rows may be padded, so the step from row to row is the stride and not width * 4.
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        for (int y = 0; y < decoded.height; ++y)
            for (int x = 0; x < decoded.width; ++x) {
                std::uint32_t pixel;
                // Cairo stores a pixel as a 32-bit number in the machine's byte order; copying it
                // whole puts alpha in the top byte, which the mask then drops.
                std::memcpy(&pixel, data + std::size_t(y) * stride + std::size_t(x) * 4, 4);
                decoded.pixels.push_back(pixel & 0xFFFFFF);
            }
    }
    cairo_surface_destroy(surface);
    return decoded;
}

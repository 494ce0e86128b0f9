// Text on a chart: one font (the file QUIVALE_CHART_FONT, loaded through
// FreeType; fontconfig's "DejaVu Sans" only if that file cannot be read),
// hinting off so that text measures the same on every kind of surface.
#pragma once

#include <cairo.h>

#include <string>

namespace chart {

void UseFont(cairo_t* cr, double size);

// The functions below draw and measure any text as raster::PrintableText
// shows it (cairo refuses a string that is not UTF-8).

double TextWidth(cairo_t* cr, const std::string& text);
// Ascent plus descent of the current font.
double LineHeight(cairo_t* cr);
double Ascent(cairo_t* cr);

// `text` with code points left out of its middle for "…" until it is at most
// `maxWidth` wide.
std::string Elided(cairo_t* cr, const std::string& text, double maxWidth);

// Draws `text` on the baseline y; alignX 0 puts its left end at x, 0.5 its
// middle, 1 its right end.
void ShowText(cairo_t* cr, const std::string& text, double x, double y, double alignX);

// A context on a one-pixel surface, for measuring text before drawing.
class TextMeasure {
public:
    explicit TextMeasure(double fontSize);
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;
    cairo_t* Context() const { return m_cr; }

private:
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

}  // namespace chart

#include "chart/chart_text.h"

#include <cairo-ft.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/raster/printable_text.h"

namespace chart {
namespace {

const char kEllipsis[] = "\xE2\x80\xA6";     // U+2026

// The face lives as long as the process, and the FreeType face and library
// under it with it. Null if the file cannot be read.
cairo_font_face_t* LoadFontFile() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library, QUIVALE_CHART_FONT, 0, &face) != 0) {
        FT_Done_FreeType(library);
        return nullptr;
    }
    cairo_font_face_t* font = cairo_ft_font_face_create_for_ft_face(face, 0);
    if (cairo_font_face_status(font) == CAIRO_STATUS_SUCCESS) return font;
    // Released from the top down: cairo's face uses the FreeType face without owning it, and that
    // face belongs to the library.
    cairo_font_face_destroy(font);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return nullptr;
}

cairo_font_face_t* ChartFontFace() {
    // Loaded on the first call and then shared. A failed load is remembered as null as well, so
    // the file is not tried again and the fallback font stays in use.
    static cairo_font_face_t* const face = LoadFontFile();
    return face;
}

std::vector<std::string> CodePoints(const std::string& validText) {
    std::vector<std::string> points;
    for (std::size_t i = 0; i < validText.size();) {
        std::size_t length = raster::PrintableSequence(validText, i);
        if (length == 0) length = 1;
        points.push_back(validText.substr(i, length));
        i += length;
    }
    return points;
}

// The first `keep` code points split around an ellipsis: the front gets the
// extra one.
std::string KeepEnds(const std::vector<std::string>& points, std::size_t keep) {
    std::string text;
    // For "abcdefgh" and keep 5, front is 3 and back is 2, giving "abc…gh". With keep 0 only the
    // ellipsis is left. keep must not exceed the number of points.
    const std::size_t front = (keep + 1) / 2, back = keep - front;
    for (std::size_t i = 0; i < front; ++i) text += points[i];
    text += kEllipsis;
    for (std::size_t i = points.size() - back; i < points.size(); ++i) text += points[i];
    return text;
}

}  // namespace

void UseFont(cairo_t* cr, double size) {
    if (cairo_font_face_t* face = ChartFontFace())
        cairo_set_font_face(cr, face);
    else
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // With metrics hinting on, cairo rounds advances to whole device units, and widths would then
    // depend on the surface.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

double TextWidth(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, raster::PrintableText(text).c_str(), &extents);
    return extents.x_advance;
}

double LineHeight(cairo_t* cr) {
    cairo_font_extents_t extents;
    cairo_font_extents(cr, &extents);
    return extents.ascent + extents.descent;
}

double Ascent(cairo_t* cr) {
    cairo_font_extents_t extents;
    cairo_font_extents(cr, &extents);
    return extents.ascent;
}

std::string Elided(cairo_t* cr, const std::string& text, double maxWidth) {
    const std::string valid = raster::PrintableText(text);
    if (TextWidth(cr, valid) <= maxWidth) return valid;
    const std::vector<std::string> points = CodePoints(valid);
    // No glyph of the font is narrower than a tenth of its size, so no more
    // code points than this fit: a very long text is searched no further.
    cairo_matrix_t font;
    cairo_get_font_matrix(cr, &font);
    const double most = std::max(maxWidth, 0.0) / (0.1 * std::max(std::fabs(font.xx), 1e-3)) + 2;
    std::size_t fits = 0, tooMany = std::min(points.size(), std::size_t(std::min(most, 1e9)));
    while (tooMany - fits > 1) {  // the most code points kept that fit
        const std::size_t keep = fits + (tooMany - fits) / 2;
        (TextWidth(cr, KeepEnds(points, keep)) <= maxWidth ? fits : tooMany) = keep;
    }
    return KeepEnds(points, fits);
}

void ShowText(cairo_t* cr, const std::string& text, double x, double y, double alignX) {
    const std::string valid = raster::PrintableText(text);
    cairo_move_to(cr, x - alignX * TextWidth(cr, valid), y);
    cairo_show_text(cr, valid.c_str());
}

// The members are initialised in the order of their declaration, so m_surface has to stay declared
// before m_cr, which is created from it.
TextMeasure::TextMeasure(double fontSize)
    : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)), m_cr(cairo_create(m_surface)) {
    UseFont(m_cr, fontSize);
}

TextMeasure::~TextMeasure() {
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

}  // namespace chart

// Builds the glyph table of the system font, src/platform/raster/system_font_glyphs.inc,
// from a TrueType font: monochrome rendering with the font's hinting, so every
// stroke lands on whole pixels and no grey is left to threshold away. The
// table is committed; the viewer never reads a font file.
//
//   make_font [--font file.ttf] [--size px] [--baseline row] [--out file.inc]
//             [--preview file.pbm]
//
// The defaults rebuild the shipped table from DejaVu Sans Condensed Bold at
// 14 pixels (a 16-pixel cell, baseline under row 12), whose hinting gives
// two-pixel stems.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kCellHeight = 16;
constexpr int kMaxWidth = 16;  // one row is a 16-bit word
constexpr int kFirst = 32;
constexpr int kLast = 126;

struct Glyph {
    int advance = 0;
    std::array<std::uint16_t, kCellHeight> rows{};

    bool Ink(int x, int y) const { return (rows[std::size_t(y)] >> (kMaxWidth - 1 - x)) & 1u; }
    void Set(int x, int y) { rows[std::size_t(y)] |= std::uint16_t(1u << (kMaxWidth - 1 - x)); }
};

struct Options {
    std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
    int size = 14;
    int baseline = 13;  // rows above the baseline: the ascent
#ifdef QUIVALE_SOURCE_DIR
    std::string out = QUIVALE_SOURCE_DIR "/src/platform/raster/system_font_glyphs.inc";
#else
    std::string out = "src/platform/raster/system_font_glyphs.inc";
#endif
    std::string preview;
};

[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "make_font: " << message << "\n";
    std::exit(1);
}

Options ParseArgs(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Fail(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--font") o.font = value();
        else if (arg == "--size") o.size = std::atoi(value().c_str());
        else if (arg == "--baseline") o.baseline = std::atoi(value().c_str());
        else if (arg == "--out") o.out = value();
        else if (arg == "--preview") o.preview = value();
        else Fail("unknown argument " + arg);
    }
    if (o.size < 4 || o.size > 40) Fail("--size out of range");
    if (o.baseline < 1 || o.baseline >= kCellHeight) Fail("--baseline out of range");
    return o;
}

// The glyph as a FreeType monochrome bitmap, placed on the pen at column 0
// and the baseline. Ink left of the pen moves right, and the advance grows to
// hold the ink and one blank column after it, so that each glyph stays within
// its own cell and neighbours never touch.
Glyph Render(FT_Face face, unsigned long code, int baseline) {
    const FT_UInt index = FT_Get_Char_Index(face, code);
    if (index == 0) Fail("the font has no glyph for code " + std::to_string(code));
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) != 0)
        Fail("cannot load glyph " + std::to_string(code));
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0)
        Fail("cannot render glyph " + std::to_string(code));

    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    Glyph g;
    g.advance = int((slot->advance.x + 32) >> 6);
    const int left = std::max(0, slot->bitmap_left);
    const int right = left + int(bm.width);
    if (bm.width > 0) g.advance = std::max(g.advance, right + 1);
    if (g.advance > kMaxWidth) Fail("glyph " + std::to_string(code) + " is wider than 16 pixels");

    const int top = baseline - slot->bitmap_top;
    for (unsigned row = 0; row < bm.rows; ++row) {
        const int y = top + int(row);
        if (y < 0 || y >= kCellHeight) {
            std::cerr << "make_font: note: glyph " << code << " row " << row << " falls outside the cell\n";
            continue;
        }
        const unsigned char* bits = bm.buffer + std::ptrdiff_t(row) * bm.pitch;
        for (unsigned col = 0; col < bm.width; ++col)
            if (bits[col >> 3] & (0x80u >> (col & 7))) g.Set(left + int(col), y);
    }
    return g;
}

int InkLeft(const Glyph& g) {
    for (int x = 0; x < kMaxWidth; ++x)
        for (int y = 0; y < kCellHeight; ++y)
            if (g.Ink(x, y)) return x;
    return kMaxWidth;
}

int InkRight(const Glyph& g) {
    for (int x = kMaxWidth - 1; x >= 0; --x)
        for (int y = 0; y < kCellHeight; ++y)
            if (g.Ink(x, y)) return x + 1;
    return 0;
}

Glyph Shifted(const Glyph& g, int dx) {
    Glyph out;
    out.advance = g.advance;
    for (int y = 0; y < kCellHeight; ++y)
        for (int x = 0; x < kMaxWidth; ++x)
            if (g.Ink(x, y) && x + dx >= 0 && x + dx < kMaxWidth) out.Set(x + dx, y);
    return out;
}

// Columns of figures line up: every digit gets the widest digit's advance,
// its ink centred as before.
void EqualizeDigits(std::vector<Glyph>& glyphs) {
    int advance = 0;
    for (int c = '0'; c <= '9'; ++c) advance = std::max(advance, glyphs[std::size_t(c - kFirst)].advance);
    for (int c = '0'; c <= '9'; ++c) {
        Glyph& g = glyphs[std::size_t(c - kFirst)];
        if (g.advance == advance) continue;
        const int extra = advance - g.advance;
        g = Shifted(g, extra / 2);
        g.advance = advance;
    }
}

// Any other byte: an outlined box the size of a capital, as wide as a digit.
Glyph FallbackBox(const std::vector<Glyph>& glyphs, int baseline) {
    const Glyph& zero = glyphs[std::size_t('0' - kFirst)];
    const Glyph& cap = glyphs[std::size_t('H' - kFirst)];
    int capTop = baseline;
    for (int y = 0; y < kCellHeight; ++y) {
        bool any = false;
        for (int x = 0; x < kMaxWidth; ++x) any = any || cap.Ink(x, y);
        if (any) { capTop = y; break; }
    }
    Glyph g;
    g.advance = zero.advance;
    const int x0 = InkLeft(zero), x1 = InkRight(zero) - 1;
    for (int y = capTop; y < baseline; ++y)
        for (int x = x0; x <= x1; ++x)
            if (y == capTop || y == baseline - 1 || x == x0 || x == x1) g.Set(x, y);
    return g;
}

std::string Hex(std::uint16_t v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%04X", unsigned(v));
    return buf;
}

std::string Describe(int code) {
    if (code < kFirst || code > kLast) return "fallback";
    if (code == '\\') return "backslash";
    if (code == ' ') return "space";
    return std::string("'") + char(code) + "'";
}

void WriteTable(const Options& o, const std::string& family, const std::vector<Glyph>& glyphs) {
    std::ostringstream s;
    s << "// Generated by tools/make_font from " << family << " at " << o.size
      << " px, monochrome with hinting; do not edit.\n"
      << "// One entry for each character " << kFirst << ".." << kLast
      << ", then the one drawn for any other byte:\n"
      << "// the advance in pixels, then " << kCellHeight
      << " rows from the top of the cell, bit 15 the leftmost pixel.\n"
      << "// Baseline below row " << o.baseline - 1 << ".\n";
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        s << "{" << g.advance << ", {";
        for (int y = 0; y < kCellHeight; ++y) s << (y ? ", " : "") << Hex(g.rows[std::size_t(y)]);
        s << "}},  // " << Describe(kFirst + int(i)) << "\n";
    }
    std::ofstream f(o.out, std::ios::binary);
    f << s.str();
    if (!f.flush()) Fail("cannot write " + o.out);
}

// The characters and some sample lines as the viewer draws them, black on
// white, a PBM to look at.
void WritePreview(const std::string& path, const std::vector<Glyph>& glyphs) {
    const std::vector<std::string> lines = {
        " !\"#$%&'()*+,-./0123456789:;<=>?",
        "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_",
        "`abcdefghijklmnopqrstuvwxyz{|}~\x7f",
        "QUIVALE Results Viewer - Floor 1",
        "Room 101  x=12.50 m  y=-3.75 m  err 0.8",
        "The quick brown fox jumps over a lazy dog.",
        "1111 2222 0000 8888 | 1234567890",
    };
    auto glyphOf = [&](unsigned char c) -> const Glyph& {
        return glyphs[(c >= kFirst && c <= kLast) ? std::size_t(c - kFirst) : glyphs.size() - 1];
    };
    int w = 0;
    for (const std::string& line : lines) {
        int lw = 0;
        for (char c : line) lw += glyphOf(static_cast<unsigned char>(c)).advance;
        w = std::max(w, lw);
    }
    w += 8;
    const int h = int(lines.size()) * kCellHeight + 8;
    std::vector<unsigned char> img(std::size_t(w) * std::size_t(h), 0);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        int pen = 4;
        const int top = 4 + int(l) * kCellHeight;
        for (char c : lines[l]) {
            const Glyph& g = glyphOf(static_cast<unsigned char>(c));
            for (int y = 0; y < kCellHeight; ++y)
                for (int x = 0; x < g.advance; ++x)
                    if (g.Ink(x, y)) img[std::size_t(top + y) * std::size_t(w) + std::size_t(pen + x)] = 1;
            pen += g.advance;
        }
    }
    std::ofstream f(path, std::ios::binary);
    f << "P1\n" << w << " " << h << "\n";
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) f << (img[std::size_t(y) * std::size_t(w) + std::size_t(x)] ? '1' : '0');
        f << "\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = ParseArgs(argc, argv);
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) Fail("cannot start FreeType");
    FT_Face face = nullptr;
    if (FT_New_Face(library, o.font.c_str(), 0, &face) != 0) Fail("cannot open " + o.font);
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(o.size)) != 0) Fail("cannot set the size");

    std::vector<Glyph> glyphs;
    for (int c = kFirst; c <= kLast; ++c) glyphs.push_back(Render(face, FT_ULong(c), o.baseline));
    EqualizeDigits(glyphs);
    glyphs.push_back(FallbackBox(glyphs, o.baseline));

    std::string family = face->family_name ? face->family_name : "?";
    if (face->style_name) family += std::string(" ") + face->style_name;
    WriteTable(o, family, glyphs);
    if (!o.preview.empty()) WritePreview(o.preview, glyphs);

    FT_Done_Face(face);
    FT_Done_FreeType(library);
    std::cout << "wrote " << o.out << " (" << glyphs.size() << " glyphs, digit advance "
              << glyphs[std::size_t('0' - kFirst)].advance << ")\n";
    return 0;
}

/*
 * Runs a text script of drawing commands through the raster functions and leaves the picture in an
 * OpsSurface. PlayOpsFile reads the file whole and hands it to PlayOps, which gives a Player one
 * line at a time; the Player keeps pen, position and arc direction from line to line. A `canvas`
 * line has to come before the drawing, since it allocates the pixels and resets that state. The
 * first bad line stops the run, and what was drawn before it stays on the surface.
 */
#include "support/ops_player.h"

#include <fstream>
#include <sstream>

namespace {

constexpr raster::Pixel kWhite = raster::MakePixel(255, 255, 255);
constexpr raster::Pixel kRed = raster::MakePixel(255, 0, 0);
constexpr const char* kMark[6] = {"RRWRR", "RRWRR", "WRRRW", "WRRRW", "RRWRR", "RRWRR"};

bool ParseColour(const std::string& hex, raster::Pixel& colour) {
    // Six hex digits are required before stoul sees the text, so it cannot throw, and a sign or a
    // 0x prefix is refused.
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    const unsigned long value = std::stoul(hex, nullptr, 16);
    colour = raster::MakePixel(int(value >> 16), int(value >> 8), int(value));
    return true;
}

struct Player {
    explicit Player(OpsSurface& s) : surface(s) {}

    OpsSurface& surface;
    raster::Target target{nullptr, 0, 0, 0, {0, 0, 0, 0}};
    raster::Pen pen{1, raster::MakePixel(0, 0, 0)};
    raster::Point position{0, 0};
    bool clockwise = false;
    std::vector<raster::Pixel> mark;

    bool Run(const std::string& op, std::istringstream& in) {
        if (op == "canvas") {
            int w = 0, h = 0;
            if (!(in >> w >> h) || w <= 0 || h <= 0) return false;
            surface.width = w;
            surface.height = h;
            surface.pixels.assign(std::size_t(w) * std::size_t(h), kWhite);
            // The target points into surface.pixels, so it is made after the assign and anew for
            // each canvas; resizing the pixels elsewhere would leave it dangling.
            target = raster::MakeTarget(surface.pixels.data(), w, h, w);
            pen = {1, raster::MakePixel(0, 0, 0)};
            position = {0, 0};
            clockwise = false;
            return true;
        }
        if (target.pixels == nullptr) return false;
        if (op == "fill") {
            int x, y, w, h;
            std::string hex;
            raster::Pixel colour;
            if (!(in >> x >> y >> w >> h >> hex) || !ParseColour(hex, colour)) return false;
            raster::FillRect(target, x, y, w, h, colour);
        } else if (op == "pen") {
            std::string hex;
            if (!(in >> pen.width >> hex) || !ParseColour(hex, pen.color)) return false;
        } else if (op == "move") {
            if (!(in >> position.x >> position.y)) return false;
        } else if (op == "line") {
            raster::Point to;
            if (!(in >> to.x >> to.y)) return false;
            raster::Line(target, pen, position.x, position.y, to.x, to.y);
            position = to;
        } else if (op == "arcdir") {
            int direction;
            if (!(in >> direction) || (direction != 1 && direction != 2)) return false;
            // 1 is counter-clockwise and 2 clockwise, as in the Windows arc directions.
            clockwise = direction == 2;
        } else if (op == "arcto") {
            int l, t, r, b;
            raster::Point from, to;
            if (!(in >> l >> t >> r >> b >> from.x >> from.y >> to.x >> to.y)) return false;
            position = raster::ArcTo(target, pen, position, l, t, r, b, from, to, clockwise);
        } else if (op == "mark") {
            int x, y;
            if (!(in >> x >> y)) return false;
            // Built at the first mark and kept, even over a new canvas. The mark's x and y are its
            // top left corner.
            if (mark.empty())
                for (const char* row : kMark)
                    for (int i = 0; i < 5; ++i) mark.push_back(row[i] == 'R' ? kRed : kWhite);
            raster::Copy(target, x, y, 5, 6, mark.data(), 5, 6, 5, 0, 0);
        } else {
            return false;
        }
        return true;
    }
};

}  // namespace

bool PlayOps(const std::string& script, OpsSurface& surface, std::string* error) {
    Player player(surface);
    std::istringstream lines(script);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream in(line);
        std::string op;
        // Blank lines are skipped but still counted, so the number in an error matches the script.
        if (!(in >> op)) continue;
        std::string rest;
        // Words left over after the operands make the line an error, though its command has
        // already run: `move 1 2 3` moves to (1,2) and then stops the script.
        if (!player.Run(op, in) || (in >> rest)) {
            if (error) *error = "line " + std::to_string(number) + ": " + line;
            return false;
        }
    }
    return true;
}

bool PlayOpsFile(const std::string& path, OpsSurface& surface, std::string* error) {
    std::ifstream file(path);
    if (!file) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return PlayOps(text.str(), surface, error);
}

// Research harness for the arcs' end pixels (not shipped, not built by default).
//
//   arc_ends ends  CASE [all]   per arc: our first and last pixel against the reference's
//   arc_ends dump  CASE N       arc N's rectangle: # both, R reference only, o ours only, . ellipse,
//                               S/s start point, E/e end point, + centre
//   arc_ends sweep CASE...      the sweep rule (see raster_arc.cpp) drawn here, from the quadrants'
//                               own pixels: how many pixels differ from each reference
//   arc_ends differ N           N random arcs, thin ones and wide pens too: our drawing against
//                               the sweep rule drawn here
//
// CASE is a path without extension (CASE.ops, CASE.png). The cases whose arcs
// each sit in their own cell give each arc's end pixels: the run of traced
// ellipse pixels that, with the lead-in line, reproduces the arc's rectangle
// exactly (several runs may, when the line covers the arc's first pixels).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/image_files.h"
#include "platform/raster/raster.h"
#include "platform/raster/raster_detail.h"
#include "platform/raster/raster_ellipse.h"

namespace {

using raster::Pixel;
using raster::detail::i64;
namespace d = raster::detail;

constexpr Pixel kWhite = raster::MakePixel(255, 255, 255);
constexpr Pixel kRed = raster::MakePixel(255, 0, 0);

struct P {
    i64 x, y;
    bool operator<(const P& o) const { return x != o.x ? x < o.x : y < o.y; }
    bool operator==(const P& o) const { return x == o.x && y == o.y; }
};

struct Arc {
    int l, t, r, b, xs, ys, xe, ye;
    bool cw;
    P from;  // current position before the arc
    // Filled in by Analyse:
    d::Ellipse e;
    std::vector<P> cycle;                     // the ellipse's pixels once each, clockwise from +x
    std::vector<std::pair<int, int>> refEnds;  // (first, last) indices that reproduce the reference
    std::vector<std::pair<int, int>> ourEnds;  // the same for our drawing
};

struct Case {
    std::string name;
    int w = 0, h = 0;
    std::vector<Arc> arcs;
    PixelImage ref;
    bool cells = true;  // every arc alone in its rectangle
};

std::vector<P> Cycle(const d::Ellipse& e) {
    std::vector<d::State> states;
    d::TraceEllipse(e.a, e.b, states);
    std::vector<d::ArcPixel> pixels;
    d::ForEachTraced(e, states, [&](const d::ArcPixel& px) { pixels.push_back(px); });
    std::stable_sort(pixels.begin(), pixels.end(),
                     [](const d::ArcPixel& a, const d::ArcPixel& b) { return a.along < b.along; });
    std::vector<P> out;
    std::set<P> seen;
    for (const auto& px : pixels)
        if (seen.insert({px.x, px.y}).second) out.push_back({px.x, px.y});
    return out;
}

int Next(int i, int k, int n, bool cw) { return ((cw ? i + k : i - k) % n + n) % n; }

// The pixels of a line, within the box [x0, x1) x [y0, y1).
std::set<P> LinePixels(P from, P to, int x0, int y0, int x1, int y1) {
    const int w = x1 - x0, h = y1 - y0;
    std::vector<Pixel> buf(std::size_t(w) * h, kWhite);
    raster::Target t = raster::MakeTarget(buf.data(), w, h, w);
    raster::Line(t, {1, kRed}, int(from.x - x0), int(from.y - y0), int(to.x - x0), int(to.y - y0));
    std::set<P> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (buf[std::size_t(y) * w + x] != kWhite) out.insert({x + x0, y + y0});
    return out;
}

struct Box {
    int x0, y0, x1, y1;
    bool Has(P p) const { return p.x >= x0 && p.y >= y0 && p.x < x1 && p.y < y1; }
};

Box BoxOf(const Case& c, const Arc& a) {
    return {std::max(a.l, 0), std::max(a.t, 0), std::min(a.r, c.w), std::min(a.b, c.h)};
}

std::set<P> RedIn(const Case& c, const std::vector<Pixel>& px, const Arc& a) {
    std::set<P> out;
    const Box box = BoxOf(c, a);
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            if (px[std::size_t(y) * c.w + x] != kWhite) out.insert({x, y});
    return out;
}

// Every (first, last) whose run with its lead-in line gives exactly `red`.
std::vector<std::pair<int, int>> Solve(const Case& c, const Arc& a, const std::set<P>& red) {
    std::vector<std::pair<int, int>> out;
    const Box box = BoxOf(c, a);
    const int n = int(a.cycle.size());
    for (int f = 0; f < n; ++f) {
        std::set<P> drawn = LinePixels(a.from, a.cycle[f], box.x0, box.y0, box.x1, box.y1);
        if (!std::includes(red.begin(), red.end(), drawn.begin(), drawn.end())) continue;
        for (int k = 0; k < n; ++k) {
            if (drawn.size() == red.size()) out.push_back({f, Next(f, k, n, a.cw)});
            const P next = a.cycle[std::size_t(Next(f, k, n, a.cw))];
            if (!box.Has(next)) continue;
            if (!red.count(next)) break;
            drawn.insert(next);
        }
    }
    return out;
}

bool LoadCase(const std::string& path, Case& c) {
    std::ifstream in(path + ".ops");
    std::string error;
    if (!in || !LoadImageFile(path + ".png", c.ref, &error)) {
        std::fprintf(stderr, "cannot read %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    c.name = path.substr(path.find_last_of('/') + 1);
    std::string line;
    bool cw = false;
    P at{0, 0};
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string op;
        s >> op;
        if (op == "canvas") s >> c.w >> c.h;
        if (op == "move") s >> at.x >> at.y;
        if (op == "arcdir") {
            int dir;
            s >> dir;
            cw = dir == 2;
        }
        if (op == "arcto") {
            Arc a{};
            s >> a.l >> a.t >> a.r >> a.b >> a.xs >> a.ys >> a.xe >> a.ye;
            a.cw = cw;
            a.from = at;
            a.e = d::MakeEllipse(a.l, a.t, a.r, a.b);
            a.cycle = Cycle(a.e);
            c.arcs.push_back(a);
        }
        if (op == "line" || op == "mark" || op == "fill") c.cells = false;
    }
    // Arcs alone in their rectangles?
    for (std::size_t i = 0; i < c.arcs.size() && c.cells; ++i)
        for (std::size_t j = 0; j < i && c.cells; ++j) {
            const Arc &p = c.arcs[i], &q = c.arcs[j];
            if (p.l < q.r && q.l < p.r && p.t < q.b && q.t < p.b) c.cells = false;
        }
    if (!c.cells) return true;
    for (Arc& a : c.arcs) {
        a.refEnds = Solve(c, a, RedIn(c, c.ref.pixels, a));
        std::vector<Pixel> ours(std::size_t(c.w) * c.h, kWhite);
        raster::Target t = raster::MakeTarget(ours.data(), c.w, c.h, c.w);
        raster::ArcTo(t, {1, kRed}, {int(a.from.x), int(a.from.y)}, a.l, a.t, a.r, a.b, {a.xs, a.ys}, {a.xe, a.ye},
                      a.cw);
        a.ourEnds = Solve(c, a, RedIn(c, ours, a));
    }
    return true;
}

int Step(int from, int to, int n, bool cw) {  // steps from `from` to `to` in the drawing direction
    int s = cw ? to - from : from - to;
    s = ((s % n) + n) % n;
    if (s > n / 2) s -= n;
    return s;
}

void PrintEnds(const Case& c, bool all) {
    int differing = 0, unsolved = 0;
    for (std::size_t i = 0; i < c.arcs.size(); ++i) {
        const Arc& a = c.arcs[i];
        if (a.refEnds.empty() || a.ourEnds.empty()) {
            ++unsolved;
            std::printf("arc %zu: unsolved\n", i);
            continue;
        }
        const auto [mf, ml] = a.ourEnds.front();
        const auto [tf, tl] = a.refEnds.front();
        const bool same = mf == tf && ml == tl;
        differing += !same;
        if (same && !all) continue;
        const int x0 = a.l - 4, y0 = a.t - 4;  // the cell
        const int n = int(a.cycle.size());
        auto px = [&](int k) {
            static char buf[4][32];
            static int slot = 0;
            slot = (slot + 1) % 4;
            std::snprintf(buf[slot], sizeof buf[slot], "%lld,%lld", (long long)(a.cycle[k].x - x0),
                          (long long)(a.cycle[k].y - y0));
            return buf[slot];
        };
        std::printf("arc %3zu %s %dx%d S %d,%d E %d,%d c %lld,%lld | first ours %s ref %s (%+d)"
                    " | last ours %s ref %s (%+d)%s\n",
                    i, a.cw ? "cw " : "ccw", a.r - a.l, a.b - a.t, a.xs - x0, a.ys - y0, a.xe - x0, a.ye - y0,
                    (long long)(a.e.cx - x0), (long long)(a.e.cy - y0), px(mf), px(tf), Step(mf, tf, n, a.cw),
                    px(ml), px(tl), Step(ml, tl, n, a.cw), a.refEnds.size() > 1 ? " [several]" : "");
    }
    std::printf("%s: %zu arcs, %d differ, %d unsolved\n", c.name.c_str(), c.arcs.size(), differing, unsolved);
}

void Dump(const Case& c, int index) {
    const Arc& a = c.arcs.at(std::size_t(index));
    std::vector<Pixel> ours(std::size_t(c.w) * c.h, kWhite);
    raster::Target t = raster::MakeTarget(ours.data(), c.w, c.h, c.w);
    raster::ArcTo(t, {1, kRed}, {int(a.from.x), int(a.from.y)}, a.l, a.t, a.r, a.b, {a.xs, a.ys}, {a.xe, a.ye}, a.cw);
    const std::set<P> on(a.cycle.begin(), a.cycle.end());
    const Box box = BoxOf(c, a);
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const bool r = c.ref.At(x, y) != kWhite, o = ours[std::size_t(y) * c.w + x] != kWhite;
            char ch = r && o ? '#' : r ? 'R' : o ? 'o' : on.count({x, y}) ? '.' : ' ';
            if (ch == ' ' && x == a.e.cx && y == a.e.cy) ch = '+';
            if (x == a.xs && y == a.ys) ch = ch == ' ' || ch == '+' ? 'S' : 's';
            if (x == a.xe && y == a.ye) ch = ch == ' ' || ch == '+' ? 'E' : 'e';
            std::putchar(ch);
        }
        std::putchar('\n');
    }
}

// ---- the sweep rule, drawn in full ----
//
// Every quadrant's pixels in folded offsets; pixels on an axis of an odd size
// belong to both quadrants next to it (two copies). Directions are measured
// from +x in the drawing direction over [0, 2 pi]: the first half-turn's
// quadrants (lower for clockwise, upper for counter-clockwise) start at +x
// (0), the other two end there (2 pi). A start ray along +x is at 0, an end
// ray along +x at 2 pi. A pixel exactly on a ray is past it when the ray lies
// in [0, pi] and short of it otherwise.

struct Copy {
    P px;
    d::Vec fold;
    int quadrant;
    i64 along;
};

std::vector<Copy> Copies(const d::Ellipse& e) {
    std::vector<d::State> states;
    d::TraceEllipse(e.a, e.b, states);
    std::vector<Copy> out;
    for (const d::State& st : states)
        for (int k = 0; k < 4; ++k) {
            const i64 u = e.uMax - st.p, q = st.q;
            const bool left = k == 1 || k == 2, upper = k >= 2;
            Copy c;
            c.px = {left ? e.cx - e.ox - u : e.cx + u, upper ? e.cy - e.oy - q : e.cy + q};
            c.fold = {left ? -u : u, upper ? -q : q};
            c.quadrant = k;
            c.along = d::AlongOf(k, u, q);
            out.push_back(c);
        }
    return out;
}

// A direction's place in the sweep: the half-turn (0 first, 1 second, 2 the
// return to +x) and the vector, mirrored for counter-clockwise so that the
// sweep always turns the same way.
struct Angle {
    int half;
    d::Vec v;
};

Angle AngleOf(d::Vec v, bool cw, bool secondHalfAtPlusX) {
    if (!cw) v.y = -v.y;
    if (v.y == 0 && v.x > 0) return {secondHalfAtPlusX ? 2 : 0, v};
    if (v.y > 0) return {0, v};
    return {1, v};  // y < 0, or along -x (pi, the first value of the second half)
}

int Compare(const Angle& a, const Angle& b) {
    if (a.half != b.half) return a.half < b.half ? -1 : 1;
    const i64 c = d::Cross<i64>(a.v, b.v);  // > 0: b is further along
    return c > 0 ? -1 : c < 0 ? 1 : 0;
}

bool UpToPi(const Angle& a) { return a.half == 0 || (a.half == 1 && a.v.y == 0); }

struct SweepEnds {
    std::set<P> drawn;
    P first, last;
    bool any = false;
};

SweepEnds Sweep(const Arc& a) {
    const std::vector<Copy> copies = Copies(a.e);
    d::Vec rs{a.xs - a.e.cx, a.ys - a.e.cy}, re{a.xe - a.e.cx, a.ye - a.e.cy};
    if (rs.x == 0 && rs.y == 0) rs = {1, 0};
    if (re.x == 0 && re.y == 0) re = {1, 0};
    const Angle as = AngleOf(rs, a.cw, false), ae = AngleOf(re, a.cw, true);
    const int span = Compare(as, ae);
    SweepEnds out;
    auto run = [&](bool full) {
        std::vector<std::pair<std::pair<int, i64>, P>> in;
        for (const Copy& c : copies) {
            const bool firstHalf = a.cw ? c.quadrant <= 1 : c.quadrant >= 2;
            // A zero folded offset takes the true one (+x at the centre itself).
            d::Vec dir = c.fold;
            if (dir.x == 0 && dir.y == 0) dir = {c.px.x - a.e.cx, c.px.y - a.e.cy};
            if (dir.x == 0 && dir.y == 0) dir = {1, 0};
            const Angle cc = AngleOf(dir, a.cw, !firstHalf);
            const int vsStart = Compare(cc, as), vsEnd = Compare(cc, ae);
            const bool afterStart = vsStart > 0 || (vsStart == 0 && UpToPi(as));
            const bool beforeEnd = vsEnd < 0 || (vsEnd == 0 && !UpToPi(ae));
            const bool on = full || (span < 0 ? afterStart && beforeEnd : afterStart || beforeEnd);
            if (on) in.push_back({{afterStart ? 0 : 1, a.cw ? c.along : -c.along}, c.px});
        }
        std::sort(in.begin(), in.end());
        if (in.empty()) return false;
        out.first = in.front().second;
        out.last = in.back().second;
        for (auto& x : in) out.drawn.insert(x.second);
        out.any = true;
        return true;
    };
    if (!run(false)) {
        run(true);
        out.last = out.first;
        out.drawn.clear();
    }
    out.drawn.erase(out.last);
    return out;
}

// Each case (arcs with the one-pixel red pen only) drawn with the sweep rule;
// nonzero when any pixel differs from its reference.
int SweepCases(const std::vector<Case>& cases) {
    int total = 0;
    for (const Case& c : cases) {
        std::vector<Pixel> img(std::size_t(c.w) * c.h, kWhite);
        raster::Target t = raster::MakeTarget(img.data(), c.w, c.h, c.w);
        for (const Arc& a : c.arcs) {
            const SweepEnds s = Sweep(a);
            raster::Line(t, {1, kRed}, int(a.from.x), int(a.from.y), int(s.first.x), int(s.first.y));
            for (const P& p : s.drawn)
                if (p.x >= 0 && p.y >= 0 && p.x < c.w && p.y < c.h) img[std::size_t(p.y) * c.w + p.x] = kRed;
        }
        int differ = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                if (img[std::size_t(y) * c.w + x] != c.ref.At(x, y) && ++differ <= 10)
                    std::printf("  %s (%d,%d)\n", c.name.c_str(), x, y);
        std::printf("%s: %d pixels differ\n", c.name.c_str(), differ);
        total += differ;
    }
    return total == 0 ? 0 : 1;
}

// Our drawing against the sweep rule drawn here from the quadrants' copies,
// for random arcs of every size from one pixel up, thin ones included, with
// one-pixel and wider pens.
int Differential(int count) {
    std::mt19937 random(11);
    auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const int w = 60, h = 60;
    int bad = 0;
    for (int i = 0; i < count; ++i) {
        Arc a{};
        const int wide = in(0, 3) == 0 ? in(1, 3) : in(1, 40), high = in(0, 3) == 0 ? in(1, 3) : in(1, 40);
        a.l = in(2, 12);
        a.t = in(2, 12);
        a.r = a.l + wide;
        a.b = a.t + high;
        auto point = [&](int& x, int& y) {
            switch (in(0, 3)) {
                case 0: x = (a.l + a.r) / 2, y = (a.t + a.b) / 2; break;                      // the centre
                case 1: x = (a.l + a.r) / 2 + in(-1, 1) * in(0, 20), y = (a.t + a.b) / 2; break;  // on the row
                case 2: x = (a.l + a.r) / 2, y = (a.t + a.b) / 2 + in(-1, 1) * in(0, 20); break;  // on the column
                default: x = in(a.l - 5, a.r + 5), y = in(a.t - 5, a.b + 5);
            }
        };
        point(a.xs, a.ys);
        point(a.xe, a.ye);
        a.cw = in(0, 1) == 1;
        a.from = {in(0, w - 1), in(0, h - 1)};
        a.e = d::MakeEllipse(a.l, a.t, a.r, a.b);
        const int pen = in(0, 2) == 0 ? 3 : 1;
        std::vector<Pixel> ours(std::size_t(w) * h, kWhite), theirs(ours);
        raster::Target to = raster::MakeTarget(ours.data(), w, h, w), tt = raster::MakeTarget(theirs.data(), w, h, w);
        const raster::Point end = raster::ArcTo(to, {pen, kRed}, {int(a.from.x), int(a.from.y)}, a.l, a.t, a.r, a.b,
                                                {a.xs, a.ys}, {a.xe, a.ye}, a.cw);
        const SweepEnds s = Sweep(a);
        const d::Clip clip = d::ClipOf(tt);
        if (pen == 1)
            raster::Line(tt, {1, kRed}, int(a.from.x), int(a.from.y), int(s.first.x), int(s.first.y));
        else
            d::WideLine(tt, clip, kRed, pen, a.from.x, a.from.y, s.first.x, s.first.y);
        for (const P& p : s.drawn) {
            if (pen == 1)
                d::PutPixel(tt, clip, p.x, p.y, kRed);
            else
                d::PenDot(tt, clip, kRed, pen, p.x, p.y);
        }
        if (ours != theirs || end.x != s.last.x || end.y != s.last.y) {
            if (++bad <= 20)
                std::printf("differs: pen %d %s rect %d,%d,%d,%d S %d,%d E %d,%d from %lld,%lld:"
                            " end ours %d,%d sweep %lld,%lld\n",
                            pen, a.cw ? "cw" : "ccw", a.l, a.t, a.r, a.b, a.xs, a.ys, a.xe, a.ye, (long long)a.from.x,
                            (long long)a.from.y, end.x, end.y, (long long)s.last.x, (long long)s.last.y);
        }
    }
    std::printf("%d random arcs, %d differ\n", count, bad);
    return bad == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "differ") return Differential(std::atoi(argv[2]));
    if (argc < 3) {
        std::fprintf(stderr, "usage: arc_ends ends|dump|sweep|differ ... (see the source)\n");
        return 2;
    }
    const std::string mode = argv[1];
    std::vector<Case> cases;
    const int caseArgs = mode == "sweep" ? argc : 3;
    for (int i = 2; i < caseArgs; ++i) {
        cases.emplace_back();
        if (!LoadCase(argv[i], cases.back())) return 1;
    }
    if (mode == "ends") {
        PrintEnds(cases[0], argc > 3);
    } else if (mode == "dump" && argc > 3) {
        Dump(cases[0], std::atoi(argv[3]));
    } else if (mode == "sweep") {
        return SweepCases(cases);
    } else {
        std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
        return 2;
    }
    return 0;
}

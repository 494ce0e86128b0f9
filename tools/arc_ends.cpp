// Research harness for the arcs' end pixels (not shipped, not built by default).
//
//   arc_ends ends  CASE [all]   per arc: our first and last pixel against the reference's
//   arc_ends dump  CASE N       arc N's rectangle: # both, R reference only, o ours only, . ellipse
//   arc_ends rules CASE...      candidate rules for the end pixels, scored against the references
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
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/image_file.h"
#include "platform/raster.h"
#include "platform/raster_detail.h"
#include "platform/raster_ellipse.h"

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
    std::vector<P> fold;                      // their folded offsets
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

std::vector<P> Cycle(const d::Ellipse& e, std::vector<P>* folds = nullptr) {
    std::vector<d::State> states;
    d::TraceEllipse(e.a, e.b, states);
    std::vector<d::ArcPixel> pixels;
    d::ForEachTraced(e, states, [&](const d::ArcPixel& px) { pixels.push_back(px); });
    std::stable_sort(pixels.begin(), pixels.end(),
                     [](const d::ArcPixel& a, const d::ArcPixel& b) { return a.along < b.along; });
    std::vector<P> out;
    std::set<P> seen;
    for (const auto& px : pixels)
        if (seen.insert({px.x, px.y}).second) {
            out.push_back({px.x, px.y});
            if (folds) folds->push_back({px.fold.x, px.fold.y});
        }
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
            a.cycle = Cycle(a.e, &a.fold);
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
        std::printf("arc %3zu %s %dx%d S %d,%d E %d,%d c %lld,%lld | first ours %s ref %s (%+d) | last ours %s ref %s (%+d)%s\n",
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

// ---- candidate rules ----

struct V2 {
    double x, y;
};

// A rule picks one pixel of the cycle for a ray through `point`.
struct Rule {
    std::string name;
    std::function<int(const Arc&, V2 point)> pick;
};

// Angle from ray r to w in the drawing direction, in [0, 2 pi); exactly 0 on the ray.
double Rel(V2 r, V2 w, bool cw) {
    const double cross = r.x * w.y - r.y * w.x, dot = r.x * w.x + r.y * w.y;
    if (cross == 0 && dot > 0) return 0;
    double a = std::atan2(cross, dot);  // clockwise on the screen is positive
    if (!cw) a = -a;
    if (a < 0) a += 2 * M_PI;
    return a;
}

enum class Centre { Integer, Middle, Corner, Fold };  // (cx, cy); (L+R-1)/2; (L+R)/2; folded offsets

V2 CentreOf(const Arc& a, Centre c) {
    switch (c) {
        case Centre::Integer:
        case Centre::Fold: return {double(a.e.cx), double(a.e.cy)};
        case Centre::Middle: return {(a.e.left + a.e.right - 1) / 2.0, (a.e.top + a.e.bottom - 1) / 2.0};
        case Centre::Corner: return {(a.e.left + a.e.right) / 2.0, (a.e.top + a.e.bottom) / 2.0};
    }
    return {0, 0};
}

// Where the ray from c through p meets the ellipse around the middle with radii (ra, rb).
V2 Meet(const Arc& a, V2 c, V2 p, double grow) {
    const V2 m = CentreOf(a, Centre::Middle);
    const double ra = a.e.a / 2.0 + grow, rb = a.e.b / 2.0 + grow;
    V2 dir{p.x - c.x, p.y - c.y};
    if (dir.x == 0 && dir.y == 0) dir = {1, 0};
    const double ox = (c.x - m.x) / ra, oy = (c.y - m.y) / rb, dx = dir.x / ra, dy = dir.y / rb;
    const double A = dx * dx + dy * dy, B = 2 * (ox * dx + oy * dy), C = ox * ox + oy * oy - 1;
    const double t = (-B + std::sqrt(std::max(0.0, B * B - 4 * A * C))) / (2 * A);
    return {c.x + t * dir.x, c.y + t * dir.y};
}

std::vector<Rule> MakeRules() {
    std::vector<Rule> rules;
    const char* centreNames[] = {"int", "mid", "corner", "fold"};
    const double offsets[] = {0, -0.5, 0.5};
    const char* offsetNames[] = {"pt+0", "pt-.5", "pt+.5"};
    for (int ci = 0; ci < 4; ++ci)
        for (int oi = 0; oi < 3; ++oi) {
            const Centre centre = Centre(ci);
            const double off = offsets[oi];
            const std::string base = std::string(centreNames[ci]) + " " + offsetNames[oi] + " ";
            auto rels = [centre, off](const Arc& a, V2 point) {
                const V2 c = CentreOf(a, centre);
                const V2 r{point.x + off - c.x, point.y + off - c.y};
                const V2 ray = r.x == 0 && r.y == 0 ? V2{1, 0} : r;
                std::vector<double> out;
                for (std::size_t k = 0; k < a.cycle.size(); ++k) {
                    const P p = a.cycle[k];
                    const V2 w = centre == Centre::Fold ? V2{double(a.fold[k].x), double(a.fold[k].y)}
                                                        : V2{p.x - c.x, p.y - c.y};
                    out.push_back(Rel(ray, w.x == 0 && w.y == 0 ? V2{1, 0} : w, a.cw));
                }
                return out;
            };
            // The first pixel at or after the ray (or strictly after), and the one before it.
            for (int strict = 0; strict < 2; ++strict)
                for (int before = 0; before < 2; ++before) {
                    std::string name = base + (before ? (strict ? "last<=ray" : "last<ray") : (strict ? "first>ray" : "first>=ray"));
                    rules.push_back({name, [=](const Arc& a, V2 point) {
                                         std::vector<double> r = rels(a, point);
                                         int best = 0;
                                         double bestRel = 1e9;
                                         for (std::size_t k = 0; k < r.size(); ++k) {
                                             const double v = strict && r[k] == 0 ? 2 * M_PI : r[k];
                                             if (v < bestRel) bestRel = v, best = int(k);
                                         }
                                         return before ? Next(best, -1, int(r.size()), a.cw) : best;
                                     }});
                }
            // The nearest in angle; ties to the earlier or the later.
            for (int later = 0; later < 2; ++later)
                rules.push_back({base + (later ? "nearest-angle tie later" : "nearest-angle tie earlier"),
                                 [=](const Arc& a, V2 point) {
                                     std::vector<double> r = rels(a, point);
                                     const int n = int(r.size());
                                     int best = 0;
                                     double bestD = 1e9;
                                     for (int k = 0; k < n; ++k) {
                                         const double dd = std::min(r[k], 2 * M_PI - r[k]);
                                         if (dd < bestD - 1e-12) bestD = dd, best = k;
                                     }
                                     // among ties pick by direction
                                     for (int k = 0; k < n; ++k) {
                                         const double dd = std::min(r[k], 2 * M_PI - r[k]);
                                         if (std::fabs(dd - bestD) < 1e-12 && k != best) {
                                             const bool kLater = r[k] < M_PI;
                                             if (kLater == bool(later)) best = k;
                                         }
                                     }
                                     return best;
                                 }});
            // Nearest pixel to where the ray meets the continuous ellipse (pixel centres, or grown by half).
            for (int grow = 0; grow < 2; ++grow)
                for (int later = 0; later < 2; ++later)
                    rules.push_back({base + (grow ? "meet(grown) " : "meet ") + (later ? "tie later" : "tie earlier"),
                                     [=](const Arc& a, V2 point) {
                                         const V2 c = CentreOf(a, centre);
                                         const V2 m = Meet(a, c, {point.x + off, point.y + off}, grow ? 0.5 : 0);
                                         std::vector<double> r = rels(a, point);
                                         const int n = int(a.cycle.size());
                                         int best = 0;
                                         double bestD = 1e18;
                                         for (int k = 0; k < n; ++k) {
                                             const double dx = a.cycle[k].x - m.x, dy = a.cycle[k].y - m.y;
                                             const double dd = dx * dx + dy * dy;
                                             if (dd < bestD - 1e-9) {
                                                 bestD = dd, best = k;
                                             } else if (dd < bestD + 1e-9 && (r[k] < M_PI) == bool(later)) {
                                                 best = k;
                                             }
                                         }
                                         return best;
                                     }});
        }
    return rules;
}

struct Score {
    int arcs = 0, starts = 0, ends = 0, both = 0;
};

Score ScoreRules(const std::vector<Case>& cases, const Rule& first, const Rule& last) {
    Score s;
    for (const Case& c : cases) {
        if (!c.cells) continue;
        for (const Arc& a : c.arcs) {
            if (a.refEnds.empty()) continue;
            ++s.arcs;
            const int f = first.pick(a, {double(a.xs), double(a.ys)});
            const int l = last.pick(a, {double(a.xe), double(a.ye)});
            bool fs = false, ls = false, bs = false;
            for (auto [rf, rl] : a.refEnds) {
                fs |= rf == f;
                ls |= rl == l;
                bs |= rf == f && rl == l;
            }
            s.starts += fs;
            s.ends += ls;
            s.both += bs;
        }
    }
    return s;
}

// The ends where the named rules miss the reference, with the pixels around them:
// folded offset, true offset from the integer centre; * the reference's, ^ the rule's.
void Fails(const std::vector<Case>& cases, const std::string& firstName, const std::string& lastName) {
    const std::vector<Rule> rules = MakeRules();
    const Rule* rf = nullptr;
    const Rule* rl = nullptr;
    for (const Rule& r : rules) {
        if (r.name == firstName) rf = &r;
        if (r.name == lastName) rl = &r;
    }
    if (!rf || !rl) {
        std::fprintf(stderr, "no such rule\n");
        return;
    }
    for (const Case& c : cases)
        for (std::size_t i = 0; i < c.arcs.size(); ++i) {
            const Arc& a = c.arcs[i];
            if (a.refEnds.empty()) continue;
            const int n = int(a.cycle.size());
            for (int which = 0; which < 2; ++which) {
                const V2 pt = which ? V2{double(a.xe), double(a.ye)} : V2{double(a.xs), double(a.ys)};
                const int got = (which ? rl : rf)->pick(a, pt);
                std::set<int> want;
                for (auto e : a.refEnds) want.insert(which ? e.second : e.first);
                if (want.count(got)) continue;
                const int idx = *want.begin();
                std::printf("%s %3zu %s %s %dx%d ray %+lld,%+lld rowmid %+lld colmid %+lld:", c.name.c_str(), i,
                            which ? "last " : "first", a.cw ? "cw " : "ccw", a.r - a.l, a.b - a.t,
                            (long long)(pt.x - a.e.cx), (long long)(pt.y - a.e.cy),
                            (long long)(2 * pt.y - (a.e.top + a.e.bottom - 1)),
                            (long long)(2 * pt.x - (a.e.left + a.e.right - 1)));
                for (int k = -3; k <= 3; ++k) {
                    const int j = Next(idx, k, n, a.cw);
                    std::printf(" %s%s%lld,%lld(%lld,%lld)", want.count(j) ? "*" : "", j == got ? "^" : "",
                                (long long)a.fold[j].x, (long long)a.fold[j].y, (long long)(a.cycle[j].x - a.e.cx),
                                (long long)(a.cycle[j].y - a.e.cy));
                }
                std::printf("\n");
            }
        }
}

// Per arc end whose ray passes exactly through folded offsets: how many of
// those pixels the reference counts as on the arc, against the geometry.
// Ends without such pixels are checked against "first at or after the ray" /
// "last at or before the ray" in folded offsets.
void OnRay(const std::vector<Case>& cases) {
    int plainOk = 0, plainBad = 0;
    for (const Case& c : cases)
        for (std::size_t i = 0; i < c.arcs.size(); ++i) {
            const Arc& a = c.arcs[i];
            if (a.refEnds.empty()) continue;
            const int n = int(a.cycle.size());
            for (int which = 0; which < 2; ++which) {
                const P pt = which ? P{a.xe, a.ye} : P{a.xs, a.ys};
                d::Vec ray{pt.x - a.e.cx, pt.y - a.e.cy};
                if (ray.x == 0 && ray.y == 0) ray = {1, 0};
                std::vector<int> on;
                for (int k = 0; k < n; ++k) {
                    const d::Vec f{a.fold[k].x, a.fold[k].y};
                    if (d::SameDirection<i64>(ray, f)) on.push_back(k);
                }
                std::set<int> want;
                for (auto e : a.refEnds) want.insert(which ? e.second : e.first);
                if (on.empty()) {
                    const Rule* r = nullptr;
                    static const std::vector<Rule> rules = MakeRules();
                    for (const Rule& q : rules)
                        if (q.name == (which ? "fold pt+0 last<=ray" : "fold pt+0 first>=ray")) r = &q;
                    const bool ok = want.count(r->pick(a, {double(pt.x), double(pt.y)})) > 0;
                    ok ? ++plainOk : ++plainBad;
                    if (!ok) std::printf("%s %zu %s: no pixel on the ray and the plain rule misses\n", c.name.c_str(), i, which ? "last" : "first");
                    continue;
                }
                // order the on-ray pixels along the drawing direction
                const int head = [&] {
                    for (int k : on)
                        if (std::find(on.begin(), on.end(), Next(k, -1, n, a.cw)) == on.end()) return k;
                    return on[0];
                }();
                std::string counts;
                for (int w : want) {
                    int included = -9;
                    const int m = int(on.size());
                    if (!which) {
                        for (int j = 0; j <= m; ++j)
                            if (Next(head, j, n, a.cw) == w) included = m - j;
                    } else {
                        for (int j = -1; j < m; ++j)
                            if (Next(head, j, n, a.cw) == w) included = j + 1;
                    }
                    counts += std::to_string(included) + " ";
                }
                std::printf("%-11s %3zu %s %s %dx%d ox%lld oy%lld ray %+3lld,%+3lld rowmid %+3lld colmid %+3lld on %zu incl %s:", c.name.c_str(), i,
                            which ? "last " : "first", a.cw ? "cw " : "ccw", a.r - a.l, a.b - a.t, (long long)a.e.ox,
                            (long long)a.e.oy, (long long)ray.x, (long long)ray.y,
                            (long long)(2 * pt.y - (a.e.top + a.e.bottom - 1)),
                            (long long)(2 * pt.x - (a.e.left + a.e.right - 1)), on.size(), counts.c_str());
                for (int j = 0; j < int(on.size()); ++j) {
                    const int k = Next(head, j, n, a.cw);
                    std::printf(" (%lld,%lld)", (long long)(a.cycle[k].x - a.e.cx), (long long)(a.cycle[k].y - a.e.cy));
                }
                std::printf("\n");
            }
        }
    std::printf("ends with no pixel on the ray: %d follow the plain rule, %d do not\n", plainOk, plainBad);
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
            c.along = (i64(k) << 36) + (k == 0 || k == 2 ? q - u : u - q);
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
            const Angle ac = AngleOf(c.fold.x == 0 && c.fold.y == 0 ? d::Vec{1, 0} : c.fold, true, false);
            Angle cc = AngleOf(c.fold, a.cw, !firstHalf);
            if (c.fold.x == 0 && c.fold.y == 0) cc = ac;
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

void SweepCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        std::vector<Pixel> img(std::size_t(c.w) * c.h, kWhite);
        raster::Target t = raster::MakeTarget(img.data(), c.w, c.h, c.w);
        std::vector<int> arcOf(img.size(), -1);
        for (std::size_t i = 0; i < c.arcs.size(); ++i) {
            const Arc& a = c.arcs[i];
            const SweepEnds s = Sweep(a);
            raster::Line(t, {1, kRed}, int(a.from.x), int(a.from.y), int(s.first.x), int(s.first.y));
            for (const P& p : s.drawn)
                if (p.x >= 0 && p.y >= 0 && p.x < c.w && p.y < c.h) img[std::size_t(p.y) * c.w + p.x] = kRed;
        }
        int differ = 0;
        std::set<int> arcs;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                if (img[std::size_t(y) * c.w + x] != c.ref.At(x, y)) {
                    if (++differ <= 10) std::printf("  %s (%d,%d)\n", c.name.c_str(), x, y);
                }
        std::printf("%s: %d pixels differ\n", c.name.c_str(), differ);
    }
}

void Rules(const std::vector<Case>& cases) {
    const std::vector<Rule> rules = MakeRules();
    std::vector<std::pair<int, std::string>> starts, ends;
    for (const Rule& r : rules) {
        const Score s = ScoreRules(cases, r, r);
        starts.push_back({s.starts, r.name});
        ends.push_back({s.ends, r.name});
        std::printf("%-45s first %4d  last %4d  both %4d  of %d\n", r.name.c_str(), s.starts, s.ends, s.both, s.arcs);
    }
}

// Per arc end: the reference's pixel and its neighbours along the drawing
// direction with their signed angles (degrees) from the ray, seen from the
// integer centre and from the middle.
void Angles(const Case& c) {
    for (std::size_t i = 0; i < c.arcs.size(); ++i) {
        const Arc& a = c.arcs[i];
        if (a.refEnds.empty()) continue;
        const int n = int(a.cycle.size());
        for (int which = 0; which < 2; ++which) {
            const int idx = which ? a.refEnds.front().second : a.refEnds.front().first;
            const V2 pt = which ? V2{double(a.xe), double(a.ye)} : V2{double(a.xs), double(a.ys)};
            std::printf("arc %3zu %s %s %dx%d pt %+.1f,%+.1f:", i, which ? "last " : "first", a.cw ? "cw " : "ccw",
                        a.r - a.l, a.b - a.t, pt.x - CentreOf(a, Centre::Middle).x, pt.y - CentreOf(a, Centre::Middle).y);
            for (int k = -2; k <= 2; ++k) {
                const int j = Next(idx, k, n, a.cw);
                const P p = a.cycle[std::size_t(j)];
                std::printf(" %s", k == 0 ? "[" : "");
                for (Centre ce : {Centre::Integer, Centre::Middle}) {
                    const V2 cc = CentreOf(a, ce);
                    double r = Rel({pt.x - cc.x, pt.y - cc.y}, {p.x - cc.x, p.y - cc.y}, a.cw) * 180 / M_PI;
                    if (r > 180) r -= 360;
                    std::printf("%s%+.1f", ce == Centre::Integer ? "" : "/", r);
                }
                std::printf("%s", k == 0 ? "]" : "");
            }
            bool several = false;
            for (auto e : a.refEnds) several |= (which ? e.second : e.first) != idx;
            std::printf("%s\n", several ? " several" : "");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: arc_ends ends|dump|rules CASE... (see the source)\n");
        return 2;
    }
    const std::string mode = argv[1];
    std::vector<Case> cases;
    const int caseArgs = mode == "rules" || mode == "onray" || mode == "sweep" ? argc : mode == "fails" ? argc - 2 : 3;
    for (int i = 2; i < caseArgs; ++i) {
        cases.emplace_back();
        if (!LoadCase(argv[i], cases.back())) return 1;
    }
    if (mode == "ends") {
        PrintEnds(cases[0], argc > 3);
    } else if (mode == "dump" && argc > 3) {
        Dump(cases[0], std::atoi(argv[3]));
    } else if (mode == "angles") {
        Angles(cases[0]);
    } else if (mode == "fails") {
        Fails(cases, argv[argc - 2], argv[argc - 1]);
    } else if (mode == "onray") {
        OnRay(cases);
    } else if (mode == "sweep") {
        SweepCases(cases);
    } else if (mode == "rules") {
        Rules(cases);
    } else {
        std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
        return 2;
    }
    return 0;
}

// The zones file on any bytes: each is read to zones or refused with a
// problem that names the file and a line within it; nothing crashes,
// overruns or hangs. A zones file it takes has named zones (no blanks
// round a name, no name twice) of rings of three corners or more; and
// points on, beside and between its corners and edges lie in a zone
// exactly when a plain count says so: the point moved right by 2^-40 and
// down by 2^-80 (off every edge and every corner's row of 32-bit corners,
// with no crossing between it and the point), the edges that cross its row
// to its right counted in exact fractions.
#include <gmpxx.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "data/zones_file.h"
#include "fuzz_check.h"

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

bool PlainInside(const Zone& zone, std::int64_t px, std::int64_t py) {
    const mpq_class x = mpq_class(mpz_class(static_cast<long>(px))) + mpq_class(1, 1UL << 40);
    const mpq_class y = mpq_class(mpz_class(static_cast<long>(py))) + mpq_class(1) / mpq_class(mpz_class(1) << 80);
    bool inside = false;
    for (const auto& ring : zone.rings)
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const mpq_class ax(long(ring[i].x)), ay(long(ring[i].y));
            const mpq_class bx(long(ring[(i + 1) % ring.size()].x)), by(long(ring[(i + 1) % ring.size()].y));
            if ((ay < y) == (by < y)) continue;  // the edge does not cross the row
            // Where it crosses the row.
            const mpq_class crossing = ax + (y - ay) * (bx - ax) / (by - ay);
            if (x < crossing) inside = !inside;
        }
    return inside;
}

// Points worth asking about: corners and their neighbours, whole points on
// edges, points in the zone's box; as many as keep the plain count quick.
std::vector<std::pair<std::int64_t, std::int64_t>> PointsOf(const Zone& zone, std::mt19937_64& random) {
    std::vector<ZoneCorner> corners;
    std::vector<std::pair<ZoneCorner, ZoneCorner>> edges;
    for (const auto& ring : zone.rings)
        for (std::size_t i = 0; i < ring.size(); ++i) {
            corners.push_back(ring[i]);
            edges.push_back({ring[i], ring[(i + 1) % ring.size()]});
        }
    const std::size_t budget = std::clamp<std::size_t>(40000 / edges.size(), 4, 40);
    std::vector<std::pair<std::int64_t, std::int64_t>> points;
    const auto pick = [&](std::size_t n) { return std::size_t(random() % n); };
    for (std::size_t k = 0; k < budget / 4; ++k) {
        const ZoneCorner c = corners[pick(corners.size())];
        const int dx = int(random() % 3) - 1, dy = int(random() % 3) - 1;
        points.push_back({std::int64_t(c.x) + dx, std::int64_t(c.y) + dy});
        points.push_back({c.x, c.y});
        // A whole point on an edge: one of the steps of gcd(dx, dy) from its start.
        const auto [a, b] = edges[pick(edges.size())];
        const std::int64_t ex = std::int64_t(b.x) - a.x, ey = std::int64_t(b.y) - a.y;
        const std::int64_t steps = std::gcd(ex, ey);
        const std::int64_t s = steps == 0 ? 0 : std::int64_t(random() % std::uint64_t(steps + 1));
        points.push_back({a.x + (steps == 0 ? 0 : ex / steps * s), a.y + (steps == 0 ? 0 : ey / steps * s)});
        // Somewhere in the box of two corners.
        const ZoneCorner p = corners[pick(corners.size())], q = corners[pick(corners.size())];
        const auto within = [&](int u, int v) {
            const std::int64_t low = std::min(u, v), span = std::int64_t(std::max(u, v)) - low;
            return low + std::int64_t(random() % std::uint64_t(span + 1));
        };
        points.push_back({within(p.x, q.x), within(p.y, q.y)});
    }
    return points;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const InputResult<std::vector<Zone>> read = ParseZones(text, "zones.txt");
    if (!read) {
        const InputProblem& problem = read.Problem();
        CHECK(problem.what == "zones file" && problem.file == "zones.txt" && !problem.reason.empty());
        CHECK(problem.line >= 0 && problem.line <= std::count(text.begin(), text.end(), '\n') + 1);
        return 0;
    }
    const std::vector<Zone>& zones = read.Value();
    CHECK(!zones.empty());
    std::seed_seq seed(text.begin(), text.end());
    std::mt19937_64 random(seed);
    for (std::size_t z = 0; z < zones.size(); ++z) {
        const Zone& zone = zones[z];
        CHECK(!zone.name.empty() && !Blank(zone.name.front()) && !Blank(zone.name.back()));
        for (std::size_t other = 0; other < z; ++other) CHECK(zones[other].name != zone.name);
        CHECK(!zone.rings.empty());
        for (const auto& ring : zone.rings) CHECK(ring.size() >= 3);
        if (z >= 8) continue;  // the rule is held on the first few
        for (const auto& [x, y] : PointsOf(zone, random)) CHECK(ZoneContains(zone, x, y) == PlainInside(zone, x, y));
    }
    return 0;
}

/*
 * Groups the result rows by zone, then writes a heading and one line per zone, in the order the
 * zones were given. The statistics are taken in pixels and converted to metres only when printed,
 * so the scale affects the text alone.
 */
#include "frame/zone_table.h"

#include <algorithm>

#include "data/metric_set.h"
#include "data/number_text.h"

namespace {

// Never cuts: text already as wide as its column comes back whole, and wider text pushes the later
// columns right.
std::string Padded(std::string text, std::size_t width, bool right) {
    if (text.size() >= width) return text;
    return right ? std::string(width - text.size(), ' ') + text : text + std::string(width - text.size(), ' ');
}

}  // namespace

std::string ZoneTableText(const std::vector<ResultRow>& rows, const std::vector<Zone>& zones, const Scale& scale) {
    if (zones.empty()) return "";
    // The length of the heading "zone", the least this column can be.
    std::size_t nameWidth = 4;
    for (const Zone& zone : zones) nameWidth = std::max(nameWidth, zone.name.size());
    const std::string unit = scale.Has() ? " m" : " px";
    const auto distance = [&](double pixels) { return NumberText("%.3f", scale.Has() ? scale.Metres(pixels) : pixels) + unit; };
    std::string text = "\n" + Padded("zone", nameWidth, false) + "   rows" + Padded("median", 13, true) +
                       Padded("p90", 13, true) + "  zone_hit\n";
    const std::vector<ZoneRows> byZone = RowsByZone(zones, rows);
    for (std::size_t z = 0; z < zones.size(); ++z) {
        const ZoneRows& zone = byZone[z];
        std::string line = Padded(zones[z].name, nameWidth, false) + Padded(std::to_string(zone.rows.size()), 7, true);
        // A zone without rows shows 0 and ends there: it has no errors to take percentiles of, and
        // its hit rate is dereferenced without a check.
        if (!zone.rows.empty()) {
            std::vector<double> errors;
            for (std::size_t row : zone.rows) errors.push_back(rows[row].distance);
            const ErrorSample sample(errors);
            line += Padded(distance(sample.Percentile(Percent(50), PercentileMethod::Linear)), 13, true) +
                    Padded(distance(sample.Percentile(Percent(90), PercentileMethod::Linear)), 13, true) +
                    Padded(NumberText("%.3f", *ZoneHitRate(zone)), 10, true);
        }
        text += line + "\n";
    }
    return text;
}

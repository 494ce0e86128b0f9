/*
 * Builds the JSON of figures, distances and intervals, writing null for an absent number so that
 * its key stays in the object.
 */
#include "app/plot/figure_json.h"

Json Optional(const std::optional<double>& value) { return value ? Json(*value) : Json(nullptr); }

Json Distance(double pixels, const std::optional<double>& metres) { return Json{{"px", pixels}, {"m", Optional(metres)}}; }

// The interval of a figure as its "ci" object.
Json IntervalJson(const FigureValue& v, const BootstrapOptions& options) {
    const Percent& level = options.level;
    // A level without decimals is written as an integer, 95 and not 95.0.
    Json ci{{"level", level.Scale() == 0 ? Json(level.Digits()) : Json(level.Value())}};
    // A figure without an interval still gets a "ci" with null bounds, and the bootstrap's
    // settings follow in either case.
    if (!v.interval) {
        ci["lo"] = nullptr;
        ci["hi"] = nullptr;
    } else if (v.distance) {
        const auto metre = [&](bool low) -> std::optional<double> {
            if (!v.intervalMetres) return std::nullopt;
            return low ? v.intervalMetres->lo : v.intervalMetres->hi;
        };
        ci["lo"] = Distance(v.interval->lo, metre(true));
        ci["hi"] = Distance(v.interval->hi, metre(false));
    } else {
        ci["lo"] = v.interval->lo;
        ci["hi"] = v.interval->hi;
    }
    ci["method"] = IntervalMethodName(options.method);
    ci["resamples"] = options.resamples;
    ci["seed"] = options.seed;
    ci["block"] = options.block;
    return ci;
}

Json FigureJson(const FigureValue& v, const std::optional<BootstrapOptions>& intervals) {
    // The value is read before the test for a missing one, so a Rows figure must have a value. It
    // never gets a "ci".
    if (v.figure.kind == FigureKind::Rows) return Json(static_cast<long long>(*v.value));
    if (!v.value) return Json(nullptr);
    if (!v.distance) return intervals ? Json{{"value", *v.value}, {"ci", IntervalJson(v, *intervals)}} : Json(*v.value);
    Json figure = Distance(*v.value, v.metres);
    if (intervals) figure["ci"] = IntervalJson(v, *intervals);
    return figure;
}


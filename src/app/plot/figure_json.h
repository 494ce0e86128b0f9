// The JSON of figures, for every JSON output: a distance as {"px", "m"}, a
// count or a fraction as a number, and with intervals each figure's "ci".
#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "data/error_figures.h"

using Json = nlohmann::ordered_json;

// The number, or null.
Json Optional(const std::optional<double>& value);
// {"px": pixels, "m": metres or null}.
Json Distance(double pixels, const std::optional<double>& metres);
// The interval of a figure as its "ci" object.
Json IntervalJson(const FigureValue& v, const BootstrapOptions& options);
// The figure: rows a whole number, a distance {"px", "m"} (with its "ci"), a
// fraction or an angle a number ({"value", "ci"} with intervals); null without a value.
Json FigureJson(const FigureValue& v, const std::optional<BootstrapOptions>& intervals);

#include "data/finite_errors.h"

#include <cmath>

namespace {

// Which unit of a distance given in `unit` is not a finite number: "" for its
// own, " in metres" or " in pixels" for the other; nothing when both are.
std::optional<std::string> NonFiniteUnit(double distance, ErrorUnit unit, const Scale& scale) {
    if (!std::isfinite(distance)) return std::string();
    if (!scale.Has()) return std::nullopt;
    const bool metres = unit == ErrorUnit::Metres;
    const double other = metres ? scale.Pixels(distance) : scale.Metres(distance);
    if (std::isfinite(other)) return std::nullopt;
    return std::string(metres ? " in pixels" : " in metres");
}

}  // namespace

std::optional<NonFiniteError> FirstNonFiniteError(const std::vector<double>& errors,
                                                  const std::vector<double>& penalised, ErrorUnit unit,
                                                  const Scale& scale) {
    for (std::size_t row = 0; row < errors.size(); ++row) {
        if (const auto where = NonFiniteUnit(errors[row], unit, scale)) return NonFiniteError{row, "the error" + *where};
        if (row < penalised.size())
            if (const auto where = NonFiniteUnit(penalised[row], unit, scale))
                return NonFiniteError{row, "the penalised error" + *where};
    }
    return std::nullopt;
}

std::string NonFiniteErrorLine(const NonFiniteError& bad, const std::string& kind, const std::string& name) {
    return kind + " '" + name + "' row " + std::to_string(bad.row + 1) + ": " + bad.what + " is not a finite number";
}

// Errors too large to be numbers: points far apart in metres, a penalty
// times floors far apart, or a distance turned into the other unit by a
// scale. Figures over them would be infinite or undefined, so such a row is
// found and named instead.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "data/scale.h"

struct NonFiniteError {
    std::size_t row;  // from 0
    std::string what; // "the error", "the penalised error in metres"
};

// The first row whose error, or penalised error when `penalised` has one a
// row, is not a finite number in `unit` or, with a scale, in the other unit.
std::optional<NonFiniteError> FirstNonFiniteError(const std::vector<double>& errors,
                                                  const std::vector<double>& penalised, ErrorUnit unit,
                                                  const Scale& scale);

// The one line that refuses such a row of the file `kind` `name`, its row
// counted from 1: "results file 'walk.txt' row 2: the error in metres is
// not a finite number".
std::string NonFiniteErrorLine(const NonFiniteError& bad, const std::string& kind, const std::string& name);

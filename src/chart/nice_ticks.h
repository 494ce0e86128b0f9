// Axis ticks at round numbers: steps of 1, 2 or 5 times a power of ten, or
// powers of ten on a logarithmic axis.
#pragma once

#include <string>
#include <vector>

struct NiceTicks {
    double step = 1;
    std::vector<double> values;  // first <= low, last >= high, `step` apart
};

// The largest magnitude the ticks take as they are: a chart scales data
// beyond it by a power of ten first, so that no tick overflows.
constexpr double kLargestTickedValue = 1e300;

// The finest round step that covers [low, high] in at most `maxIntervals`
// intervals and is at least `minStep` (1 for row numbers). The values are
// exact multiples of the step (0.3, not 0.30000000000000004). An empty range
// (high <= low, or thinner than 1e-12 of its ends) is widened upwards by
// max(|low|, 1); a range that is not finite, or reaches beyond
// ±kLargestTickedValue, gives the ticks of [0, 1].
NiceTicks MakeNiceTicks(double low, double high, int maxIntervals, double minStep = 0);

// Powers of ten from the one at or below `low` to the one at or above
// `high` (0 < low < high), every k-th one where there are more than
// `maxIntervals` decades, with the 2s and 5s between them where there are
// at most two. `step` is the ratio of one power to the next (10, 100 …; 0
// with the 2s and 5s). Not finite or not positive: the ticks 1 and 10.
NiceTicks MakeLogTicks(double low, double high, int maxIntervals);

// The label of tick `value` of a step `step`: as many decimals as the step
// needs ("0.2", "15", "0.005"), or a short exponent form for the very large
// and very small ("2e8", "1.5e-7").
std::string TickLabel(double value, double step);

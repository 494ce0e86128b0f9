// Uniform doubles on [0, 1) from the project's random stream, the same on
// every machine, for the tests' generated cases.
#pragma once

#include "data/random_stream.h"

inline double Uniform(RandomStream& random) { return double(random.Next() >> 11) * 0x1p-53; }

// A random stream of our own, so that a seed gives the same numbers on every
// machine, library and compiler: xoshiro256** (Blackman and Vigna), its state
// filled from the seed by SplitMix64, and whole numbers below a bound by
// Lemire's multiply-and-reject, which takes no modulo bias.
#pragma once

#include <cstdint>

class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed);

    std::uint64_t Next();
    // Uniform on 0 .. bound - 1; bound > 0.
    std::uint64_t Below(std::uint64_t bound);

private:
    std::uint64_t m_state[4];
};

// The seed used when none is given.
inline constexpr std::uint64_t kDefaultSeed = 20240611;

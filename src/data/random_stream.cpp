/*
 * Turns a seed into a repeatable sequence of 64-bit numbers. The constructor draws the four state
 * words from one running counter, Next steps them, and Below scales what Next returns, at times
 * using up more than one number.
 */
#include "data/random_stream.h"

namespace {

std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

RandomStream::RandomStream(std::uint64_t seed) {
    for (std::uint64_t& word : m_state) word = SplitMix64(seed);
}

std::uint64_t RandomStream::Next() {
    const std::uint64_t result = RotateLeft(m_state[1] * 5, 7) * 9;
    const std::uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = RotateLeft(m_state[3], 45);
    return result;
}

std::uint64_t RandomStream::Below(std::uint64_t bound) {
    __extension__ using Wide = unsigned __int128;
    Wide product = Wide(Next()) * bound;
    auto low = std::uint64_t(product);
    if (low < bound) {
        // Unsigned wrap-around makes this 2^64 mod bound: for 10 it is 6, so low values 0 to 5 are
        // drawn again. Being below bound, it needs no division when low is not.
        const std::uint64_t threshold = (0 - bound) % bound;
        while (low < threshold) {
            product = Wide(Next()) * bound;
            low = std::uint64_t(product);
        }
    }
    return std::uint64_t(product >> 64);
}

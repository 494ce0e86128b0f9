// The shared parts of ErrorSample's passes over large samples (error_sample.cpp):
// stretches of fixed blocks for threads, and the radix selection of an order
// statistic among values computed as they are read.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace sample_passes {

// The errors are summed in blocks of this many, each block on its own and the
// blocks' sums then in order: the same sums whatever the number of threads.
constexpr std::size_t kSumBlock = std::size_t(1) << 16;
// Passes over the errors share them out among threads, one for each this
// many (each thread's counts take 256 KiB), at most 8.
constexpr std::size_t kErrorsPerThread = std::size_t(1) << 17;

inline unsigned ThreadsFor(std::size_t n) {
    // One thread below two shares, without asking the system for its count
    // (glibc reads it from a file each time: a plot's sample would pay more
    // for the question than for its sums).
    if (n < 2 * kErrorsPerThread) return 1;
    const unsigned most = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    return unsigned(std::clamp<std::size_t>(n / kErrorsPerThread, 1, most));
}

// work(first, last, part) for `parts` stretches of [0, blocks), in threads.
template <class Work>
void ForBlocks(std::size_t blocks, unsigned parts, Work&& work) {
    std::vector<std::thread> threads;
    for (unsigned p = 1; p < parts; ++p)
        threads.emplace_back([&work, blocks, parts, p] { work(blocks * p / parts, blocks * (p + 1) / parts, p); });
    work(0, blocks / parts, 0);
    for (std::thread& t : threads) t.join();
}

// Buckets of a count: at most 2^16 of them, over the keys' range at first,
// then within the bucket that holds the rank.
constexpr int kDigitBits = 16;

// The number of bits of x: 0 for 0.
inline int BitLength(std::uint64_t x) { return x == 0 ? 0 : 64 - __builtin_clzll(x); }

// The double's bits as an unsigned key in the same order.
inline std::uint64_t KeyOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits >> 63 ? ~bits : bits | (std::uint64_t(1) << 63);
}

inline double ValueOf(std::uint64_t key) {
    const std::uint64_t bits = key >> 63 ? key & ~(std::uint64_t(1) << 63) : ~key;
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The values of ranks k and k + 1 (when that is at hand) among value(i) for
// i < n, whose keys lie from `lowKey` to `highKey`.
//
// A radix selection on the keys: count the values in up to 2^16 buckets of the
// keys' range, go to the bucket that holds rank k, and count again within
// it, until few values remain there; copy those out and select among them.
// The values stay in their order, the passes are few (the first count can be
// kept for the next ranks; values over a few powers of two need one count and
// one copy), and the copy is at most a sixteenth of them.
template <class Value>
std::pair<double, std::optional<double>> SelectRank(std::size_t n, const Value& value, std::uint64_t lowKey,
                                                    std::uint64_t highKey, std::size_t k,
                                                    std::vector<std::size_t>* firstCounts) {
    const std::size_t few = std::max<std::size_t>(std::size_t(1) << 12, n / 16);
    // Fewer buckets for fewer values: the counts stay small beside them.
    const int mostBits = std::clamp(BitLength(n) - 4, 8, kDigitBits);
    // The keys left lie in [low, low + 2^width).
    std::uint64_t low = lowKey;
    int width = BitLength(highKey - low);
    const std::size_t blocks = (n + kSumBlock - 1) / kSumBlock;
    const unsigned threads = ThreadsFor(n);
    std::size_t rank = k, count = n;
    const auto within = [&](std::uint64_t key) { return width == 64 || key - low < (std::uint64_t(1) << width); };
    for (bool first = true; count > few && width > 0; first = false) {
        const int bits = std::min(mostBits, width);
        const int shift = width - bits;
        const bool kept = first && firstCounts != nullptr && !firstCounts->empty();
        std::vector<std::size_t> fresh;
        if (!kept) {
            // Each thread counts its stretch; the counts are added up.
            const std::size_t buckets = std::size_t(1) << bits;
            std::vector<std::vector<std::uint32_t>> partCounts(threads, std::vector<std::uint32_t>(buckets, 0));
            ForBlocks(blocks, threads, [&](std::size_t firstBlock, std::size_t lastBlock, unsigned part) {
                std::vector<std::uint32_t>& c = partCounts[part];
                const std::size_t end = std::min(n, lastBlock * kSumBlock);
                for (std::size_t i = firstBlock * kSumBlock; i < end; ++i) {
                    const std::uint64_t key = KeyOf(value(i));
                    if (within(key)) ++c[(key - low) >> shift];
                }
            });
            fresh.assign(buckets, 0);
            for (const std::vector<std::uint32_t>& c : partCounts)
                for (std::size_t d = 0; d < buckets; ++d) fresh[d] += c[d];
            if (first && firstCounts != nullptr) *firstCounts = std::move(fresh);
        }
        const std::vector<std::size_t>& counts = kept || (first && firstCounts != nullptr) ? *firstCounts : fresh;
        std::size_t digit = 0;
        while (rank >= counts[digit]) rank -= counts[digit++];
        count = counts[digit];
        low += std::uint64_t(digit) << shift;
        width = shift;
    }
    if (width == 0) return {ValueOf(low), std::nullopt};  // every value left has this key
    std::vector<std::vector<double>> parts(threads);
    ForBlocks(blocks, threads, [&](std::size_t firstBlock, std::size_t lastBlock, unsigned part) {
        const std::size_t end = std::min(n, lastBlock * kSumBlock);
        for (std::size_t i = firstBlock * kSumBlock; i < end; ++i) {
            const double v = value(i);
            if (within(KeyOf(v))) parts[part].push_back(v);
        }
    });
    std::vector<double> left;
    left.reserve(count);
    for (std::vector<double>& part : parts) {
        left.insert(left.end(), part.begin(), part.end());
        std::vector<double>().swap(part);
    }
    const auto at = left.begin() + std::ptrdiff_t(rank);
    std::nth_element(left.begin(), at, left.end());
    // Interpolating percentiles need the next rank too: it is at hand.
    std::optional<double> next;
    if (rank + 1 < left.size()) next = *std::min_element(at + 1, left.end());
    return {*at, next};
}

}  // namespace sample_passes

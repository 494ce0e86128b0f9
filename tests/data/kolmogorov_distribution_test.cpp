// The Kolmogorov-Smirnov distributions against SciPy 1.10 (scipy.stats.kstwo.sf
// and scipy.special.smirnov) at every way SciPy chooses between: for each n,
// x just below and above each of its switches.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/kolmogorov_distribution.h"
#include "support/python_peer.h"
#include "support/temp_dir.h"

namespace {

struct Point {
    std::int64_t n;
    double x;
};

// x on both sides of each switch of n: the support's end 1/(2n), 1/n and
// 1 - 1/n (Ruben-Gambino), n x^2 at 0.754693, 2.2, 4 and 370, n x^1.5 at
// 1.4, x at 0.5, and points between. From 10^5 values on (where SciPy's own
// sums take a tenth of a second and more) a few: the switches that depend on
// n (Durbin's matrix up to 10^5 values, the one-sided tail's approximation
// beyond 10^6) and each way once.
std::vector<Point> Points() {
    std::vector<Point> points;
    for (std::int64_t n : {1, 2, 3, 7, 10, 50, 140, 141, 500, 10000}) {
        const double dn = double(n);
        const double around[] = {0.5 / dn, 1 / dn, 1 - 1 / dn, std::sqrt(0.754693 / dn), std::sqrt(2.2 / dn),
                                 std::sqrt(4 / dn), std::sqrt(370 / dn), std::pow(1.4 / dn, 2.0 / 3), 0.5};
        for (double at : around)
            for (double factor : {0.999999, 1.000001}) points.push_back({n, at * factor});
        const std::vector<double> between = {0.75 / dn, std::sqrt(1.0 / dn), std::sqrt(3.0 / dn), std::sqrt(12.0 / dn),
                                             std::sqrt(150.0 / dn), 0.05, 0.35, 0.7, 0.999};
        for (double x : between) points.push_back({n, x});
    }
    for (std::int64_t n : {100000, 100001}) {
        const double dn = double(n);
        for (double x : {std::pow(1.4 / dn, 2.0 / 3) * 0.999999, std::pow(1.4 / dn, 2.0 / 3) * 1.000001,
                         std::sqrt(2.3 / dn)})
            points.push_back({n, x});
    }
    points.push_back({1000000, std::sqrt(12 / 1e6)});
    for (std::int64_t n : {1000001, 50000000}) {
        const double dn = double(n);
        for (double x : {0.5000001 / dn, 1 / std::sqrt(dn), std::sqrt(12 / dn), std::sqrt(369.9 / dn), 0.7})
            points.push_back({n, x});
    }
    std::vector<Point> inside;
    for (const Point& p : points)
        if (p.x > 0 && p.x < 1) inside.push_back(p);
    return inside;
}

constexpr const char* kPeer = R"(
import sys
import numpy as np
from scipy import stats, special
for line in open(sys.argv[1]):
    n, x = line.split()
    n, x = int(float(n)), float(x)
    print("%r %r" % (float(stats.kstwo.sf(x, n)), float(special.smirnov(n, x))))
)";

TEST(KolmogorovAgainstSciPy, EveryWayOfTheDistributionAgreesTo1e9) {
    TempDir dir;
    const std::vector<Point> points = Points();
    std::string input;
    for (const Point& p : points) input += NumberLine({double(p.n), p.x});
    const std::vector<std::string> lines = RunPythonPeer(kPeer, input);
    ASSERT_EQ(lines.size(), points.size());
    double worst = 0;
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::vector<double> peer = ParseNumberLine(lines[i]);
        const Point& p = points[i];
        const double two = KolmogorovSf(p.n, p.x), one = SmirnovSf(p.n, p.x);
        for (auto [mine, theirs, what] : {std::tuple{two, peer[0], "kstwo.sf"}, std::tuple{one, peer[1], "smirnov"}}) {
            const double difference = RelativeDifference(mine, theirs, 1e-290);
            worst = std::max(worst, difference);
            EXPECT_LE(difference, 1e-9) << what << "(n = " << p.n << ", x = " << p.x << "): ours " << mine
                                        << ", SciPy " << theirs;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%zu points; largest relative difference %.3g; %.2f s\n", points.size(), worst, seconds);
}

}  // namespace

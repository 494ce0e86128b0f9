// The standard's figures (the error vector's bias, covariance and 95 %
// ellipse; iqr and mad) against NumPy and SciPy on generated rows.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/error_figures.h"
#include "data/random_stream.h"
#include "support/python_peer.h"
#include "support/temp_dir.h"

namespace {

using K = FigureKind;

// The two members are parallel: errors[i] is the length of the vector (dx[i], dy[i]), so rows have
// to be added to both together.
struct Rows {
    ErrorVectors vectors;
    std::vector<double> errors;
};

// Integer pixel vectors as results rows give them, some correlated, some with
// ties and a common offset (a bias).
std::vector<Rows> Cases() {
    // The fixed seed gives the same rows on each run, so a case number in a failure message points
    // to the same data again.
    RandomStream random(17);
    std::vector<Rows> cases;
    for (std::size_t n : {1, 2, 3, 10, 57, 1023})
        for (int kind = 0; kind < 3; ++kind) {
            Rows rows;
            for (std::size_t i = 0; i < n; ++i) {
                // Both draws are whole numbers from -20 to 20, a always drawn first.
                const double a = double(random.Below(41)) - 20, b = double(random.Below(41)) - 20;
                // Kind 0 ties dy to dx through a, kind 1 keeps them independent, and kind 2 draws
                // from only 3 by 2 values, which makes ties. For kind 0, a = 4 and b = 1 give the
                // vector (9, 0).
                const double dx = kind == 2 ? double(random.Below(3)) : a + 5;
                const double dy = kind == 0 ? 0.5 * a + b - 3 : kind == 1 ? b : double(random.Below(2));
                rows.vectors.dx.push_back(dx);
                rows.vectors.dy.push_back(dy);
                rows.errors.push_back(std::hypot(dx, dy));
            }
            cases.push_back(rows);
        }
    return cases;
}

// Reads two lines a case, dx and then dy, and prints one line of 16 numbers for it. eigh returns
// its eigenvalues in ascending order, so column 1 is the major axis. An axis has no sign, so its
// angle is folded into (-90, 90]: 135 becomes -45. When the two eigenvalues are almost equal the
// direction means nothing and NaN is printed. A single row gets zeros for covariance and ellipse,
// as np.cov would have no degrees of freedom.
constexpr const char* kPeer = R"(
import math, sys, warnings
import numpy as np
from scipy import stats
warnings.simplefilter("ignore")
lines = open(sys.argv[1]).read().split("\n")
for i in range(0, len(lines) - 1, 2):
    dx = np.array([float(t) for t in lines[i].split()])
    dy = np.array([float(t) for t in lines[i + 1].split()])
    e = np.hypot(dx, dy)
    out = [np.mean(dx), np.mean(dy), math.hypot(np.mean(dx), np.mean(dy))]
    if len(dx) > 1:
        c = np.cov(dx, dy)
        values, vectors = np.linalg.eigh(c)
        k = stats.chi2.ppf(0.95, 2)
        major = vectors[:, 1]
        angle = math.degrees(math.atan2(major[1], major[0]))
        angle = angle - 180 if angle > 90 else angle + 180 if angle <= -90 else angle
        spread = values[1] - values[0]
        out += [c[0, 0], c[0, 1], c[1, 1], math.sqrt(k * values[1]), math.sqrt(k * max(values[0], 0)),
                angle if spread > 1e-9 * max(values[1], 1e-300) else float("nan")]
    else:
        out += [0, 0, 0, 0, 0, 0]
    for m in ("linear", "hazen", "weibull", "median_unbiased"):
        out.append(np.percentile(e, 75, method=m) - np.percentile(e, 25, method=m))
    out.append(stats.median_abs_deviation(e))
    for m in ("hazen", "weibull"):
        out.append(np.percentile(np.abs(e - np.percentile(e, 50, method=m)), 50, method=m))
    print(" ".join(repr(float(x)) for x in out))
)";

TEST(StandardFiguresAgainstNumPy, BiasCovarianceEllipseIqrAndMadAgree) {
    TempDir dir;
    const std::vector<Rows> cases = Cases();
    std::string input;
    for (const Rows& c : cases) input += NumberLine(c.vectors.dx) + NumberLine(c.vectors.dy);
    const std::vector<std::string> lines = RunPythonPeer(kPeer, input);
    ASSERT_EQ(lines.size(), cases.size());
    // The order has to be that in which the peer prints its first nine numbers, since they are
    // matched by position alone.
    const K vectorKinds[] = {K::BiasX, K::BiasY, K::Bias, K::CovXX, K::CovXY, K::CovYY, K::Ell95A, K::Ell95B, K::Ell95Deg};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::vector<double> peer = ParseNumberLine(lines[i]);
        // Nine vector figures, the iqr by four methods, the mad by SciPy, and the mad by two
        // further methods.
        ASSERT_EQ(peer.size(), 9u + 4 + 1 + 2);
        const Rows& c = cases[i];
        const std::string what = "case " + std::to_string(i) + " of " + std::to_string(c.errors.size()) + " rows";
        // The one cursor into the peer's line for all the loops below. It moves on before the NaN
        // check, so a skipped angle does not shift the figures after it.
        std::size_t at = 0;
        const ErrorFigures linear(c.errors, ErrorUnit::Pixels, Scale(), PercentileMethod::Linear, nullptr, std::nullopt,
                                  nullptr, &c.vectors);
        for (K kind : vectorKinds) {
            const double expected = peer[at++];
            if (std::isnan(expected)) continue;  // a circle: no direction to compare
            const double ours = *linear.Value({kind}).value;
            EXPECT_LE(RelativeDifference(ours, expected, 1e-9), 1e-9) << FigureName({kind}) << " " << what << ": ours "
                                                                     << ours << " NumPy " << expected;
        }
        for (PercentileMethod method : {PercentileMethod::Linear, PercentileMethod::Hazen, PercentileMethod::Weibull,
                                        PercentileMethod::MedianUnbiased}) {
            // The iqr is taken from the errors alone, so no vectors are passed here.
            const ErrorFigures figures(c.errors, ErrorUnit::Pixels, Scale(), method);
            EXPECT_NEAR(*figures.Value({K::Iqr}).value, peer[at++], 1e-9) << "iqr by " << MethodName(method) << " " << what;
        }
        // SciPy's mad uses the ordinary median, which is what the linear method gives at 50
        // percent, so it is held against the linear figures.
        EXPECT_NEAR(*linear.Value({K::Mad}).value, peer[at++], 1e-9) << "mad " << what;
        // Here the method applies twice, to the centre and to the median of the distances from it,
        // just as in the peer.
        for (PercentileMethod method : {PercentileMethod::Hazen, PercentileMethod::Weibull}) {
            const ErrorFigures figures(c.errors, ErrorUnit::Pixels, Scale(), method);
            EXPECT_NEAR(*figures.Value({K::Mad}).value, peer[at++], 1e-9) << "mad by " << MethodName(method) << " " << what;
        }
    }
}

TEST(StandardFigures, AreNoneWithoutTheRowsVectorsAndZeroSpreadForOneRow) {
    const ErrorFigures without({5.0}, ErrorUnit::Pixels, Scale(), PercentileMethod::Linear);
    EXPECT_FALSE(without.Value({K::BiasX}).value.has_value());
    EXPECT_TRUE(without.Value({K::Mad}).value.has_value());
    // The vector (3, -4) has length 5, the same as the one error passed with it.
    const ErrorVectors one{{3}, {-4}};
    const ErrorFigures single({5.0}, ErrorUnit::Pixels, Scale(), PercentileMethod::Linear, nullptr, std::nullopt,
                              nullptr, &one);
    EXPECT_EQ(*single.Value({K::BiasY}).value, -4);
    EXPECT_EQ(*single.Value({K::Bias}).value, 5);
    EXPECT_EQ(*single.Value({K::CovXX}).value, 0);  // fewer than two rows (NumPy: nan)
    EXPECT_EQ(*single.Value({K::Ell95A}).value, 0);
    // Metres: areas by the square of the scale.
    const ErrorVectors two{{0, 4}, {0, 0}};
    // The dx values 0 and 4 have mean 2 and squared deviations 4 + 4, divided by n - 1 = 1, so 8
    // square pixels. At 2 pixels per metre that is 8 / 4 = 2 square metres, while the bias of 2
    // pixels is a length and becomes 1 metre.
    const ErrorFigures scaled({0.0, 4.0}, ErrorUnit::Pixels, Scale::FromPixelsPerMetre(2), PercentileMethod::Linear,
                              nullptr, std::nullopt, nullptr, &two);
    EXPECT_EQ(*scaled.Value({K::CovXX}).value, 8);
    EXPECT_EQ(*scaled.Value({K::CovXX}).metres, 2);
    EXPECT_EQ(*scaled.Value({K::BiasX}).metres, 1);
}

}  // namespace

// The sums and order statistics of ErrorSample held against exact
// rational arithmetic (GMP) and a full sort.
#include <gmp.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/metric_set.h"
#include "data/points_csv.h"
#include "support/input_results.h"
#include "support/temp_dir.h"

namespace {

// An exact rational, freed with its scope.
class Rational {
public:
    Rational() { mpq_init(m_q); }
    ~Rational() { mpq_clear(m_q); }
    Rational(const Rational&) = delete;
    Rational& operator=(const Rational&) = delete;
    mpq_t& Get() { return m_q; }
    void Add(double x, double times = 1) {
        Rational term, factor;
        mpq_set_d(term.Get(), x);
        mpq_set_d(factor.Get(), times);
        mpq_mul(term.Get(), term.Get(), factor.Get());
        mpq_add(m_q, m_q, term.Get());
    }
    double RelativeErrorOf(double approximation) {
        Rational a, difference;
        mpq_set_d(a.Get(), approximation);
        mpq_sub(difference.Get(), a.Get(), m_q);
        mpq_div(difference.Get(), difference.Get(), m_q);
        return std::fabs(mpq_get_d(difference.Get()));
    }

private:
    mpq_t m_q;
};

// A points file whose plain sum loses digits: one error of 10^6 first, then
// two million of 0.1000001, each added to a running sum whose last place
// (1.2e-10) is far coarser than theirs, always rounding the same way.
TEST(ErrorSample, MeanAndRmseOfAGeneratedFileAreWithinTheExactRationalsDigits) {
    TempDir dir;
    constexpr int kSmall = 2000000;
    std::string text = "x_true,y_true,x_est,y_est\n0,0,1000000,0\n";
    text.reserve(text.size() + std::size_t(kSmall) * 18);
    for (int i = 0; i < kSmall; ++i) text += "0,0,0.1000001,0\n";
    WriteFile("sum.csv", text);
    PointsTable points = ValueOf(ReadPointsCsv("sum.csv"));
    ASSERT_EQ(points.errors.size(), std::size_t(kSmall) + 1);

    Rational sum, squares;
    double plainSum = 0;
    for (double e : points.errors) {
        sum.Add(e);
        squares.Add(e, e);  // e * e, exactly
        plainSum += e;
    }
    const double n = double(points.errors.size());
    Rational mean, meanSquare;
    mpq_set_d(mean.Get(), n);
    mpq_div(mean.Get(), sum.Get(), mean.Get());
    mpq_set_d(meanSquare.Get(), n);
    mpq_div(meanSquare.Get(), squares.Get(), meanSquare.Get());

    const ErrorSample sample(std::move(points.errors));
    EXPECT_GT(mean.RelativeErrorOf(plainSum / n), 1e-12);  // the fault a plain sum makes here
    EXPECT_LT(mean.RelativeErrorOf(sample.Mean()), 1e-15);
    EXPECT_LT(meanSquare.RelativeErrorOf(sample.Rmse() * sample.Rmse()), 1e-15);
}

// Percentiles by selection give what the sorted errors give, for every
// method and many percents asked in any order (past the point where one sort
// takes over); on samples large enough for the radix passes, with ties, a
// wide spread, signs, and all of one value; and one large enough for threads.
TEST(ErrorSample, SelectedPercentilesAreThoseOfTheSortedErrors) {
    std::mt19937 random(7);
    const auto tied = [&] { return double(random() % 500) / 8; };
    const auto spread = [&] { return std::ldexp(double(random() % 1000), int(random() % 80) - 40); };
    const auto signs = [&] { return (random() % 2 ? -1.0 : 1.0) * double(random() % 100000) / 7; };
    const auto same = [&] { return 3.25; };
    const std::pair<std::size_t, std::function<double()>> cases[] = {
        {1, tied}, {2, tied}, {5, tied}, {1000, tied}, {4097, tied},
        {300000, tied}, {300000, spread}, {200000, signs}, {200000, same},
        {(1u << 20) + 12345, spread}};  // counted in threads
    for (const auto& [n, draw] : cases) {
        std::vector<double> errors(n);
        for (double& e : errors) e = draw();
        std::vector<double> sorted = errors;
        std::sort(sorted.begin(), sorted.end());
        const ErrorSample sample(errors);
        EXPECT_EQ(sample.Min(), sorted.front());
        EXPECT_EQ(sample.Max(), sorted.back());
        for (int m = 1; m <= 9; ++m) {
            for (int i = 0; i < 40; ++i) {
                const Percent percent(double(random() % 10001) / 100);
                const auto method = PercentileMethod(m);
                EXPECT_EQ(sample.Percentile(percent, method), PercentileOfSorted(sorted, percent, method))
                    << n << " p" << percent.Value() << " method " << m;
            }
        }
        // The distances from a centre (the median absolute deviation's) the same way.
        const double centre = sorted[n / 2];
        std::vector<double> deviations;
        for (double e : errors) deviations.push_back(std::fabs(e - centre));
        std::sort(deviations.begin(), deviations.end());
        for (int m = 1; m <= 9; ++m) {
            for (const double p : {50.0, 25.0, 99.9}) {
                const auto method = PercentileMethod(m);
                EXPECT_EQ(sample.PercentileOfDeviations(centre, Percent(p), method),
                          PercentileOfSorted(deviations, Percent(p), method))
                    << n << " deviations p" << p << " method " << m;
            }
        }
        EXPECT_EQ(sample.Sorted(), sorted);
    }
}

}  // namespace

#include "data/error_vector.h"

#include <algorithm>
#include <cmath>

#include "data/vector_sums.h"

ErrorVectorColumns AddErrorVectorColumns(std::vector<WeightedColumn>& columns, const std::vector<double>& dx,
                                         const std::vector<double>& dy) {
    ErrorVectorColumns c;
    c.dx = columns.size();
    columns.emplace_back(dx);
    c.dy = columns.size();
    columns.emplace_back(dy);
    const double shiftX = columns[c.dx].Shift(), shiftY = columns[c.dy].Shift();
    std::vector<double> product(dx.size());
    for (std::size_t i = 0; i < dx.size(); ++i) product[i] = (dx[i] - shiftX) * (dy[i] - shiftY);
    c.product = columns.size();
    columns.emplace_back(product);
    return c;
}

double BiasX(const std::vector<ColumnSummary>& s, const ErrorVectorColumns& c) { return s[c.dx].Mean(); }

double BiasY(const std::vector<ColumnSummary>& s, const ErrorVectorColumns& c) { return s[c.dy].Mean(); }

double Bias(const std::vector<ColumnSummary>& s, const ErrorVectorColumns& c) { return std::hypot(BiasX(s, c), BiasY(s, c)); }

Covariance CovarianceOf(const std::vector<ColumnSummary>& s, const ErrorVectorColumns& c) {
    const ColumnSummary &x = s[c.dx], &y = s[c.dy], &p = s[c.product];
    const double n = x.total;
    if (n < 2) return {};
    // Around the columns' shifts (the full sample's means): sum w (x - sx)(y - sy)
    // less n times the product of the mean deviations is sum w (x - mean)(y - mean).
    const double products = p.total * p.Mean() - x.shiftedSum * y.shiftedSum / n;
    return {x.Variance(1), products / (n - 1), y.Variance(1)};
}

Ellipse ErrorEllipse95(const Covariance& v) {
    const double middle = 0.5 * (v.xx + v.yy);
    const double radius = std::hypot(0.5 * (v.xx - v.yy), v.xy);
    const double major = middle + radius;
    // The smaller eigenvalue as the determinant over the larger, which keeps
    // its digits where middle - radius would cancel; the determinant by
    // Kahan's fused products.
    const double square = v.xy * v.xy;
    const double determinant = std::fma(v.xx, v.yy, -square) + std::fma(-v.xy, v.xy, square);
    const double minor = major > 0 ? std::max(determinant / major, 0.0) : 0.0;
    double degrees = 0.5 * std::atan2(2 * v.xy, v.xx - v.yy) * 180 / M_PI;
    if (degrees <= -90) degrees += 180;
    return {std::sqrt(kChiSquare2At95 * major), std::sqrt(kChiSquare2At95 * minor), degrees};
}

VectorFigures VectorFiguresOf(const std::vector<ColumnSummary>& s, const ErrorVectorColumns& c) {
    const Covariance cov = CovarianceOf(s, c);
    const Ellipse ellipse = ErrorEllipse95(cov);
    return {BiasX(s, c), BiasY(s, c), Bias(s, c), cov.xx, cov.xy, cov.yy, ellipse.a, ellipse.b, ellipse.degrees};
}

VectorFigures VectorFiguresOf(const ErrorVectors& vectors) {
    VectorSums sums;
    for (std::size_t i = 0; i < vectors.dx.size(); ++i) sums.Add(vectors.dx[i], vectors.dy[i]);
    return sums.Figures();
}

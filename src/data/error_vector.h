// The figures of the error vector (estimate minus truth, (x2 - x1, y2 - y1),
// the plan's y axis pointing down) that ISO/IEC 18305 asks for beside the
// circular errors: the mean vector (the bias), the covariance matrix with
// n - 1 in the denominator and the 95 % error ellipse drawn from it. Each is a
// function of column summaries, so that the bootstrap gives it an interval too.
#pragma once

#include <vector>

#include "data/metric_set.h"
#include "data/weighted_column.h"

// The error vector of each row, estimate minus truth: x2 - x1 and y2 - y1.
struct ErrorVectors {
    std::vector<double> dx, dy;
};

// The columns of the error vector among a list of columns.
struct ErrorVectorColumns {
    std::size_t dx = 0, dy = 0;
    std::size_t product = 0;  // (dx - mean dx)(dy - mean dy), for the covariance
};

// Appends the columns of dx and dy (one per row, same length) to `columns`.
ErrorVectorColumns AddErrorVectorColumns(std::vector<WeightedColumn>& columns, const std::vector<double>& dx,
                                         const std::vector<double>& dy);

struct Covariance {
    double xx = 0, xy = 0, yy = 0;  // 0 with fewer than two rows
};

struct Ellipse {
    double a = 0, b = 0;  // the semi-axes, a >= b
    double degrees = 0;   // a's direction from the +x axis towards +y (down the plan), in (-90, 90]
};

// chi-square with 2 degrees of freedom at 0.95: -2 ln 0.05.
inline constexpr double kChiSquare2At95 = 5.991464547107979;

double BiasX(const std::vector<ColumnSummary>& s, const ErrorVectorColumns& c);
double BiasY(const std::vector<ColumnSummary>& s, const ErrorVectorColumns& c);
// The length of the mean error vector.
double Bias(const std::vector<ColumnSummary>& s, const ErrorVectorColumns& c);
Covariance CovarianceOf(const std::vector<ColumnSummary>& s, const ErrorVectorColumns& c);
// The ellipse that holds 95 % of a normal distribution of that covariance:
// semi-axes sqrt(5.991 lambda) along the eigenvectors.
Ellipse ErrorEllipse95(const Covariance& covariance);

// Every figure of the error vector from the summaries (of a resample's weights).
VectorFigures VectorFiguresOf(const std::vector<ColumnSummary>& s, const ErrorVectorColumns& c);
// The same over every row once, from the rows' exact sums (vector_sums.h); at least one row.
VectorFigures VectorFiguresOf(const ErrorVectors& vectors);

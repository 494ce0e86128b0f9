/*
 * Holds the table that names and defines the figures, builds lists of requested figures and turns
 * one figure into its value. StatsFigures and StandardFigures make the lists, and PenalisedFigures
 * derives from such a list the same figures over the penalised error. Evaluate takes one figure
 * and the inputs: shares worked out beforehand pass straight through, the error vector's kinds go
 * to VectorFigure, and the rest go to OverSample with either the plain or the penalised sample. A
 * new kind therefore needs an enumerator, a table row and a branch on one of these paths.
 */
#include "data/metric_set.h"

#include <algorithm>
#include <cmath>

namespace {

using K = FigureKind;
using U = FigureUnit;

}  // namespace

// The size is spelled out in the type, so it has to grow with each new row. A size larger than the
// number of rows would still compile and leave entries with null texts and the kind Rows, the
// enumerator of value 0.
const std::array<FigureDefinition, 29> kFigureTable = {{
    {K::Rows, "rows", U::Count, false, "the number of rows the figures are computed over", "the row count"},
    {K::Mean, "mean", U::Distance, true, "the arithmetic mean of the errors", "numpy.mean"},
    {K::Median, "median", U::Distance, true, "the 50th percentile of the errors, by the chosen method",
     "numpy.percentile(50, method); types 1-3 their definition in fractions"},
    {K::Rmse, "rmse", U::Distance, true, "the root mean square of the errors: sqrt(sum of e^2 / n)",
     "numpy: sqrt(mean(e * e))"},
    {K::Percentile, "pNN", U::Distance, true,
     "the NNth percentile of the errors, by the chosen method (p90 unless percentiles are asked)",
     "numpy.percentile(NN, method); types 1-3 their definition in fractions"},
    {K::Max, "max", U::Distance, true, "the largest error", "numpy.max"},
    {K::Std, "std", U::Distance, true,
     "the population standard deviation of the errors: sqrt(sum of (e - mean)^2 / n)", "numpy.std"},
    {K::Std1, "std1", U::Distance, true,
     "the sample standard deviation: sqrt(sum of (e - mean)^2 / (n - 1)); 0 for one row, as MATLAB's std",
     "numpy.std(ddof=1)"},
    {K::Min, "min", U::Distance, true, "the smallest error", "numpy.min"},
    {K::Ce50, "ce50", U::Distance, true,
     "circular error at 50 % (ISO/IEC 18305): the 50th percentile of the errors, by the chosen method",
     "numpy.percentile(50, method)"},
    {K::Ce95, "ce95", U::Distance, true,
     "circular error at 95 % (ISO/IEC 18305): the 95th percentile of the errors, by the chosen method",
     "numpy.percentile(95, method)"},
    {K::FloorHit, "floor_hit", U::Fraction, false, "the fraction of rows whose estimated floor is the true floor",
     "numpy.mean of the hits"},
    {K::ScoreIpin, "score_ipin", U::Distance, false,
     "the IPIN/EvAAL competition score: the 75th percentile, by hazen, of the penalised errors",
     "numpy.percentile(75, method='hazen')"},
    {K::ScoreMeanPenalised, "score_mean_penalised", U::Distance, false,
     "the Microsoft/Kaggle indoor location competition score: the mean of the penalised errors", "numpy.mean"},
    {K::Iqr, "iqr", U::Distance, true, "the interquartile range: p75 - p25 of the errors, by the chosen method",
     "numpy.percentile(75) - numpy.percentile(25), by the method"},
    {K::Mad, "mad", U::Distance, true,
     "the median absolute deviation: the median of abs(e - median), both by the chosen method; unscaled (no 1.4826)",
     "scipy.stats.median_abs_deviation (linear); numpy.percentile for the other methods"},
    {K::BiasX, "bias_x", U::Distance, false,
     "the mean of x2 - x1, the error vector's x part (estimate minus truth; x to the right)", "numpy.mean"},
    {K::BiasY, "bias_y", U::Distance, false,
     "the mean of y2 - y1, the error vector's y part (estimate minus truth; y down the plan, as its rows)",
     "numpy.mean"},
    {K::Bias, "bias", U::Distance, false, "the length of the mean error vector: sqrt(bias_x^2 + bias_y^2)",
     "numpy.hypot of the means"},
    {K::CovXX, "cov_xx", U::Area, false, "the variance of the error vector's x part, with n - 1 in the denominator",
     "numpy.cov"},
    {K::CovXY, "cov_xy", U::Area, false, "the covariance of the error vector's x and y parts, with n - 1", "numpy.cov"},
    {K::CovYY, "cov_yy", U::Area, false, "the variance of the error vector's y part, with n - 1", "numpy.cov"},
    {K::Ell95A, "ell95_a", U::Distance, false,
     "the 95 % error ellipse's semi-major axis: sqrt(5.991 * the covariance's larger eigenvalue)",
     "numpy.linalg.eigh of numpy.cov, scipy.stats.chi2.ppf(0.95, 2)"},
    {K::Ell95B, "ell95_b", U::Distance, false, "its semi-minor axis: sqrt(5.991 * the smaller eigenvalue)",
     "numpy.linalg.eigh of numpy.cov, scipy.stats.chi2.ppf(0.95, 2)"},
    {K::Ell95Deg, "ell95_deg", U::Angle, false,
     "the semi-major axis's direction in degrees from +x towards +y (down the plan, so clockwise on it), -90 to 90",
     "numpy.linalg.eigh: the major eigenvector's direction"},
    {K::InWall, "in_wall", U::Fraction, false,
     "with walls: the share of all rows whose estimate lies on a wall pixel (one off the plan lies on none)",
     "numpy: the mask indexed at the estimates"},
    {K::CrossesWall, "crosses_wall", U::Fraction, false,
     "with walls: the share of the n - 1 steps from one estimate to the next whose one-pixel line, both ends "
     "included, covers a wall pixel",
     "the line drawn onto the whole plan by the rasterizer, in the tests"},
    {K::ZoneHit, "zone_hit", U::Fraction, false,
     "in a zone's figures: the zone detection probability, the share of the zone's rows whose estimate lies in "
     "the zone too",
     "an even-odd count of the point moved off every edge, in fractions"},
    {K::BuildingHit, "building_hit", U::Fraction, false,
     "with --buildings: the fraction of rows whose estimated building is the true building",
     "numpy.mean of the hits"},
}};

// A linear search by kind, so the table's order is free to follow the outputs rather than the
// enum. The result is dereferenced without a test for the end, which relies on each enumerator
// having its row.
const FigureDefinition& DefinitionOf(FigureKind kind) {
    return *std::find_if(kFigureTable.begin(), kFigureTable.end(),
                         [kind](const FigureDefinition& d) { return d.kind == kind; });
}

std::string FigureName(const Figure& figure) {
    // The table's "pNN" is only a placeholder, so a percentile's name is made from its own
    // percent; the other kinds take theirs from the table.
    const std::string name =
        figure.kind == K::Percentile ? PercentileLabel(figure.percent) : DefinitionOf(figure.kind).name;
    // The prefix is put on last, so it goes in front of a percentile's label as well: percent 75
    // with the flag set gives "pen_p75".
    return figure.penalised ? kPenalisedPrefix + name : name;
}

std::vector<Figure> StatsFigures(const std::vector<double>& percents, bool all) {
    std::vector<Figure> figures = {{K::Rows}, {K::Mean}, {K::Median}, {K::Rmse}};
    // The p90 is a default, not a fixed entry: asking for 50 and 99.5 gives p50 and p99.5 and no
    // p90. The percents are neither sorted nor freed of duplicates.
    if (percents.empty()) figures.push_back({K::Percentile, 90});
    for (double percent : percents) figures.push_back({K::Percentile, percent});
    figures.push_back({K::Max});
    if (all)
        for (K kind : {K::Std, K::Std1, K::Min, K::Ce50, K::Ce95}) figures.push_back({kind});
    return figures;
}

std::vector<Figure> StandardFigures() {
    std::vector<Figure> figures;
    // The order of this list is the order of the result, and it matches the order of these rows in
    // kFigureTable.
    for (K kind : {K::Iqr, K::Mad, K::BiasX, K::BiasY, K::Bias, K::CovXX, K::CovXY, K::CovYY, K::Ell95A, K::Ell95B,
                   K::Ell95Deg})
        figures.push_back({kind});
    return figures;
}

double MedianAbsoluteDeviation(const ErrorSample& sample, PercentileMethod method) {
    // With errors 1, 2, 4, 7, 11 and the linear method the median is 4, the distances from it are
    // 3, 2, 0, 3, 7, and their median, the result, is 3.
    const double median = sample.Percentile(Percent(50), method);
    return sample.PercentileOfDeviations(median, Percent(50), method);
}

std::vector<Figure> PenalisedFigures(const std::vector<Figure>& figures) {
    std::vector<Figure> penalised;
    // Each figure is copied, so setting the flag leaves the caller's list as it was.
    for (Figure figure : figures) {
        // Figures without a penalised form are dropped silently, so the result can be shorter than
        // the input, or empty. The two scores are among them: they are computed over the penalised
        // errors already.
        if (!DefinitionOf(figure.kind).penalisable) continue;
        figure.penalised = true;
        penalised.push_back(figure);
    }
    return penalised;
}

// Hazen is written in here instead of taken as a parameter, so the percentile method chosen for
// the other figures can't change the score.
double ScoreIpin(const ErrorSample& penalised) { return penalised.Percentile(Percent(75), PercentileMethod::Hazen); }

double ScoreMeanPenalised(const ErrorSample& penalised) { return penalised.Mean(); }

namespace {

// Expects a sample with at least one error, which Evaluate checks before calling. The kinds
// missing from the switch are those Evaluate answers earlier, so the final 0 isn't reached from
// there.
double OverSample(const Figure& figure, const ErrorSample& s, PercentileMethod method) {
    switch (figure.kind) {
    case K::Mean: return s.Mean();
    case K::Median: return s.Percentile(Percent(50), method);
    case K::Rmse: return s.Rmse();
    case K::Percentile: return s.Percentile(Percent(figure.percent), method);
    case K::Max: return s.Max();
    case K::Std: return s.Std();
    case K::Std1: return s.Std1();
    case K::Min: return s.Min();
    // The same value as the median, kept as a kind of its own because it is listed under its own
    // name.
    case K::Ce50: return s.Percentile(Percent(50), method);
    case K::Ce95: return s.Percentile(Percent(95), method);
    case K::ScoreIpin: return ScoreIpin(s);
    case K::ScoreMeanPenalised: return ScoreMeanPenalised(s);
    // Both quartiles must use the same method; mixing two interpolation rules would give a spread
    // that belongs to neither.
    case K::Iqr: return s.Percentile(Percent(75), method) - s.Percentile(Percent(25), method);
    case K::Mad: return MedianAbsoluteDeviation(s, method);
    default: break;
    }
    return 0;
}

}  // namespace

// This compares enumerator values, so it depends on the declaration order of FigureKind: the nine
// vector kinds must stay together, with BiasX first and Ell95Deg last. A kind inserted between
// them would count as a vector figure and get 0 from VectorFigure.
bool IsVectorFigure(FigureKind kind) { return kind >= K::BiasX && kind <= K::Ell95Deg; }

double VectorFigure(const VectorFigures& v, FigureKind kind) {
    switch (kind) {
    case K::BiasX: return v.biasX;
    case K::BiasY: return v.biasY;
    case K::Bias: return v.bias;
    case K::CovXX: return v.covXX;
    case K::CovXY: return v.covXY;
    case K::CovYY: return v.covYY;
    case K::Ell95A: return v.ell95A;
    case K::Ell95B: return v.ell95B;
    case K::Ell95Deg: return v.ell95Deg;
    // A 0 here can't be told from a real value of 0, so callers should ask IsVectorFigure first,
    // as Evaluate does.
    default: return 0;
    }
}

namespace {

}  // namespace

std::optional<double> Evaluate(const Figure& figure, const FigureInputs& inputs) {
    // Answered before any test for emptiness, so an empty sample still reports 0 rows instead of
    // no value.
    if (figure.kind == K::Rows) return double(inputs.errors.Count());
    // This share and the four after it are optionals the caller has filled or left empty; an empty
    // one is returned as it is and means no value.
    if (figure.kind == K::FloorHit) return inputs.floorHit;
    if (figure.kind == K::InWall) return inputs.inWall;
    if (figure.kind == K::CrossesWall) return inputs.crossesWall;
    if (figure.kind == K::ZoneHit) return inputs.zoneHit;
    if (figure.kind == K::BuildingHit) return inputs.buildingHit;
    if (IsVectorFigure(figure.kind)) {
        // The row count is tested as well as the pointer, because a VectorFigures starts out as
        // all zeros and would otherwise show a bias of 0 for no rows.
        if (inputs.vector == nullptr || inputs.errors.Count() == 0) return std::nullopt;
        // A square beyond the doubles stays as it is: shown as no value, with a warning (KeepFinite).
        return VectorFigure(*inputs.vector, figure.kind);
    }
    // The scores use the penalised errors even though their flag is unset; leaving it unset keeps
    // the "pen_" prefix off their names.
    const bool penalised = figure.penalised || figure.kind == K::ScoreIpin || figure.kind == K::ScoreMeanPenalised;
    // Without penalised errors the pointer stays null and the figure has no value; the plain
    // errors are not used in their place.
    const ErrorSample* sample = penalised ? inputs.penalised : &inputs.errors;
    // Also guards the calls below: the mean divides by the count, and the percentiles need at
    // least one error.
    if (sample == nullptr || sample->Count() == 0) return std::nullopt;
    return OverSample(figure, *sample, inputs.method);
}

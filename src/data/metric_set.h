// The figures quivale-plot reports, named once: each figure's name is its
// text line label, its JSON key and its CSV column. The table below is the
// one place that names and defines them; the outputs and the README follow
// it. Every figure that is a percentile uses the chosen PercentileMethod,
// except the IPIN score, whose rule fixes hazen.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/percentile.h"

enum class FigureKind {
    Rows, Mean, Median, Rmse, Percentile, Max, Std, Std1, Min, Ce50, Ce95,
    FloorHit, ScoreIpin, ScoreMeanPenalised,
    // The standard's spreads and the error vector's figures (ISO/IEC 18305).
    Iqr, Mad, BiasX, BiasY, Bias, CovXX, CovXY, CovYY, Ell95A, Ell95B, Ell95Deg,
    // Where in the building: the walls' shares and the zones' detection.
    InWall, CrossesWall, ZoneHit,
    // --buildings: the share of rows in the right building.
    BuildingHit,
};

enum class FigureUnit {
    Count,     // a number of rows
    Distance,  // in the errors' unit: pixels, or metres with a scale
    Fraction,  // 0 to 1
    Area,      // in the errors' unit squared: pixels^2, or metres^2 with a scale
    Angle,     // degrees
};

struct FigureDefinition {
    FigureKind kind;
    const char* name;  // "pNN" stands for every percentile: p75, p99.5
    FigureUnit unit;
    bool penalisable;  // also given over the penalised error, named kPenalisedPrefix + name
    const char* definition;
    const char* peer;  // what the tests hold it against
};

inline constexpr const char* kPenalisedPrefix = "pen_";
inline constexpr const char* kPenalisedDefinition =
    "the figure named after the prefix, over the penalised error: error + penalty * |true floor - estimated floor|";

// Every figure once, in the order the outputs list them.
extern const std::array<FigureDefinition, 29> kFigureTable;
const FigureDefinition& DefinitionOf(FigureKind kind);

// One figure asked for.
struct Figure {
    FigureKind kind;
    double percent = 0;      // Percentile only: 0 to 100
    bool penalised = false;  // over the penalised error (penalisable figures only)
};

// "mean", "p99.5", "pen_p75", "score_ipin".
std::string FigureName(const Figure& figure);

// What --stats prints: rows, mean, median, rmse, p90 (or one pNN per percent
// asked, in that order), max; with `all`, then std, std1, min, ce50, ce95
// (the standard's figures follow them in the selections, figure_selection.h).
std::vector<Figure> StatsFigures(const std::vector<double>& percents, bool all);
// The standard's figures: iqr, mad, then the error vector's bias_x ... ell95_deg.
std::vector<Figure> StandardFigures();
// The penalisable ones of `figures`, over the penalised error.
std::vector<Figure> PenalisedFigures(const std::vector<Figure>& figures);

// The errors with their sums, for every figure over them. The sums are
// compensated (Neumaier's), so a mean of 10^8 errors is still within a few
// units in the last place of the exact mean; they run in the order the
// errors are given. Percentiles select the order statistics they need
// (PercentileRanks) instead of sorting, in a few passes over the errors
// without moving them; after many ranks the errors are sorted once.
class ErrorSample {
public:
    explicit ErrorSample(std::vector<double> errors);

    std::size_t Count() const { return m_values.size(); }
    // Every error, ascending (sorted on first use).
    const std::vector<double>& Sorted() const;
    // These need at least one error.
    double Mean() const { return m_sum / double(Count()) * m_unscale; }
    double Rmse() const;
    double Std() const;   // population: divided by n
    double Std1() const;  // sample: divided by n - 1; 0 for a single error
    double Min() const { return m_min; }
    double Max() const { return m_max; }
    double Percentile(Percent percent, PercentileMethod method) const;
    // The error of 0-based rank k among them sorted ascending; k < Count().
    double OrderStatistic(std::size_t k) const;
    // The percent of the errors' distances from `center`, |e - center|, by
    // selection as above (no copy of the distances): the median absolute
    // deviation around the median, for one.
    double PercentileOfDeviations(double center, Percent percent, PercentileMethod method) const;

private:
    mutable std::vector<double> m_values;         // in the order given, until sorted
    mutable std::map<std::size_t, double> m_ranks;  // the order statistics selected so far
    mutable std::vector<std::size_t> m_topDigits;   // the first count of the selection: values per bucket of the keys' range
    mutable bool m_sorted = false;
    double m_sum = 0;
    double m_sumOfSquares = 0;
    double m_squaredDeviations = 0;  // around the mean
    double m_unscale = 1;  // the sums are of the errors divided by this power of two
    double m_min = 0;
    double m_max = 0;
};

// The error vector's figures of a file, worked out from its rows (error_vector.h).
struct VectorFigures {
    double biasX = 0, biasY = 0, bias = 0;
    double covXX = 0, covXY = 0, covYY = 0;
    double ell95A = 0, ell95B = 0, ell95Deg = 0;
};

// Whether the figure is one of the error vector's (bias_x ... ell95_deg), and its value.
bool IsVectorFigure(FigureKind kind);
double VectorFigure(const VectorFigures& v, FigureKind kind);

struct FigureInputs {
    const ErrorSample& errors;
    PercentileMethod method = PercentileMethod::Linear;
    const ErrorSample* penalised = nullptr;  // with floors and a penalty
    std::optional<double> floorHit;          // with floors, over at least one row
    const VectorFigures* vector = nullptr;   // with the rows' error vectors
    std::optional<double> inWall = std::nullopt;       // with walls, over at least one row
    std::optional<double> crossesWall = std::nullopt;  // with walls, over at least one step
    std::optional<double> zoneHit = std::nullopt;      // over a zone's rows, at least one
    std::optional<double> buildingHit = std::nullopt;  // with --buildings, over at least one row
};

// The figure's value, or nothing when its inputs are missing: every figure
// but rows needs at least one row, the penalised ones and the scores need
// the penalised errors, floor_hit needs floors, the error vector's figures
// the rows' vectors (and finite sums of their squares), in_wall and
// crosses_wall walls, zone_hit a zone.
std::optional<double> Evaluate(const Figure& figure, const FigureInputs& inputs);

// The median absolute deviation from the median, unscaled, both medians by `method`.
double MedianAbsoluteDeviation(const ErrorSample& sample, PercentileMethod method);

// The IPIN/EvAAL score: the 75th percentile, by hazen, of the penalised errors.
double ScoreIpin(const ErrorSample& penalised);
// The Microsoft/Kaggle indoor location score: the mean of the penalised errors.
double ScoreMeanPenalised(const ErrorSample& penalised);

#include "data/metric_set.h"

#include <algorithm>
#include <cmath>

namespace {

using K = FigureKind;
using U = FigureUnit;

}  // namespace

const std::array<FigureDefinition, 14> kFigureTable = {{
    {K::Rows, "rows", U::Count, false, "the number of rows the figures are computed over"},
    {K::Mean, "mean", U::Distance, true, "the arithmetic mean of the errors"},
    {K::Median, "median", U::Distance, true, "the 50th percentile of the errors, by the chosen method"},
    {K::Rmse, "rmse", U::Distance, true, "the root mean square of the errors: sqrt(sum of e^2 / n)"},
    {K::Percentile, "pNN", U::Distance, true,
     "the NNth percentile of the errors, by the chosen method (p90 unless percentiles are asked)"},
    {K::Max, "max", U::Distance, true, "the largest error"},
    {K::Std, "std", U::Distance, true,
     "the population standard deviation of the errors: sqrt(sum of (e - mean)^2 / n)"},
    {K::Std1, "std1", U::Distance, true,
     "the sample standard deviation: sqrt(sum of (e - mean)^2 / (n - 1)); 0 for one row, as MATLAB's std"},
    {K::Min, "min", U::Distance, true, "the smallest error"},
    {K::Ce50, "ce50", U::Distance, true,
     "circular error at 50 % (ISO/IEC 18305): the 50th percentile of the errors, by the chosen method"},
    {K::Ce95, "ce95", U::Distance, true,
     "circular error at 95 % (ISO/IEC 18305): the 95th percentile of the errors, by the chosen method"},
    {K::FloorHit, "floor_hit", U::Fraction, false, "the fraction of rows whose estimated floor is the true floor"},
    {K::ScoreIpin, "score_ipin", U::Distance, false,
     "the IPIN/EvAAL competition score: the 75th percentile, by hazen, of the penalised errors"},
    {K::ScoreMeanPenalised, "score_mean_penalised", U::Distance, false,
     "the Microsoft/Kaggle indoor location competition score: the mean of the penalised errors"},
}};

const FigureDefinition& DefinitionOf(FigureKind kind) {
    return *std::find_if(kFigureTable.begin(), kFigureTable.end(),
                         [kind](const FigureDefinition& d) { return d.kind == kind; });
}

std::string FigureName(const Figure& figure) {
    const std::string name =
        figure.kind == K::Percentile ? PercentileLabel(figure.percent) : DefinitionOf(figure.kind).name;
    return figure.penalised ? kPenalisedPrefix + name : name;
}

std::vector<Figure> StatsFigures(const std::vector<double>& percents, bool all) {
    std::vector<Figure> figures = {{K::Rows}, {K::Mean}, {K::Median}, {K::Rmse}};
    if (percents.empty()) figures.push_back({K::Percentile, 90});
    for (double percent : percents) figures.push_back({K::Percentile, percent});
    figures.push_back({K::Max});
    if (all)
        for (K kind : {K::Std, K::Std1, K::Min, K::Ce50, K::Ce95}) figures.push_back({kind});
    return figures;
}

std::vector<Figure> PenalisedFigures(const std::vector<Figure>& figures) {
    std::vector<Figure> penalised;
    for (Figure figure : figures) {
        if (!DefinitionOf(figure.kind).penalisable) continue;
        figure.penalised = true;
        penalised.push_back(figure);
    }
    return penalised;
}

double ScoreIpin(const ErrorSample& penalised) { return penalised.Percentile(Percent(75), PercentileMethod::Hazen); }

double ScoreMeanPenalised(const ErrorSample& penalised) { return penalised.Mean(); }

namespace {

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
    case K::Ce50: return s.Percentile(Percent(50), method);
    case K::Ce95: return s.Percentile(Percent(95), method);
    case K::ScoreIpin: return ScoreIpin(s);
    case K::ScoreMeanPenalised: return ScoreMeanPenalised(s);
    case K::Rows:
    case K::FloorHit: break;
    }
    return 0;
}

}  // namespace

std::optional<double> Evaluate(const Figure& figure, const FigureInputs& inputs) {
    if (figure.kind == K::Rows) return double(inputs.errors.Count());
    if (figure.kind == K::FloorHit) return inputs.floorHit;
    const bool penalised = figure.penalised || figure.kind == K::ScoreIpin || figure.kind == K::ScoreMeanPenalised;
    const ErrorSample* sample = penalised ? inputs.penalised : &inputs.errors;
    if (sample == nullptr || sample->Count() == 0) return std::nullopt;
    return OverSample(figure, *sample, inputs.method);
}

/*
 * Turns each figure into a function of column summaries, so that it can be evaluated again for
 * every resample. AddRun stores a run's rows as columns and keeps their indexes; Of picks the
 * column a figure reads, and OverColumn registers what the figure needs there and returns a
 * closure that reads it back. Runs are added first, then statistics are asked for, and only then
 * are summaries made, in the order of the columns.
 */
#include "data/figure_statistics.h"

#include <cmath>

namespace {

using K = FigureKind;

// Captures indexes, not references, so the statistic stays valid when more columns are added.
SummaryStatistic Slot(std::size_t column, std::size_t slot) {
    return [column, slot](const std::vector<ColumnSummary>& s) { return s[column].percentiles[slot]; };
}

}  // namespace

std::size_t FigureStatistics::AddRun(const RunRows& rows) {
    RunColumns run;
    // The errors get a column even when empty, which is why Of also tests for zero rows; the other
    // inputs get one only when they have rows.
    run.errors = AddColumn(rows.errors);
    if (!rows.penalised.empty()) run.penalised = AddColumn(rows.penalised);
    if (!rows.floorHits.empty()) run.floorHits = AddColumn(rows.floorHits);
    if (!rows.inWalls.empty()) run.inWalls = AddColumn(rows.inWalls);
    if (!rows.zoneHits.empty()) run.zoneHits = AddColumn(rows.zoneHits);
    if (!rows.buildingHits.empty()) run.buildingHits = AddColumn(rows.buildingHits);
    // Appends three columns (dx, dy and their product), so a run's column indexes cannot be worked
    // out from its run number.
    if (!rows.dx.empty()) run.vectors = AddErrorVectorColumns(m_columns, rows.dx, rows.dy);
    m_runs.push_back(run);
    return m_runs.size() - 1;
}

std::size_t FigureStatistics::AddColumn(std::vector<double> values) {
    m_columns.emplace_back(std::move(values));
    return m_columns.size() - 1;
}

SummaryStatistic FigureStatistics::PercentileOfColumn(std::size_t column, Percent percent) {
    return Slot(column, m_columns[column].NeedPercentile(percent, m_method));
}

std::optional<SummaryStatistic> FigureStatistics::OverColumn(std::size_t c, const Figure& figure,
                                                             PercentileMethod method) {
    // The Need calls below change the column, so a statistic has to be asked for before the
    // summaries it reads are computed.
    WeightedColumn& column = m_columns[c];
    const auto percentile = [&](double percent) { return Slot(c, column.NeedPercentile(Percent(percent), method)); };
    switch (figure.kind) {
    case K::Mean:
    case K::FloorHit:
    case K::InWall:
    case K::ZoneHit:
    case K::BuildingHit:
    // Over a column of ones and zeros the mean is the share of ones, so the hit figures need no
    // formula of their own.
    case K::ScoreMeanPenalised: return [c](const auto& s) { return s[c].Mean(); };
    case K::Median:
    case K::Ce50: return percentile(50);
    case K::Percentile: return percentile(figure.percent);
    case K::Ce95: return percentile(95);
    // Fixed at the 75th percentile by Hazen's method, whatever method the caller chose for the
    // other percentiles.
    case K::ScoreIpin: return Slot(c, column.NeedPercentile(Percent(75), PercentileMethod::Hazen));
    case K::Rmse: return [c](const auto& s) { return std::sqrt(s[c].squares / s[c].total); };
    case K::Max:
        column.NeedExtremes();
        return [c](const auto& s) { return s[c].max; };
    case K::Min:
        column.NeedExtremes();
        return [c](const auto& s) { return s[c].min; };
    case K::Std: return [c](const auto& s) { return s[c].Std(0); };
    case K::Std1: return [c](const auto& s) { return s[c].Std(1); };
    case K::Iqr: {
        // Both quartiles are slots of the same column, so each resample subtracts figures taken
        // from the same weights.
        const std::size_t p75 = column.NeedPercentile(Percent(75), method), p25 = column.NeedPercentile(Percent(25), method);
        return [c, p75, p25](const auto& s) { return s[c].percentiles[p75] - s[c].percentiles[p25]; };
    }
    case K::Mad:
        column.NeedMad(method);
        return [c](const auto& s) { return s[c].mad; };
    default: break;
    }
    return std::nullopt;
}

std::optional<SummaryStatistic> FigureStatistics::Of(std::size_t run, const Figure& figure) {
    const RunColumns& columns = m_runs[run];
    // Handled first because these figures read three columns together, while the rest read one.
    if (IsVectorFigure(figure.kind)) {
        if (!columns.vectors || m_columns[columns.vectors->dx].Rows() == 0) return std::nullopt;
        return [c = *columns.vectors, kind = figure.kind](const std::vector<ColumnSummary>& s) {
            return VectorFigure(VectorFiguresOf(s, c), kind);
        };
    }
    // The two scores read the penalised errors even when the figure's own flag is not set.
    const bool penalised = figure.penalised || figure.kind == K::ScoreIpin || figure.kind == K::ScoreMeanPenalised;
    // crosses_wall is a share of the steps between rows, not of the rows: a
    // resample of rows has no steps of its own, so it has no statistic here.
    if (figure.kind == K::CrossesWall) return std::nullopt;
    // The share figures are matched before the penalised flag, so that flag does not change which
    // column they read.
    const std::optional<std::size_t> column = figure.kind == K::FloorHit  ? columns.floorHits
                                              : figure.kind == K::InWall  ? columns.inWalls
                                              : figure.kind == K::ZoneHit ? columns.zoneHits
                                              : figure.kind == K::BuildingHit ? columns.buildingHits
                                              : penalised                 ? columns.penalised
                                                                          : columns.errors;
    if (!column || m_columns[*column].Rows() == 0) return std::nullopt;
    return OverColumn(*column, figure, m_method);
}

std::optional<SummaryStatistic> FigureStatistics::Difference(std::size_t baseline, std::size_t other,
                                                             const Figure& figure) {
    const auto base = Of(baseline, figure), changed = Of(other, figure);
    if (!base || !changed) return std::nullopt;
    // Both sides read the same summaries, so the runs are compared over the same resampled rows: a
    // baseline mean of 2.0 and a changed mean of 1.5 give -0.5.
    return [base = *base, changed = *changed](const std::vector<ColumnSummary>& s) { return changed(s) - base(s); };
}

FigureStatistics::Asked FigureStatistics::Ask(std::size_t run, const std::vector<Figure>& figures,
                                              std::optional<std::size_t> other) {
    Asked asked;
    for (std::size_t i = 0; i < figures.size(); ++i)
        if (auto statistic = other ? Difference(run, *other, figures[i]) : Of(run, figures[i])) {
            asked.statistics.push_back(std::move(*statistic));
            asked.figure.push_back(i);
        }
    return asked;
}

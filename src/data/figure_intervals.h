// The confidence intervals of a run's figures: every figure over the same
// bootstrap resamples of the run's rows.
#pragma once

#include <optional>
#include <vector>

#include "data/figure_statistics.h"
#include "data/error_figures.h"
#include "data/floors_file.h"

// The rows of a run as the statistics see them: the errors row by row, the
// penalised errors (empty without a penalty), the floor hits (empty
// without floors) and the error vectors (empty without them).
RunRows RowsOfRun(const std::vector<double>& errors, const std::vector<double>& penalised,
                  const std::vector<FloorPair>* floors, const ErrorVectors* vectors = nullptr,
                  const RowShares& shares = {});

// The intervals of the statistics asked, in the place of the figure each is
// of among `figures` figures; nothing for the others.
std::vector<std::optional<Interval>> IntervalsOfAsked(const FigureStatistics& statistics,
                                                      const FigureStatistics::Asked& asked, std::size_t figures,
                                                      const BootstrapOptions& options);

// The interval of each figure, in the errors' unit (floor_hit as a
// fraction); nothing for rows, for a figure without its inputs, and where
// the interval cannot be computed (BCa of a constant).
std::vector<std::optional<Interval>> FigureIntervals(const RunRows& rows, PercentileMethod method,
                                                     const std::vector<Figure>& figures,
                                                     const BootstrapOptions& options);

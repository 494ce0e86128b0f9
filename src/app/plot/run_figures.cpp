/*
 * Works out the figures of one input in the unit that input came in, and converts distances only
 * for output. Points files are in metres and results files in pixels, so the floor penalty is
 * brought into the input's unit before it is applied. Each object keeps a pointer to its input,
 * which must outlive it and not move.
 */
#include "app/plot/run_figures.h"

// Members are initialised in the order of their declaration, and this relies on it: the penalty
// decides the penalised errors, which in turn fill their sample.
InputFigures::InputFigures(const RunInput& input, const PlotOptions& options, const Scale& scale)
    : m_input(&input),
      m_scale(scale),
      m_method(options.method),
      m_penalty(input.floors ? FloorPenalty(input, options, scale) : std::nullopt),
      m_penalised(m_penalty ? ::PenalisedErrors(input.errors, *input.floors, *m_penalty) : std::vector<double>()),
      m_errors(input.errors),
      m_penalisedSample(m_penalised) {
    if (input.floors && !input.errors.empty()) m_floorHit = FloorHitRate(*input.floors, input.errors.size());
}

double InputFigures::Pixels(double distance) const {
    return m_input->points ? distance * m_scale.pixelsPerMetre : distance;
}

std::optional<double> InputFigures::Metres(double distance) const {
    if (m_input->points) return distance;
    if (!m_scale.Has()) return std::nullopt;
    return distance / m_scale.pixelsPerMetre;
}

FigureValue InputFigures::Value(const Figure& figure) const {
    FigureValue shown{figure, DefinitionOf(figure.kind).unit == FigureUnit::Distance, std::nullopt, std::nullopt};
    // The null pointer tells a missing penalty apart from a penalised sample that is merely empty.
    const FigureInputs inputs{m_errors, m_method, m_penalty ? &m_penalisedSample : nullptr, m_floorHit};
    const std::optional<double> value = Evaluate(figure, inputs);
    if (!value) return shown;
    if (!shown.distance) {
        shown.value = value;
    } else {
        shown.value = Pixels(*value);
        shown.metres = Metres(*value);
    }
    return shown;
}

// Pixels given win over metres. At 20 pixels to the metre, the default 15 m is 300 for a results
// file and 15 for a points file; metres without a scale give no penalty.
std::optional<double> FloorPenalty(const RunInput& input, const PlotOptions& options, const Scale& scale) {
    if (options.floorPenaltyPixels)
        return input.points ? *options.floorPenaltyPixels / scale.pixelsPerMetre : *options.floorPenaltyPixels;
    if (!scale.Has()) return std::nullopt;
    const double metres = options.floorPenaltyMetres.value_or(kDefaultFloorPenaltyMetres);
    return input.points ? metres : metres * scale.pixelsPerMetre;
}

std::vector<Figure> AskedFigures(const PlotOptions& options, bool stats, bool floors, bool penalised) {
    std::vector<Figure> figures;
    if (stats) {
        const std::vector<Figure> base = StatsFigures(options.percents, options.statsAll);
        figures = base;
        if (floors) figures.push_back({FigureKind::FloorHit});
        if (floors && penalised)
            for (const Figure& figure : PenalisedFigures(base)) figures.push_back(figure);
    }
    for (FigureKind score : options.scores) figures.push_back({score});
    return figures;
}

// The list does not depend on what an input has: penalised figures stay in it even without floors,
// and Value then leaves them empty.
std::vector<Figure> EveryFigure(const PlotOptions& options) {
    const std::vector<Figure> base = StatsFigures(options.percents, true);
    std::vector<Figure> figures = base;
    figures.push_back({FigureKind::FloorHit});
    for (const Figure& figure : PenalisedFigures(base)) figures.push_back(figure);
    figures.push_back({FigureKind::ScoreIpin});
    figures.push_back({FigureKind::ScoreMeanPenalised});
    return figures;
}

#include "data/error_figures.h"

ErrorFigures::ErrorFigures(std::vector<double> errors, ErrorUnit unit, const Scale& scale,
                           PercentileMethod method, const std::vector<FloorPair>* floors,
                           std::optional<double> penalty)
    : m_unit(unit),
      m_scale(scale),
      m_method(method),
      m_hasFloors(floors != nullptr),
      m_penalty(floors ? penalty : std::nullopt),
      m_penalised(m_penalty ? ::PenalisedErrors(errors, *floors, *m_penalty) : std::vector<double>()),
      m_nonFinite(FirstNonFiniteError(errors, m_penalised, unit, scale)),
      m_errors(std::move(errors)),
      m_penalisedSample(m_penalised) {
    if (floors && m_errors.Count() > 0) m_floorHit = FloorHitRate(*floors, m_errors.Count());
}

double ErrorFigures::Pixels(double distance) const {
    return m_unit == ErrorUnit::Metres ? m_scale.Pixels(distance) : distance;
}

std::optional<double> ErrorFigures::Metres(double distance) const {
    if (m_unit == ErrorUnit::Metres) return distance;
    if (!m_scale.Has()) return std::nullopt;
    return m_scale.Metres(distance);
}

FigureValue ErrorFigures::Value(const Figure& figure) const {
    FigureValue shown{figure, DefinitionOf(figure.kind).unit == FigureUnit::Distance, std::nullopt, std::nullopt};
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

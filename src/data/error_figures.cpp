/*
 * Computes the figures of one set of row errors and presents them in pixels and metres, with
 * optional confidence intervals. The constructor does the work that needs the rows in their
 * original order: penalties, the check for non-finite errors, the bootstrap and the shares. Value
 * then evaluates a figure from those stored results, looks up its interval and hands both to
 * Shown, which converts the units and ends with KeepFinite. BeyondDoublesLine words the warning
 * from the note that KeepFinite leaves.
 */
#include "data/error_figures.h"

#include <algorithm>
#include <cmath>

#include "data/figure_intervals.h"

namespace {

bool SameFigure(const Figure& a, const Figure& b) {
    // The percent is part of the identity: two percentiles share a kind and would otherwise get
    // each other's interval.
    return a.kind == b.kind && a.penalised == b.penalised && a.percent == b.percent;
}

std::vector<std::pair<Figure, Interval>> Intervals(const IntervalRequest* request, const std::vector<double>& errors,
                                                   const std::vector<double>& penalised,
                                                   const std::vector<FloorPair>* floors, const ErrorVectors* vectors,
                                                   const RowShares& shares, PercentileMethod method) {
    std::vector<std::pair<Figure, Interval>> intervals;
    if (request == nullptr) return intervals;
    const std::vector<std::optional<Interval>> found =
        FigureIntervals(RowsOfRun(errors, penalised, floors, vectors, shares), method, request->figures,
                        request->options);
    // Results come back in the order of the requested figures, so index i pairs them. A figure
    // without an interval gets no entry, and Value then finds none.
    for (std::size_t i = 0; i < found.size(); ++i)
        if (found[i]) intervals.emplace_back(request->figures[i], *found[i]);
    return intervals;
}

// The penalised errors: floors with their penalty, and a wrong building's penalty on top.
std::vector<double> Penalised(const std::vector<double>& errors, const std::vector<FloorPair>* floors,
                              const std::optional<double>& penalty, const RowShares& shares) {
    if (!floors || !penalty) return {};
    std::vector<double> penalised = PenalisedErrors(errors, *floors, *penalty);
    // The building penalty is added on top of the floor penalty: with 50 for a wrong building, a
    // row already at 12 becomes 62. Without floors and their penalty the function has returned an
    // empty vector, so a building penalty alone has no effect.
    if (shares.buildings && shares.buildingPenalty)
        for (std::size_t i = 0; i < penalised.size() && i < shares.buildings->size(); ++i)
            if ((*shares.buildings)[i].trueBuilding != (*shares.buildings)[i].estimatedBuilding)
                penalised[i] += *shares.buildingPenalty;
    return penalised;
}

bool Finite(const Interval& interval) { return std::isfinite(interval.lo) && std::isfinite(interval.hi); }

}  // namespace

void KeepFinite(FigureValue& v) {
    const FigureUnit unit = DefinitionOf(v.figure.kind).unit;
    const bool area = unit == FigureUnit::Area;
    const auto note = [&](const char* what) {
        // Keeps the first note only, so the order of the checks below decides what the warning
        // names.
        if (v.beyond.empty()) v.beyond = what;
    };
    if (v.value && !std::isfinite(*v.value)) {
        const bool metresToo = v.metres && !std::isfinite(*v.metres);
        // Metres are tested before anything is reset, so that a single note can name both units.
        note(!v.distance ? "value" : metresToo ? (area ? "in px2 and m2" : "in px and m") : area ? "in px2" : "in px");
        v.value.reset();
        v.metres.reset();
        v.interval.reset();
        v.intervalMetres.reset();
        return;
    }
    // Pixels are finite here, so only the metres and their interval go; the value and its interval
    // in pixels stay.
    if (v.metres && !std::isfinite(*v.metres)) {
        note(area ? "in m2" : "in m");
        v.metres.reset();
        v.intervalMetres.reset();
    }
    if (v.interval && !Finite(*v.interval)) {
        note(!v.distance ? "interval" : area ? "interval in px2" : "interval in px");
        v.interval.reset();
    }
    if (v.intervalMetres && !Finite(*v.intervalMetres)) {
        note(area ? "interval in m2" : "interval in m");
        v.intervalMetres.reset();
    }
}

std::string BeyondDoublesLine(const FigureValue& v) {
    // Tests for the prefix "in " to choose the grammar: "cov_xx in m2 is not ..." but "cov_xx's
    // interval in m2 is not ...".
    const bool inUnit = v.beyond.rfind("in ", 0) == 0;
    return FigureName(v.figure) + (inUnit ? " " : "'s ") + v.beyond +
           " is not a finite number (beyond the range of doubles): shown as no value";
}

// Members are initialised in the order of their declaration, and the list relies on it:
// m_penalised reads m_penalty, m_nonFinite reads m_penalised, and m_intervals needs both before
// `errors` is moved into m_errors. A non-finite error skips the bootstrap altogether. The penalty
// is dropped when there are no floors, so HasPenalised is then false.
ErrorFigures::ErrorFigures(std::vector<double> errors, ErrorUnit unit, const Scale& scale,
                           PercentileMethod method, const std::vector<FloorPair>* floors,
                           std::optional<double> penalty, const IntervalRequest* intervals,
                           const ErrorVectors* vectors, const RowShares& shares, const VectorSums* vectorSums)
    : m_unit(unit),
      m_scale(scale),
      m_method(method),
      m_hasFloors(floors != nullptr),
      m_penalty(floors ? penalty : std::nullopt),
      m_penalised(Penalised(errors, floors, m_penalty, shares)),
      m_nonFinite(FirstNonFiniteError(errors, m_penalised, unit, scale)),
      m_intervals(m_nonFinite ? std::vector<std::pair<Figure, Interval>>()
                              : Intervals(intervals, errors, m_penalised, floors, vectors, shares, method)),
      m_errors(std::move(errors)),
      m_penalisedSample(m_penalised) {
    // Counts through m_errors, since `errors` has been moved from by now.
    if (floors && m_errors.Count() > 0) m_floorHit = FloorHitRate(*floors, m_errors.Count());
    if (vectors && !vectors->dx.empty()) m_vector = VectorFiguresOf(*vectors);
    // The sums are used only when `vectors` is null; a given but empty set of vectors leaves
    // m_vector without a value.
    if (!vectors && vectorSums && vectorSums->Rows() > 0) m_vector = vectorSums->Figures();
    if (shares.walls) {
        m_inWall = InWallRate(*shares.walls);
        m_crossesWall = CrossesWallRate(*shares.walls);
    }
    if (shares.inZone) m_zoneHit = ShareSet(*shares.inZone);
    if (shares.buildings && !shares.buildings->empty()) {
        std::size_t right = 0;
        for (const BuildingPair& b : *shares.buildings) right += b.trueBuilding == b.estimatedBuilding;
        m_buildingHit = double(right) / double(shares.buildings->size());
    }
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
    // Without a penalty the penalised sample is passed as null, although m_penalisedSample exists
    // and is merely empty.
    const FigureInputs inputs{m_errors,    m_method,      m_penalty ? &m_penalisedSample : nullptr,
                              m_floorHit,  m_vector ? &*m_vector : nullptr,
                              m_inWall,    m_crossesWall, m_zoneHit, m_buildingHit};
    const std::optional<double> value = Evaluate(figure, inputs);
    const auto found = std::find_if(m_intervals.begin(), m_intervals.end(),
                                    [&](const auto& entry) { return SameFigure(entry.first, figure); });
    return Shown(figure, value, found == m_intervals.end() ? std::nullopt : std::optional<Interval>(found->second));
}

FigureValue ErrorFigures::Shown(const Figure& figure, std::optional<double> value,
                                std::optional<Interval> interval) const {
    FigureValue shown;
    shown.figure = figure;
    const FigureUnit unit = DefinitionOf(figure.kind).unit;
    const bool area = unit == FigureUnit::Area;
    shown.distance = unit == FigureUnit::Distance || area;
    // Set before the return for a missing value, so a figure without one still tells whether its
    // distance has a scale.
    shown.scaled = shown.distance && (m_unit == ErrorUnit::Metres || m_scale.Has());
    if (!value) return shown;
    // An area is a distance times a distance: converted twice.
    const auto pixels = [&](double x) { return area ? Pixels(Pixels(x)) : Pixels(x); };
    const auto metres = [&](double x) -> std::optional<double> {
        const std::optional<double> once = Metres(x);
        if (!once || !area) return once;
        // Errors in metres have areas already in m2, so nothing is converted. From pixels the
        // second step is needed: at 0.1 m per pixel, 500 px2 become 50 and then 5 m2. A value in
        // `once` shows that there is a scale, so the second call has a result too.
        return m_unit == ErrorUnit::Metres ? *once : *Metres(*once);
    };
    if (!shown.distance) {
        shown.value = value;
        shown.interval = interval;
    } else {
        shown.value = pixels(*value);
        shown.metres = metres(*value);
        if (interval) {
            shown.interval = Interval{pixels(interval->lo), pixels(interval->hi)};
            // The test on shown.metres also covers the two dereferences: whether metres() returns
            // a value depends on the unit and the scale, not on the number passed.
            if (shown.metres) shown.intervalMetres = Interval{*metres(interval->lo), *metres(interval->hi)};
        }
    }
    // Comes last because the conversion itself can overflow, even when the value in the errors'
    // unit is finite.
    KeepFinite(shown);
    return shown;
}

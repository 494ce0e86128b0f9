/*
 * Builds the ordered list of figures to show from the options chosen, and settles the penalty per
 * floor in the unit of the errors.
 */
#include "data/figure_selection.h"

namespace {

std::vector<Figure> BaseFigures(const FigureSelection& selection) {
    std::vector<Figure> figures = StatsFigures(selection.percents, selection.all);
    if (selection.standard || selection.all)
        for (const Figure& figure : StandardFigures()) figures.push_back(figure);
    return figures;
}

}  // namespace

std::vector<Figure> SelectedFigures(const FigureSelection& selection, bool floors, bool penalised) {
    std::vector<Figure> figures;
    if (selection.stats) {
        figures = BaseFigures(selection);
        if (floors) figures.push_back({FigureKind::FloorHit});
        if (selection.buildings) figures.push_back({FigureKind::BuildingHit});
        if (selection.walls) figures.insert(figures.end(), {{FigureKind::InWall}, {FigureKind::CrossesWall}});
        // Built from the base figures alone, so the floor, building and wall shares get no
        // penalised twin.
        if (penalised)
            for (const Figure& figure : PenalisedFigures(BaseFigures(selection))) figures.push_back(figure);
    }
    // Outside the stats branch, so scores can be listed alone; without penalised errors they are
    // dropped.
    if (penalised)
        for (FigureKind score : selection.scores) figures.push_back({score});
    return figures;
}

std::optional<double> FloorPenalty(std::optional<double> metres, std::optional<double> pixels, const Scale& scale,
                                   ErrorUnit unit) {
    // A penalty in pixels wins over one in metres when both are given.
    if (pixels) return unit == ErrorUnit::Metres ? scale.Metres(*pixels) : *pixels;
    if (!scale.Has()) return std::nullopt;
    // With a scale and neither penalty given, metres yield 15 and pixels yield 15 m converted by
    // the scale.
    const double given = metres.value_or(kDefaultFloorPenaltyMetres);
    return unit == ErrorUnit::Metres ? given : scale.Pixels(given);
}

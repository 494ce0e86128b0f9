/*
 * Tallies pairs of true and estimated floor in a sorted map, and lists the distinct true floors by
 * sorting and dropping repeats.
 */
#include "data/floor_confusion.h"

#include <algorithm>
#include <map>

std::vector<FloorCount> FloorConfusion(const std::vector<FloorPair>& floors) {
    std::map<std::pair<int, int>, std::size_t> counts;
    // A pair met for the first time starts from zero; the map's key order becomes the table's.
    for (const FloorPair& f : floors) ++counts[{f.trueFloor, f.estimatedFloor}];
    std::vector<FloorCount> table;
    for (const auto& [pair, rows] : counts) table.push_back({pair.first, pair.second, rows});
    return table;
}

std::vector<int> TrueFloors(const std::vector<FloorPair>& floors) {
    std::vector<int> found;
    for (const FloorPair& f : floors) found.push_back(f.trueFloor);
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

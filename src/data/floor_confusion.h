// The confusion table of floors: how many rows have each pair of true and
// estimated floor, and the floor detection probability of each true floor.
#pragma once

#include <vector>

#include "data/floors_file.h"

struct FloorCount {
    int trueFloor = 0;
    int estimatedFloor = 0;
    std::size_t rows = 0;
};

// Every pair that occurs, sorted by true then estimated floor.
std::vector<FloorCount> FloorConfusion(const std::vector<FloorPair>& floors);

// The true floors that occur, ascending.
std::vector<int> TrueFloors(const std::vector<FloorPair>& floors);

// Reads a points file and prints its row count: the time of just reading,
// against which bench/scale_bench.sh measures quivale-plot's figures.
// Usage: points_read FILE
#include <cstdio>

#include "data/points_csv.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: points_read FILE\n");
        return 2;
    }
    const InputResult<PointsTable> points = ReadPointsCsv(argv[1]);
    if (!points) {
        std::fprintf(stderr, "%s\n", points.Problem().Message().c_str());
        return 1;
    }
    std::printf("%zu\n", points.Value().errors.size());
    return 0;
}

// Reads a points file and prints its row count: the time of just reading,
// against which bench/scale_bench.sh measures quivale-plot's figures.
// Usage: points_read FILE
#include <cstdio>

#include "data/input_error.h"
#include "data/points_csv.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: points_read FILE\n");
        return 2;
    }
    try {
        std::printf("%zu\n", ReadPointsCsv(argv[1]).errors.size());
    } catch (const InputError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

// A rule a fuzz target holds: when it is broken, says which before stopping
// (libFuzzer keeps the input that broke it).
#pragma once

#include <cstdio>
#include <cstdlib>

#define CHECK(rule)                                          \
    do {                                                     \
        if (!(rule)) {                                       \
            std::fprintf(stderr, "rule broken: %s\n", #rule); \
            std::abort();                                    \
        }                                                    \
    } while (false)

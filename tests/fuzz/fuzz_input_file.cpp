/*
 * Rewrites one file per call, named by process id so fuzzers running side by side keep apart.
 */
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "fuzz_support.h"

const std::string& InputFile(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/quivale-fuzz-" + std::to_string(getpid());
    // Registered after path is built, so it runs before path is destroyed.
    static const bool cleanup = (std::atexit([] { std::remove(path.c_str()); }), true);
    (void)cleanup;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    return path;
}

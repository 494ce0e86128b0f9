// Reading large results files: the block reader the viewer and quivale-plot
// use, against the plain one-character-at-a-time reading, on files whose
// lines never make a row, so that the whole file is read.
//   build/bench/read_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "data/file_reading.h"
#include "data/text_lines.h"

namespace {

constexpr std::size_t kFileBytes = std::size_t(256) << 20;

// A file of `line` repeated to kFileBytes, made once and kept in the page cache.
std::string MakeFile(const char* name, const std::string& line) {
    const char* folder = std::getenv("TMPDIR");
    const std::string path = std::string(folder ? folder : "/tmp") + "/quivale-read-bench-" + name;
    FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) std::abort();
    std::string block;
    while (block.size() < (std::size_t(1) << 20)) block += line;
    for (std::size_t written = 0; written < kFileBytes; written += block.size())
        std::fwrite(block.data(), 1, block.size(), file);
    std::fclose(file);
    return path;
}

// Lines of 2000 letters and digits (as in a log of encoded blobs), and
// short lines of two words: neither ever has four fields.
const std::string& LongLines() {
    static const std::string path = MakeFile("long", std::string(2000, 'a').replace(0, 10, "0123456789") + "\n");
    return path;
}
const std::string& ShortLines() {
    static const std::string path = MakeFile("short", "no numbers\n");
    return path;
}

void BlockReader(benchmark::State& state, const std::string& path) {
    auto rows = std::make_unique<ResultTable>();
    for (auto _ : state) {
        const int fd = open(path.c_str(), O_RDONLY);
        const ReadOutcome outcome = ReadResultRows(fd, *rows);
        close(fd);
        benchmark::DoNotOptimize(outcome.count);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kFileBytes));
}

void PlainReader(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "r");
        char line[1024];
        char* fields[4];
        int rows = 0;
        while (rows < 1023 && ReadTextLine(line, sizeof line, file))
            if (SplitFields(line, fields, 4) == 4) ++rows;
        std::fclose(file);
        benchmark::DoNotOptimize(rows);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kFileBytes));
}

void BM_ReadLongLines(benchmark::State& state) { BlockReader(state, LongLines()); }
void BM_ReadShortLines(benchmark::State& state) { BlockReader(state, ShortLines()); }
void BM_PlainReadLongLines(benchmark::State& state) { PlainReader(state, LongLines()); }
void BM_PlainReadShortLines(benchmark::State& state) { PlainReader(state, ShortLines()); }

}  // namespace

BENCHMARK(BM_ReadLongLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadShortLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadLongLines)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PlainReadShortLines)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_MAIN();

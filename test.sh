#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the suite in a normal
# build, again with AddressSanitizer and UndefinedBehaviorSanitizer, then the
# fuzz targets (their seeds replayed, then a bounded run each).
# QUIVALE_JOBS=N runs at most N build and test jobs at a time (default: one
# per core this process may use).
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
jobs=${QUIVALE_JOBS:-$(nproc)}
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "QUIVALE_JOBS must be a whole number above 0, not '$jobs'" >&2; exit 2; }
fuzz_seconds=${QUIVALE_FUZZ_SECONDS:-20}

tools/deps.sh all

step() { printf '\n=== %s\n' "$*"; }

step "normal build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")

step "sanitizer build (address, undefined)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUIVALE_SANITIZE=ON
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# print_suppressions=0: no table of the suppressed leaks on stderr at exit.
export LSAN_OPTIONS=suppressions=$root/tools/lsan.supp:print_suppressions=0
(cd build-asan && ctest --output-on-failure -j "$jobs" -LE no-sanitizer)

step "fuzz targets (clang-14, libFuzzer)"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIVALE_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++-14
cmake --build build-fuzz -j "$jobs"
tests/fuzz/run_fuzzers.sh build-fuzz "$fuzz_seconds"

step "all passed in $((SECONDS / 60)) min $((SECONDS % 60)) s ($jobs jobs)"

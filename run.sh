#!/usr/bin/env bash
# Installs what is missing, builds and starts the viewer.
# Options for cmake (-DNAME=VALUE) are passed on to the configure step.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh build
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIVALE_TESTS=OFF -DQUIVALE_BENCH=OFF "$@"
cmake --build build-run --target quivale-viewer
exec build-run/src/app/quivale-viewer

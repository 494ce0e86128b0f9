#!/usr/bin/env bash
# Installs what is missing, builds the viewer and quivale-plot into
# build-run/ and starts the viewer.
# Options for cmake (-DNAME=VALUE) are passed on to the configure step;
# QUIVALE_JOBS=N builds with at most N jobs at a time.
set -euo pipefail
cd "$(dirname "$0")"
jobs=${QUIVALE_JOBS:-$(nproc)}
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "QUIVALE_JOBS must be a whole number above 0, not '$jobs'" >&2; exit 2; }
tools/deps.sh build
# -DQUIVALE_MAP= first: a plan given to an earlier run is not kept in the
# cache for this one; the options given come after and win.
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIVALE_TESTS=OFF -DQUIVALE_BENCH=OFF -DQUIVALE_MAP= "$@"
cmake --build build-run -j "$jobs" --target quivale-viewer quivale-plot
exec build-run/src/app/quivale-viewer

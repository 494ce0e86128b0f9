#!/usr/bin/env bash
# The start-up benchmark under a private X server (Xvfb), then on the
# offscreen platform. Run from anywhere:
#   bench/startup_bench.sh BUILD-DIR [RUNS]
set -euo pipefail
build=$(realpath "$1")
runs=${2:-20}
source "$(dirname "$0")/../tests/app/e2e/lib.sh"
e2e_environment
start_xvfb 1280x1024
"$build/bench/startup_bench" "$build/bench/startup_viewer" "$build/bench/startup_bare" "$runs"
echo
QT_QPA_PLATFORM=offscreen "$build/bench/startup_bench" "$build/bench/startup_viewer" "$build/bench/startup_bare" "$runs"

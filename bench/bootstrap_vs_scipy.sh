#!/usr/bin/env bash
# The bootstrap of every figure (10 000 resamples of 1023 rows) by
# bootstrap_bench against scipy.stats.bootstrap over the same figures
# (bench/bootstrap_scipy.py), on one core, and their ratio.
# Usage: bench/bootstrap_vs_scipy.sh [BUILD_DIR]   (a Release build for figures to quote)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
core=$(taskset -pc $$ | sed 's/.*: *//; s/[,-].*//')
ours=$(taskset -c "$core" "$build/bench/bootstrap_bench" --benchmark_filter=EveryFigure --benchmark_format=csv 2>/dev/null |
       awk -F, '/EveryFigure/ { gsub(/"/, "", $1); print $1, $3 }')
theirs=$(taskset -c "$core" /usr/bin/python3 "$root/bench/bootstrap_scipy.py")
echo "$ours" | while read -r name ms; do
  method=percentile; [[ $name == *Bca* ]] && method=BCa
  seconds=$(echo "$theirs" | awk -v m="$method" '$1 == m { print $4 }')
  awk -v n="$name" -v ms="$ms" -v s="$seconds" -v m="$method" \
    'BEGIN { printf "%-28s %8.1f ms   scipy.stats.bootstrap (%s) %8.1f ms   %5.0f x faster   goal < 1000 ms: %.2f of it\n", n, ms, m, s * 1000, s * 1000 / ms, ms / 1000 }'
done

#!/usr/bin/env bash
# A batch of plots: 1000 results files of 1023 rows drawn by quivale-plot
# (-o NAME.png), as many at once as there are processors (xargs -P), against
# copying the same 1000 PNGs the same way (cp); goal: the plots within 1.5
# times the copies. Runs the two in turn RUNS times and prints the medians
# and their ratio.
# Usage: bench/batch_bench.sh [BUILD_DIR] [RUNS] [FILES]
#   BUILD_DIR defaults to build (configure it with -DCMAKE_BUILD_TYPE=Release for figures to quote)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
runs=${2:-5}
files=${3:-1000}
plot=$build/src/app/plot/quivale-plot
jobs=$(nproc)

[[ -x $plot ]] || { echo "no $plot; build it first: cmake --build $build --target quivale-plot" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir in plots copies

# A walk through the building per file, each from its own seed.
awk -v files="$files" 'BEGIN {
  for (f = 1; f <= files; f++) {
    srand(f); x = 260; y = 350; name = "in/" f ".txt"
    for (i = 0; i < 1023; i++) {
      x += rand() * 6 - 3; y += rand() * 6 - 3
      if (x < 20) x = 20; if (x > 500) x = 500; if (y < 20) y = 20; if (y > 675) y = 675
      printf "%d %d %d %d\n", x, y, x + rand() * 40 - 20, y + rand() * 40 - 20 > name
    }
    close(name)
  } }'

seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", b - a }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

draw() { seq "$files" | xargs -P "$jobs" -I{} "$plot" in/{}.txt -o plots/{}.png; }
copy() { seq "$files" | xargs -P "$jobs" -I{} cp plots/{}.png copies/{}.png; }

draw  # warm-up, and the PNGs to copy
plots=() copies=()
for ((r = 0; r < runs; r++)); do
  rm -f copies/*.png
  start=$EPOCHREALTIME; draw; plots+=("$(seconds "$start" "$EPOCHREALTIME")")
  start=$EPOCHREALTIME; copy; copies+=("$(seconds "$start" "$EPOCHREALTIME")")
done
p=$(printf '%s\n' "${plots[@]}" | median)
c=$(printf '%s\n' "${copies[@]}" | median)
echo "$files plots of 1023 rows, $jobs at a time: $p s; copying their PNGs the same way: $c s"
awk -v p="$p" -v c="$c" 'BEGIN { printf "plots / copies: %.2f (goal <= 1.5)\n", p / c }'

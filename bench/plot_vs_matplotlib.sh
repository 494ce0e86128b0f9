#!/usr/bin/env bash
# Whole process, side by side: quivale-plot against bench/plot_matplotlib.py
# drawing the same layers over the same map into a PNG of the same size, from
# a 1023-row results file and 1024 samples; then quivale-plot's CDF of three
# such files (--cdf) against the same figure by bench/cdf_matplotlib.py. Runs
# each pair in turn, RUNS times each after one unmeasured warm-up, and prints
# the medians and their ratio.
# Usage: bench/plot_vs_matplotlib.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR defaults to build (configure it with -DCMAKE_BUILD_TYPE=Release for figures to quote)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Absolute: the runs happen in a scratch folder.
build=$(realpath -m "${1:-$root/build}")
runs=${2:-7}
plot=$build/src/app/plot/quivale-plot
python=/usr/bin/python3

[[ -x $plot ]] || { echo "no $plot; build it first: cmake --build $build --target quivale-plot" >&2; exit 1; }
"$python" -c 'import matplotlib' 2>/dev/null ||
  { echo "needs Debian's python3-matplotlib: tools/deps.sh bench" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$root/res/map.bmp" map.bmp

# A walk through the building, each second point up to 20 pixels off it, and
# samples spread over the plan. Fixed seeds: every run draws the same.
awk 'BEGIN {
  srand(1); x = 260; y = 350; dx = 2; dy = 1
  for (i = 0; i < 1023; i++) {
    dx += rand() * 2 - 1; dy += rand() * 2 - 1
    if (dx > 4) dx = 4; if (dx < -4) dx = -4; if (dy > 4) dy = 4; if (dy < -4) dy = -4
    x += dx; y += dy
    if (x < 20 || x > 500) { dx = -dx; x += 2 * dx }
    if (y < 20 || y > 675) { dy = -dy; y += 2 * dy }
    printf "%d %d %d %d\n", x, y, x + rand() * 40 - 20, y + rand() * 40 - 20
  } }' >results.txt
# Two more runs of the same walk, further off, for the CDF of three files.
for k in 2 3; do
  awk -v k="$k" 'BEGIN { srand(10 + k) } { d = 20 * k; printf "%d %d %d %d\n", $1, $2, $1 + rand() * d - d / 2, $2 + rand() * d - d / 2 }' \
    results.txt >results-$k.txt
done
awk 'BEGIN { srand(2); for (i = 0; i < 1024; i++) printf "%d,%d\n", 10 + rand() * 500, 10 + rand() * 675 }' >samples.txt

plot_run() { "$plot" results.txt --samples samples.txt -o plot.png; }
matplotlib_run() { "$python" "$root/bench/plot_matplotlib.py" map.bmp results.txt samples.txt matplotlib.png; }
cdf_run() { "$plot" results.txt results-2.txt results-3.txt --cdf cdf.png; }
cdf_matplotlib_run() { "$python" "$root/bench/cdf_matplotlib.py" cdf-matplotlib.png results.txt results-2.txt results-3.txt; }

# Wall time of one run in microseconds, from bash's own clock: no process
# started around the one measured.
time_us() {
  local start=${EPOCHREALTIME/[.,]/}
  "$@" >/dev/null
  local end=${EPOCHREALTIME/[.,]/}
  echo $((end - start))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The width and height from a PNG's header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", $3 * 256 + $4, $7 * 256 + $8 }'; }

# Both of a pair, RUNS times each in turn; prints the line of figures.
compare() {
  local what=$1 ours=$2 theirs=$3
  rm -f ours.times theirs.times
  for ((i = 0; i < runs; i++)); do
    time_us "$ours" >>ours.times
    time_us "$theirs" >>theirs.times
  done
  awk -v w="$what" -v p="$(median <ours.times)" -v m="$(median <theirs.times)" 'BEGIN {
    printf "%s\n  quivale-plot median:  %9.1f ms\n  matplotlib median:    %9.1f ms\n  ratio:                %9.1f x faster\n", w, p / 1000, m / 1000, m / p }'
}

plot_run && matplotlib_run && cdf_run && cdf_matplotlib_run
[[ $(png_size plot.png) == $(png_size matplotlib.png) ]] ||
  { echo "sizes differ: $(png_size plot.png) against $(png_size matplotlib.png)" >&2; exit 1; }
[[ $(png_size cdf.png) == $(png_size cdf-matplotlib.png) ]] ||
  { echo "CDF sizes differ: $(png_size cdf.png) against $(png_size cdf-matplotlib.png)" >&2; exit 1; }

compare "picture: $(png_size plot.png), $(wc -l <results.txt) rows, $(wc -l <samples.txt) samples, all layers, $runs runs each" \
  plot_run matplotlib_run
compare "CDF: $(png_size cdf.png), 3 files of $(wc -l <results.txt) rows, marks at the median and p75, $runs runs each" \
  cdf_run cdf_matplotlib_run

#!/usr/bin/env bash
# quivale-plot compare of two paired 1023-row runs with floors and --ci 95:
# every figure (--stats-all, four percentiles, the penalised ones, both
# scores), its difference's interval and every test, as lines and JSON. The
# goal: under 1 s. Prints the median of RUNS runs on one core and its share of the goal.
# Usage: bench/compare_bench.sh [BUILD_DIR] [RUNS]   (a Release build for figures to quote)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
runs=${2:-5}
plot=$build/src/app/plot/quivale-plot
[[ -x $plot ]] || { echo "no $plot; build it first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# The same 1023 test points, each run's estimate up to 40 pixels off; fixed seeds.
for run in a b; do
  awk -v seed="$([[ $run == a ]] && echo 1 || echo 2)" 'BEGIN { srand(seed);
    for (i = 0; i < 1023; ++i) { x = 20 + (i * 7) % 480; y = 20 + int(i / 70) * 40;
      printf "%d %d %d %d\n", x, y, x + int(rand() * 80) - 40, y + int(rand() * 80) - 40 } }' > $run.txt
  awk -v seed="$([[ $run == a ]] && echo 3 || echo 4)" 'BEGIN { srand(seed);
    for (i = 0; i < 1023; ++i) printf "2 %d\n", rand() < 0.9 ? 2 : 3 }' > $run-floors.txt
done
core=$(taskset -pc $$ | sed 's/.*: *//; s/[,-].*//')
times=()
for ((i = 0; i < runs + 1; ++i)); do
  start=$(date +%s%N)
  taskset -c "$core" "$plot" compare a.txt b.txt --floors a-floors.txt --floors b-floors.txt --pixels-per-metre 20 \
    --ci 95 --stats --stats-all --percentiles 50,75,90,95 --score ipin,mean-penalised --stats-json out.json > out.txt
  end=$(date +%s%N)
  ((i == 0)) || times+=($(( (end - start) / 1000000 )))
done
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
echo "compare of two 1023-row runs with --ci 95 (every figure, interval and test): median ${median} ms of ${runs} runs;" \
     "goal < 1000 ms: $(awk -v m="$median" 'BEGIN { printf "%.2f", m / 1000 }') of it"
echo "$(grep -c . out.txt) lines, $(wc -c < out.json) bytes of JSON"

#!/usr/bin/env bash
# Charts whose cost is their pixels, as whole processes: three points files
# of 10^6 rows each (today's shape, through a plan frame).
#   stats  quivale-plot A B C --frame f.yaml --stats
#   cdf    the same with --cdf out.png (.svg, .pdf): goal within the time of
#          stats plus one sort of the three runs' errors plus 20 ms
#   rows   quivale-plot A --frame f.yaml --error-plot out.png (.svg, .pdf) of
#          10^6 rows: goal under 1 s, the file's size the width's, not the rows'
# The sides run in turn, one further each round; medians of RUNS rounds. The
# sort is chart_bench's BM_SortThreeMillions (three runs of 10^6 errors).
# Usage: bench/chart_scale_bench.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR defaults to build (configure it with -DCMAKE_BUILD_TYPE=Release
#   for figures to quote).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/points_lib.sh"
build=$(realpath -m "${1:-$root/build}")
runs=${2:-5}
plot=$build/src/app/plot/quivale-plot
bench=$build/bench/chart_bench
for program in "$plot" "$bench"; do
  [[ -x $program ]] || { echo "no $program; build it first" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'resolution: 0.05\norigin: [0, 0, 0]\n' >f.yaml

# Today's shape (bench/points_lib.sh), the estimate up to 2 m off (the
# third run up to 6 m).
make_points 1000000 a.csv 19 4
make_points 1000000 b.csv 20 3
make_points 1000000 c.csv 21 12
cat a.csv b.csv c.csv >/dev/null

seconds() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f\n", b - a }'
}

sides=(stats cdf.png cdf.svg cdf.pdf rows.png rows.svg rows.pdf)
run_side() {
  case $1 in
    stats) seconds "$plot" a.csv b.csv c.csv --frame f.yaml --stats ;;
    cdf.*) seconds "$plot" a.csv b.csv c.csv --frame f.yaml --stats --cdf "out-$1" ;;
    rows.*) seconds "$plot" a.csv --frame f.yaml --error-plot "out-$1" ;;
  esac
}
declare -A times=()
for ((r = 0; r < runs; r++)); do
  for ((k = 0; k < ${#sides[@]}; k++)); do
    side=${sides[$(((k + r) % ${#sides[@]}))]}
    times[$side]+="$(run_side "$side") "
  done
done
declare -A t=()
for side in "${sides[@]}"; do t[$side]=$(tr ' ' '\n' <<<"${times[$side]}" | grep . | median); done

sort_ms=$("$bench" --benchmark_filter=BM_SortThreeMillions --benchmark_repetitions="$runs" \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
  awk -F, '$1 ~ /_median"?$/ { print $3 }')  # in ms, the benchmark's unit

echo "three points files of 10^6 rows; medians of $runs rounds; one sort of their errors: ${sort_ms} ms"
printf '\n%-9s %9s %10s %14s %8s\n' run ms bytes "over stats ms" "goal ms"
printf '%-9s %9.1f\n' stats "$(awk -v s="${t[stats]}" 'BEGIN { print s * 1000 }')"
for side in cdf.png cdf.svg cdf.pdf; do
  awk -v name="$side" -v s="${t[$side]}" -v st="${t[stats]}" -v so="$sort_ms" -v b="$(stat -c %s "out-$side")" 'BEGIN {
    printf "%-9s %9.1f %10d %14.1f %8.1f  %s\n", name, s * 1000, b, (s - st) * 1000, so + 20,
      ((s - st) * 1000 <= so + 20) ? "met" : sprintf("missed by %.1f ms", (s - st) * 1000 - so - 20) }'
done
for side in rows.png rows.svg rows.pdf; do
  awk -v name="$side" -v s="${t[$side]}" -v b="$(stat -c %s "out-$side")" 'BEGIN {
    printf "%-9s %9.1f %10d %14s %8d  %s\n", name, s * 1000, b, "", 1000, (s < 1) ? "met" : "missed" }'
done

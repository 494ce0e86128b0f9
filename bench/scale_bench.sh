#!/usr/bin/env bash
# Points files of 10^3, 10^5, 10^6 and 10^7 rows (and 10^8 when the disk has
# room for it: it says so), each read whole by four programs, one process each,
# in turn: quivale-plot FILE --frame f.yaml --stats --stats-all, the same
# figures by NumPy after numpy.loadtxt and after pandas.read_csv
# (bench/points_figures.py), cat FILE > /dev/null, and points_read (the reader
# alone). Prints the median time and peak memory (/usr/bin/time) of each and
# the ratios the goals name: NumPy and pandas over quivale-plot (goal >= 5 at
# 10^6 and 10^7), quivale-plot's peak memory per row above a run on a file of
# only the header (goal <= 16 bytes), the reading speed in GB/s against cat's,
# and quivale-plot's figures over just reading (goal <= 1.5 at 10^7).
# The files are in the page cache (each is read once before the runs).
# Usage: bench/scale_bench.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR defaults to build (configure it with -DCMAKE_BUILD_TYPE=Release
#   for figures to quote); needs tools/deps.sh bench (python3-pandas).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/points_lib.sh"  # make_points (today's shape, the estimate up to 2 m off), median
build=$(realpath -m "${1:-$root/build}")
runs=${2:-3}
plot=$build/src/app/plot/quivale-plot
reader=$build/bench/points_read
python=/usr/bin/python3
figures=$root/bench/points_figures.py

for program in "$plot" "$reader"; do
  [[ -x $program ]] || { echo "no $program; build it first" >&2; exit 1; }
done
"$python" -c 'import numpy, pandas' 2>/dev/null || { echo "needs python3-numpy and python3-pandas: tools/deps.sh bench" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'resolution: 0.05\norigin: [0, 0, 0]\n' >f.yaml

# Seconds (the shell's clock: /usr/bin/time gives hundredths) and peak kB of
# one run, as "s kb".
measure() {
  local start=$EPOCHREALTIME
  /usr/bin/time -f '%M' -o "$work/time" "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  local end=$EPOCHREALTIME
  echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }') $(cat "$work/time")"
}

sides=(plot numpy pandas cat read)
run_side() {
  case $1 in
    plot) measure "$plot" "$2" --frame f.yaml --stats --stats-all ;;
    numpy) measure "$python" "$figures" numpy "$2" ;;
    pandas) measure "$python" "$figures" pandas "$2" ;;
    cat) measure sh -c 'cat "$1" >/dev/null' sh "$2" ;;
    read) measure "$reader" "$2" ;;
  esac
}

make_points 0 empty.csv
empty_kb=$(for i in 1 2 3; do run_side plot empty.csv | cut -d' ' -f2; done | median)

sizes=(1000 100000 1000000 10000000)
free_kb=$(df -Pk "$work" | awk 'NR == 2 { print $4 }')
# 10^8 rows take 3.1 GB on the disk; keep twice that free.
if ((free_kb > 6500000)); then
  sizes+=(100000000)
  echo "10^8 rows: included ($((free_kb / 1000000)) GB free where the files go)"
else
  echo "10^8 rows: left out, only $((free_kb / 1000)) MB free where the files go (6.5 GB wanted)"
fi

printf '\n%10s %9s | %8s %7s | %8s %7s | %8s %7s | %7s %7s | %7s %8s %7s %7s %8s %9s\n' \
  rows MB quivale MB numpy MB pandas MB cat read numpy/q pandas/q B/row "q GB/s" "cat GB/s" "figs/read"
for n in "${sizes[@]}"; do
  make_points "$n" p.csv
  cat p.csv >/dev/null
  bytes=$(stat -c %s p.csv)
  reps=$runs
  ((n >= 100000000)) && reps=1
  declare -A times=() kbs=()
  for ((r = 0; r < reps; r++)); do
    # The sides in turn, starting one further each round.
    for ((k = 0; k < ${#sides[@]}; k++)); do
      side=${sides[$(((k + r) % ${#sides[@]}))]}
      read -r s kb < <(run_side "$side" p.csv)
      times[$side]+="$s "
      kbs[$side]+="$kb "
    done
  done
  declare -A t=() m=()
  for side in "${sides[@]}"; do
    t[$side]=$(tr ' ' '\n' <<<"${times[$side]}" | grep . | median)
    m[$side]=$(tr ' ' '\n' <<<"${kbs[$side]}" | grep . | median)
  done
  awk -v n="$n" -v bytes="$bytes" -v tq="${t[plot]}" -v mq="${m[plot]}" -v tn="${t[numpy]}" -v mn="${m[numpy]}" \
      -v tp="${t[pandas]}" -v mp="${m[pandas]}" -v tc="${t[cat]}" -v tr="${t[read]}" -v me="$empty_kb" 'BEGIN {
    q = tq; c = tc; rd = tr
    printf "%10d %9.1f | %8.3f %7.1f | %8.3f %7.1f | %8.3f %7.1f | %7.3f %7.3f | %7.1f %7.1f %8.1f %7.2f %7.2f %9.2f\n",
      n, bytes / 1e6, tq, mq / 1000, tn, mn / 1000, tp, mp / 1000, tc, tr, tn / q, tp / q,
      (mq - me) * 1024 / n, bytes / q / 1e9, bytes / c / 1e9, tq / rd
  }'
  unset times kbs t m
done
echo
echo "Times in seconds (each through /usr/bin/time, for the memory), memory in MB;"
echo "B/row: quivale-plot's peak memory above the header-only run ($((empty_kb / 1000)) MB), per row."

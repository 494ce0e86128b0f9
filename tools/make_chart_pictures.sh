#!/usr/bin/env bash
# The README's pictures of charts, drawn by quivale-plot from the example
# runs in docs/: the CDF of two runs, and of three (the third with a heavy
# tail: three rows in a wrong corridor) with each run's figures in the
# legend, the same on a log axis, and their box plots. The pictures are checked in; the test
# chart_pictures draws them afresh with --check and holds the committed ones
# to them pixel for pixel (ImageMagick's compare counts those that differ).
# Usage: tools/make_chart_pictures.sh QUIVALE_PLOT [OUT_DIR]   (default: docs)
#        tools/make_chart_pictures.sh --check QUIVALE_PLOT
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
check=false
if [[ ${1:-} == --check ]]; then
  check=true
  shift
fi
plot=$(realpath "$1")
out=${2:-$here/docs}
if $check; then
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
fi
mkdir -p "$out"
out=$(realpath "$out")
pictures=(example-cdf.png example-cdf-three.png example-cdf-log.png example-box.png)

# The README's first CDF, by the command it shows; then from docs/, so
# that the runs are named by their file names.
cd "$here"
"$plot" docs/example-results.txt docs/example-results-b.txt --pixels-per-metre 20 --cdf "$out/${pictures[0]}"
cd "$here/docs"
runs=(example-results.txt example-results-b.txt example-results-c.txt --pixels-per-metre 20)
"$plot" "${runs[@]}" --percentiles 50,75,95 --cdf "$out/${pictures[1]}"
"$plot" "${runs[@]}" --percentiles 50,75,95 --cdf "$out/${pictures[2]}" --log-x
"$plot" "${runs[@]}" --box "$out/${pictures[3]}"

$check || exit 0
for picture in "${pictures[@]}"; do
  differ=$(compare -metric AE "$here/docs/$picture" "$out/$picture" null: 2>&1) || true
  [[ $differ == 0 ]] || { echo "chart pictures: docs/$picture is not what quivale-plot draws now ($differ pixels" \
                               "differ; tools/make_chart_pictures.sh draws it)" >&2; exit 1; }
done
echo "chart pictures: ${pictures[*]} are what quivale-plot draws"

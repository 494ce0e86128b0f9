#!/usr/bin/env bash
# F7 under a private X server, used as a user would: a results file on the
# command line, the classic layers switched off by their keys, F7 on and
# off. Checked by screenshots against quivale-plot of the same file: with F7
# the window shows exactly quivale-plot's --error-map with --hide dots,legend
# (the two share the plan with its cells; the window's legend corner, F3's,
# is left out of the comparison), without it the plain plan of -o.
#   error_map_e2e.sh QUIVALE-VIEWER QUIVALE-PLOT QUIVALE-X-HELPER
set -euo pipefail
viewer=$(realpath "$1") plot=$(realpath "$2") X_HELPER=$(realpath "$3")
source "$(dirname "$0")/lib.sh"

e2e_session 1280x1024

# Four rows in each of six 20-pixel cells, errors growing from cell to cell;
# a row alone in a seventh cell, which stays clear.
results="$E2E_TMP/walk.txt"
: >"$results"
for cell in 0 1 2 3 4 5; do
    for k in 0 1 2 3; do
        x=$((100 + (cell % 3) * 20 + 3 + k * 4)) y=$((200 + (cell / 3) * 20 + 4 + k * 3))
        echo "$x $y $((x + cell * 2 + k)) $((y + cell))" >>"$results"
    done
done
echo "300 400 310 405" >>"$results"

hidden=numbers,first-path,second-path,marks,samples
"$plot" "$results" --hide "$hidden" -o "$E2E_TMP/plain.png" >/dev/null
"$plot" "$results" --hide "$hidden,dots,legend" --error-map "$E2E_TMP/cells.png" >/dev/null

# without_legend IN OUT: the picture with the legend's corner painted over.
without_legend() { convert "$1" -fill black -draw 'rectangle 360,0 520,70' "png24:$2"; }
without_legend "$E2E_TMP/cells.png" "$E2E_TMP/cells-want.png"

step "the file on the command line, its layers switched off by their keys"
start_program viewer_pid "$viewer" "$results"
window=$(wait_window "$VIEWER_TITLE")
point_at "$window" 400 650
xdotool type --delay 30 ntpes
wait_shows "$window" "$E2E_TMP/plain.png"

step "F7 shows the cells under the plot: quivale-plot's --error-map of the same file"
xdotool key F7
n=unknown
for i in $(seq 50); do
    shot "$window" "$E2E_TMP/now.png"
    without_legend "$E2E_TMP/now.png" "$E2E_TMP/now-cut.png"
    n=$(differing "$E2E_TMP/now-cut.png" "$E2E_TMP/cells-want.png")
    [[ "$n" == 0 ]] && break
    sleep 0.2
done
[[ "$n" == 0 ]] || { cp "$E2E_TMP/now.png" "${E2E_KEEP:-$E2E_TMP}/last-shot.png" 2>/dev/null || true
                     fail "with F7 the window is not the error map: $n pixels differ"; }
# The cells are there: one of them differs from the plain plan.
[[ "$(pixel "$E2E_TMP/now.png" 105 205)" != "$(pixel "$E2E_TMP/plain.png" 105 205)" ]] || fail "no cell at (105,205)"

step "F7 again: the plain plan"
xdotool key F7
wait_shows "$window" "$E2E_TMP/plain.png"

step "closing the window ends the viewer with status 0"
close_window "$window" "$viewer_pid"
[[ "$EXIT_STATUS" == 0 ]] || fail "exit status $EXIT_STATUS"
echo "error map end to end: all steps passed"

#!/usr/bin/env bash
# The viewer's views under a private X server, used as a user would: files
# on the command line, Ctrl + wheel zooming to 8x and a sample added there,
# the scale set by two clicks and a typed distance (and saved as a plan
# frame), and F5 reading a changed file again. Checked by screenshots
# against quivale-plot's drawing of the same state, enlarged by ImageMagick's
# nearest-neighbour -sample.
#   views_e2e.sh QUIVALE-VIEWER QUIVALE-PLOT QUIVALE-X-HELPER
set -euo pipefail
viewer=$(realpath "$1") plot=$(realpath "$2") X_HELPER=$(realpath "$3")
source "$(dirname "$0")/lib.sh"

e2e_session 1280x1024

results="$E2E_TMP/walk run.txt"
samples="$E2E_TMP/walk.samples"
printf '60 80 70 95\n160 120 150 130\n260 200 275 190\n' >"$results"
printf '40,50\n' >"$samples"

expect() {
    local name=$1
    shift
    "$plot" "$@" -o "$E2E_TMP/$name.png" >/dev/null
}
# shows_region ID EXPECTED W H: the window's top left W x H is exactly that
# of the expected picture (the rest is scroll bars).
shows_region() {
    local i n=unknown
    convert "$2" -crop "${3}x${4}+0+0" +repage "png24:$E2E_TMP/want.png"
    for i in $(seq 50); do
        shot "$1" "$E2E_TMP/now.png"
        convert "$E2E_TMP/now.png" -crop "${3}x${4}+0+0" +repage "png24:$E2E_TMP/got.png"
        n=$(differing "$E2E_TMP/got.png" "$E2E_TMP/want.png")
        [[ "$n" == 0 ]] && return 0
        sleep 0.2
    done
    cp "$E2E_TMP/now.png" "${E2E_KEEP:-$E2E_TMP}/last-shot.png" 2>/dev/null || true
    fail "window does not show $(basename "$2"): $n pixels differ"
}

step "files on the command line are drawn, without count messages"
start_program viewer_pid "$viewer" "$results" --samples "$samples"
window=$(wait_window "$VIEWER_TITLE")
expect loaded "$results" --samples "$samples"
wait_shows "$window" "$E2E_TMP/loaded.png"
[[ -z "$(visible_windows "$BOX_TITLE")" ]] || fail "a message box came up"

step "Ctrl + wheel at the top left zooms to 8x"
point_at "$window" 0 0
xdotool keydown ctrl
for i in 1 2 3 4 5 6 7; do xdotool click 4; sleep 0.05; done
xdotool keyup ctrl
# Zooming around the pointer at (0,0) moves the view 7 client pixels at 8x.
convert "$E2E_TMP/loaded.png" -sample 800% -crop 521x696+7+7 +repage "png24:$E2E_TMP/zoomed.png"
shows_region "$window" "$E2E_TMP/zoomed.png" 480 660

step "a sample added at 8x lands on the plan pixel under the pointer"
point_at "$window" 100 100
xdotool mousedown 3 click 1 mouseup 3
printf '40,50\n13,13\n' >"$E2E_TMP/two.samples"
expect twodots "$results" --samples "$E2E_TMP/two.samples"
convert "$E2E_TMP/twodots.png" -sample 800% -crop 521x696+7+7 +repage "png24:$E2E_TMP/zoomed2.png"
shows_region "$window" "$E2E_TMP/zoomed2.png" 480 660

step "F4: two clicks and a typed distance set the scale, saved as a plan frame"
xdotool key Home
wait_shows "$window" "$E2E_TMP/twodots.png"
point_at "$window" 400 650
xdotool key F4
point_at "$window" 100 300
xdotool click 1
point_at "$window" 300 300
xdotool click 1
id=$(wait_window "$BOX_TITLE")
point_at "$id"
sleep 0.2
xdotool type --delay 20 "10"
xdotool key Return
wait_gone "$id"
answer_box Return  # Yes: save it
type_into_dialog 'Save As' "$E2E_TMP/plan frame.yaml"
for i in $(seq 50); do [[ -s "$E2E_TMP/plan frame.yaml" ]] && break; sleep 0.1; done
grep -q '^resolution: 0.05$' "$E2E_TMP/plan frame.yaml" || fail "frame: $(cat "$E2E_TMP/plan frame.yaml")"
grep -q '^origin: \[0, 0, 0\]$' "$E2E_TMP/plan frame.yaml" || fail "frame: $(cat "$E2E_TMP/plan frame.yaml")"
wait_shows "$window" "$E2E_TMP/twodots.png"

step "F5 reads the changed results file again; the added sample is kept on No"
printf '60 80 70 95\n160 120 150 130\n300 350 310 340\n' >"$results"
point_at "$window" 400 650
xdotool key F5
answer_box n  # samples were added: keep them
expect reloaded "$results" --samples "$E2E_TMP/two.samples"
wait_shows "$window" "$E2E_TMP/reloaded.png"

step "F2 opens the figures window beside the plot, with the reloaded rows; F2 again closes it"
point_at "$window" 400 650
xdotool key F2
figures=$(wait_window "$FIGURES_TITLE")
read -r fx fy fw fh < <(geometry "$figures")
read -r x y w h < <(geometry "$window")
((fx >= x + w)) || fail "figures window at $fx,$fy, not beside the plot ($x,$y ${w}x$h)"
shot "$figures" "$E2E_TMP/figures.png"
point_at "$window" 400 650
xdotool key F2
wait_gone "$figures"

step "F6 opens the worst rows, which take the keyboard; F6 pressed in them closes them"
point_at "$window" 400 650
xdotool key F6
rows=$(wait_window "$WORST_ROWS_TITLE")
point_at "$rows"
xdotool key F6
wait_gone "$rows"

step "closing the window ends the viewer with status 0"
close_window "$window" "$viewer_pid"
[[ "$EXIT_STATUS" == 0 ]] || fail "exit status $EXIT_STATUS"
echo "views end to end: all steps passed"

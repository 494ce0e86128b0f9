#!/usr/bin/env bash
# The real viewer under a private X server, used the way a user does: the
# pointer over the window, real key presses and clicks, paths typed into the
# real file dialogs. Checked by screenshots against quivale-plot's drawing of
# the same state, by the files written, and by the exit status.
#   viewer_e2e.sh QUIVALE-VIEWER QUIVALE-PLOT QUIVALE-X-HELPER
set -euo pipefail
viewer=$(realpath "$1") plot=$(realpath "$2") X_HELPER=$(realpath "$3")
source "$(dirname "$0")/lib.sh"

# Room for the window on a screen scaled by two.
e2e_session 1400x1500

folder="$E2E_TMP/"$'L\xc3\xa4ufe M\xc3\xa4rz 2024'
results="$folder/"$'walk 1 B\xc3\xbcro \xc3\xa9t\xc3\xa9 \xc3\x9f.txt'
saved="$folder/"$'gespeicherte Pr\xc3\xb6ben.samples'
mkdir -p "$folder"
cat >"$results" <<'EOF'
60 80 70 95
160 120 150 130
260 200 275 190
not a row
300 350 310 340
220 500 200 520
120 600 135 610
EOF
: >"$E2E_TMP/none.txt"

# expect NAME [quivale-plot options]: the picture the window must show.
expect() {
    local name=$1
    shift
    "$plot" "$@" -o "$E2E_TMP/$name.png" >/dev/null
}

step "start: title, place, client size, first paint"
start_program viewer_pid "$viewer"
window=$(wait_window "$VIEWER_TITLE")
read -r x y w h < <(geometry "$window")
[[ "$x $y $w $h" == "0 0 521 696" ]] || fail "window at $x,$y size ${w}x$h, not 0,0 521x696"
expect start "$E2E_TMP/none.txt"
wait_shows "$window" "$E2E_TMP/start.png"

step "m switches the map off and on"
point_at "$window" 400 650
xdotool key m
expect nomap "$E2E_TMP/none.txt" --hide map
wait_shows "$window" "$E2E_TMP/nomap.png"
[[ $(pixel "$E2E_TMP/now.png" 17 17) == FFFFFF ]] || fail "the wall at 17,17 is still drawn"
xdotool key m
wait_shows "$window" "$E2E_TMP/start.png"

step "a left click with the right button held puts a green dot there"
point_at "$window" 200 300
xdotool mousedown 3 click 1 mouseup 3
printf '200,300\n' >"$E2E_TMP/one.samples"
expect onedot "$E2E_TMP/none.txt" --samples "$E2E_TMP/one.samples"
wait_shows "$window" "$E2E_TMP/onedot.png"
[[ $(pixel "$E2E_TMP/now.png" 199 299) == 008000 ]] || fail "no green dot at 200,300"
[[ -z "$(visible_windows "$BOX_TITLE")" ]] || fail "a message box came up"

step "l with a path typed into the open dialog draws the results file's rows"
point_at "$window" 400 650
xdotool key l
type_into_dialog Open "$results"
answer_box
expect loaded "$results" --samples "$E2E_TMP/one.samples"
wait_shows "$window" "$E2E_TMP/loaded.png"

step "S with a path typed into the save dialog writes the samples"
point_at "$window" 400 650
xdotool key S
type_into_dialog 'Save As' "$saved"
for i in $(seq 50); do [[ -s "$saved" ]] && break; sleep 0.1; done
[[ "$(cat "$saved")" == "200,300" ]] || fail "saved: $(cat "$saved" 2>/dev/null)"
wait_shows "$window" "$E2E_TMP/loaded.png"

step "closing the window ends the viewer with status 0, writing nothing"
close_window "$window" "$viewer_pid"
[[ "$EXIT_STATUS" == 0 ]] || fail "exit status $EXIT_STATUS"
[[ -z "$(ls -A "$E2E_TMP/start")" ]] || fail "written in the start folder: $(ls -A "$E2E_TMP/start")"
[[ -z "$(find "$E2E_TMP/config" "$E2E_TMP/home" -type f)" ]] || fail "settings written: $(find "$E2E_TMP/config" "$E2E_TMP/home" -type f)"
[[ "$(ls -A "$folder" | wc -l)" == 2 ]] || fail "other files in the folder: $(ls -A "$folder")"

step "the toolkit's options are unknown options; without XDG_RUNTIME_DIR nothing on stderr"
# A toolkit option is refused before any window opens, in one line.
if env -u XDG_RUNTIME_DIR "$viewer" -qwindowtitle X >"$E2E_TMP/qt_option.out" 2>"$E2E_TMP/qt_option.err"; then
    fail "-qwindowtitle was taken"
else
    status=$?
fi
[[ $status == 2 ]] || fail "exit status $status for -qwindowtitle, not 2"
[[ $(wc -l <"$E2E_TMP/qt_option.err") == 1 ]] || fail "not one line: $(cat "$E2E_TMP/qt_option.err")"
# Without the runtime folder's variable the window's title, place, size and
# picture stay as always, nothing is said, and the closing message is the
# first input it gets.
mkdir -p "$E2E_TMP/tmp"
start_program bare_pid env -u XDG_RUNTIME_DIR TMPDIR="$E2E_TMP/tmp" "$viewer"
window=$(wait_window "$VIEWER_TITLE")
read -r x y w h < <(geometry "$window")
[[ "$x $y $w $h" == "0 0 521 696" ]] || fail "window at $x,$y size ${w}x$h, not 0,0 521x696"
wait_shows "$window" "$E2E_TMP/start.png"
close_window "$window" "$bare_pid"
[[ "$EXIT_STATUS" == 0 ]] || fail "exit status $EXIT_STATUS"
[[ ! -s "$E2E_TMP/bare_pid.err" ]] || fail "said on stderr: $(cat "$E2E_TMP/bare_pid.err")"
[[ ! -s "$E2E_TMP/bare_pid.out" ]] || fail "said on stdout: $(cat "$E2E_TMP/bare_pid.out")"

step "the shipped examples load as results and as samples: the README's picture"
start_program docs_pid "$viewer"
window=$(wait_window "$VIEWER_TITLE")
load_files "$window" "$E2E_DOCS/example-results.txt" "$E2E_DOCS/example.samples"
expect docs "$E2E_DOCS/example-results.txt" --samples "$E2E_DOCS/example.samples"
wait_shows "$window" "$E2E_TMP/docs.png"
wait_shows "$window" "$E2E_DOCS/viewer-screenshot.png"
close_window "$window" "$docs_pid"
[[ "$EXIT_STATUS" == 0 ]] || fail "exit status $EXIT_STATUS"

step "on a screen scaled by two: crisp 2x2 pixels, and clicks give client pixels"
start_program scaled_pid env QT_SCALE_FACTOR=2 "$viewer"
window=$(wait_window "$VIEWER_TITLE")
read -r x y w h < <(geometry "$window")
[[ "$w $h" == "1042 1392" ]] || fail "scaled window ${w}x$h, not 1042x1392"
expect start "$E2E_TMP/none.txt"
convert "$E2E_TMP/start.png" -sample 200% "png24:$E2E_TMP/start2.png"
wait_shows "$window" "$E2E_TMP/start2.png"
# Both halves of a client pixel belong to it: (301,201) and (300,200) are
# client pixel (150,100).
point_at "$window" 301 201
xdotool mousedown 3 click 1 mouseup 3
point_at "$window" 80 121
xdotool mousedown 3 click 1 mouseup 3
printf '150,100\n40,60\n' >"$E2E_TMP/two.samples"
expect twodots "$E2E_TMP/none.txt" --samples "$E2E_TMP/two.samples"
convert "$E2E_TMP/twodots.png" -sample 200% "png24:$E2E_TMP/twodots2.png"
wait_shows "$window" "$E2E_TMP/twodots2.png"
point_at "$window" 900 1300
xdotool key S
type_into_dialog 'Save As' "$E2E_TMP/scaled.samples"
for i in $(seq 50); do [[ -s "$E2E_TMP/scaled.samples" ]] && break; sleep 0.1; done
[[ "$(cat "$E2E_TMP/scaled.samples")" == $'150,100\n40,60' ]] || fail "scaled samples: $(cat "$E2E_TMP/scaled.samples")"
close_window "$window" "$scaled_pid"
[[ "$EXIT_STATUS" == 0 ]] || fail "scaled exit status $EXIT_STATUS"

echo "viewer end to end: all steps passed"

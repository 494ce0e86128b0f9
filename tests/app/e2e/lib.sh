# Shared by the end-to-end scripts: a private X server on a free display,
# the user's hands (pointer, keys, typing) through xdotool, and screenshots.
# Source it from a bash script with `set -euo pipefail`. Everything it starts
# is stopped, and its scratch folder removed, when the script exits.

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/quivale-e2e.XXXXXX")
E2E_PIDS=()
# The checkout's docs/: the example files and the README pictures.
E2E_DOCS=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../../../docs")
# The titles of the viewer's windows, as wait_window takes them.
VIEWER_TITLE='^QUIVALE Results Viewer v1\.2$'
BOX_TITLE='^QUIVALE Results Viewer$'
FIGURES_TITLE='^QUIVALE Results Viewer .* Figures$'
WORST_ROWS_TITLE='^QUIVALE Results Viewer .* Worst rows$'

e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${E2E_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT
trap 'exit 130' INT TERM

fail() {
    echo "FAIL: $*" >&2
    # With E2E_KEEP set to a folder, the screen and the scratch files stay there.
    if [[ -n "${E2E_KEEP:-}" ]]; then
        mkdir -p "$E2E_KEEP"
        import -window root "png24:$E2E_KEEP/screen.png" 2>/dev/null || true
        cp -r "$E2E_TMP" "$E2E_KEEP/" 2>/dev/null || true
    fi
    local log
    for log in "$E2E_TMP"/*.err; do
        [[ -s "$log" ]] && { echo "=== $(basename "$log")" >&2; tail -n 20 "$log" >&2; }
    done
    exit 1
}
step() { echo "--- $*"; }

for tool in Xvfb xdotool xwininfo import convert compare; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/deps.sh test installs it)"
done

# A clean environment for the programs under test: no settings, history or
# runtime files of the user's, and the X11 platform.
e2e_environment() {
    mkdir -p "$E2E_TMP/home" "$E2E_TMP/config" "$E2E_TMP/runtime" "$E2E_TMP/start"
    chmod 700 "$E2E_TMP/runtime"
    export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" XDG_RUNTIME_DIR="$E2E_TMP/runtime"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_SCALE_FACTOR
}

# e2e_session [WIDTHxHEIGHT]: the clean environment and the X server that
# every script starts with.
e2e_session() {
    e2e_environment
    start_xvfb "$@"
}

# start_xvfb [WIDTHxHEIGHT]: a new X server on the first free display, as
# DISPLAY. No window manager: keys go to the window under the pointer.
# With X_HELPER set, the keyboard also has the letters of
# E2E_LETTERS (Latin-1 codes in hex).
E2E_LETTERS="e4 f6 fc c4 d6 dc df e9 e8"
start_xvfb() {
    local size=${1:-1280x1024} i
    : >"$E2E_TMP/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$E2E_TMP/display" \
        >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_PIDS+=($!)
    for i in $(seq 200); do
        [[ -s "$E2E_TMP/display" ]] && break
        sleep 0.05
    done
    [[ -s "$E2E_TMP/display" ]] || fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
    export DISPLAY=":$(tr -dc 0-9 <"$E2E_TMP/display")"
    if [[ -n "${X_HELPER:-}" ]]; then
        # shellcheck disable=SC2086
        "$X_HELPER" bind-keysyms $E2E_LETTERS || fail "cannot add letters to the keyboard"
    fi
}

# close_window ID PID: as the close button of a title bar does; then waits
# for the process to end, its status in EXIT_STATUS.
close_window() {
    "$X_HELPER" close "$1" || fail "cannot send the close message to window $1"
    wait_exit "$2"
}

# start_program NAME COMMAND...: runs it in the background from the start
# folder; its pid goes into the variable NAME, its output into
# $E2E_TMP/NAME.out and .err.
start_program() {
    local name=$1
    shift
    (cd "$E2E_TMP/start" && exec "$@") >"$E2E_TMP/$name.out" 2>"$E2E_TMP/$name.err" &
    E2E_PIDS+=($!)
    printf -v "$name" '%s' "$!"
}

# wait_exit PID [SECONDS]: its exit status into EXIT_STATUS, or a failure
# when it does not end in time. (Not in a subshell: only this shell can
# wait for its children.)
wait_exit() {
    local pid=$1 seconds=${2:-20} i
    EXIT_STATUS=
    for i in $(seq $((seconds * 20))); do
        if ! kill -0 "$pid" 2>/dev/null || [[ "$(ps -o stat= -p "$pid" 2>/dev/null)" == Z* ]]; then
            EXIT_STATUS=0
            wait "$pid" || EXIT_STATUS=$?
            return 0
        fi
        sleep 0.05
    done
    if [[ -n "${E2E_KEEP:-}" ]] && command -v gdb >/dev/null; then
        mkdir -p "$E2E_KEEP"
        gdb -p "$pid" -batch -ex 'thread apply all bt' >"$E2E_KEEP/stuck-$pid.txt" 2>&1 || true
    fi
    fail "process $pid still running after ${seconds}s"
}

# search_windows XDOTOOL-SEARCH-ARGS...: the ids xdotool search finds. This
# xdotool stops with an X error (BadWindow) when any window goes away while
# it looks at it, e.g. a dialog just closed; then it is asked again.
search_windows() {
    local found i
    for i in $(seq 20); do
        found=$(xdotool search "$@" 2>"$E2E_TMP/search.log") && { echo "$found"; return 0; }
        grep -q '^X Error' "$E2E_TMP/search.log" || return 0
    done
    fail "xdotool search $*: $(head -n 1 "$E2E_TMP/search.log")"
}

# wait_window REGEX [SECONDS]: the id of the first visible window whose
# title matches.
wait_window() {
    local id deadline=$((SECONDS + ${2:-20}))
    while id=$(search_windows --onlyvisible --name "$1" | head -1) && [[ -z "$id" ]]; do
        ((SECONDS < deadline)) || fail "no window titled $1"
        sleep 0.05
    done
    [[ -n "$id" ]] || fail "no window titled $1"
    echo "$id"
}

# visible_windows REGEX: ids of the visible windows whose title matches.
visible_windows() { search_windows --onlyvisible --name "$1"; }

# wait_gone ID [SECONDS]
wait_gone() {
    local i
    for i in $(seq $((${2:-10} * 20))); do
        xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' || return 0
        sleep 0.05
    done
    fail "window $1 still on screen"
}

# geometry ID: "X Y WIDTH HEIGHT" of the window on the screen.
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print x, y, w, h}'
}

# point_at ID [DX DY]: the pointer over the window (its middle, or an offset
# into it).
point_at() {
    local x y w h
    read -r x y w h < <(geometry "$1")
    if [[ $# -ge 3 ]]; then
        xdotool mousemove $((x + $2)) $((y + $3))
    else
        xdotool mousemove $((x + w / 2)) $((y + h / 2))
    fi
}

# shot ID FILE: what the screen shows of the window.
shot() { import -window "$1" "png24:$2"; }

# pixel FILE X Y: the colour there as RRGGBB.
pixel() { convert "$1" -format "%[hex:u.p{$2,$3}]" info: | tail -c 6; }

# differing FILE-A FILE-B: the number of pixels that differ.
differing() {
    local n
    n=$(compare -metric AE "$1" "$2" null: 2>&1) || true
    echo "${n%% *}"
}

# wait_shows ID EXPECTED-PNG [SECONDS]: until the window shows exactly that.
wait_shows() {
    local id=$1 expected=$2 i n=unknown
    for i in $(seq $((${3:-10} * 5))); do
        shot "$id" "$E2E_TMP/now.png"
        n=$(differing "$E2E_TMP/now.png" "$expected")
        [[ "$n" == 0 ]] && return 0
        sleep 0.2
    done
    cp "$E2E_TMP/now.png" "${E2E_KEEP:-$E2E_TMP}/last-shot.png" 2>/dev/null || true
    fail "window $id does not show $(basename "$expected"): $n pixels differ"
}

# answer_box [KEY]: the next message box of the viewer, answered with Return
# (or KEY) with the pointer over it.
answer_box() {
    local id
    id=$(wait_window "$BOX_TITLE")
    point_at "$id"
    xdotool key "${1:-Return}"
    wait_gone "$id"
}

# type_into_dialog TITLE PATH: the next file dialog of that title gets PATH
# typed into it, then Return.
type_into_dialog() {
    local id
    id=$(wait_window "^$1\$")
    point_at "$id"
    sleep 0.2
    # xdotool reads the text in the locale's encoding: UTF-8 for any path.
    LC_ALL=C.UTF-8 xdotool type --delay 15 "$2"
    sleep 0.2
    xdotool key Return
    wait_gone "$id"
}

# load_files WINDOW PATH...: each file loaded into the viewer's WINDOW as a
# user does: the l key, the path typed into the Open dialog, and the message
# box that follows answered.
load_files() {
    local window=$1 file
    shift
    for file in "$@"; do
        point_at "$window" 500 680
        xdotool key l
        type_into_dialog Open "$file"
        answer_box
    done
}

#!/usr/bin/env bash
# The viewer built without its mark image, under a private X server: its real
# message box must say "Failed to load map bitmap" (the box is compared pixel
# for pixel with the same real box showing that text, and must differ from
# one whose text differs in one letter), the main window never shows, and
# after OK the process ends with status 255.
#   startup_failure.sh QUIVALE-VIEWER-NOMARK QUIVALE-SHOW-MESSAGE QUIVALE-X-HELPER
set -euo pipefail
nomark=$(realpath "$1") show_message=$(realpath "$2") X_HELPER=$(realpath "$3")
source "$(dirname "$0")/lib.sh"

e2e_session 1280x1024

# box_of NAME COMMAND...: starts it, screenshots its one message box into
# NAME.png, answers OK; its exit status in EXIT_STATUS.
box_of() {
    local name=$1 id
    shift
    start_program "${name}_pid" "$@"
    id=$(wait_window "$BOX_TITLE")
    sleep 0.3
    shot "$id" "$E2E_TMP/$name.png"
    [[ -z "$(visible_windows "$VIEWER_TITLE")" ]] || fail "$name: the main window is on screen"
    point_at "$id"
    xdotool key Return
    wait_gone "$id"
    local pid_var="${name}_pid"
    wait_exit "${!pid_var}"
}

step "the viewer without its mark image"
box_of failed "$nomark"
[[ "$EXIT_STATUS" == 255 ]] || fail "exit status $EXIT_STATUS, not 255"

step "the same real box with the expected text, and one a letter off"
box_of expected "$show_message" "Failed to load map bitmap"
[[ "$EXIT_STATUS" == 0 && "$(cat "$E2E_TMP/expected_pid.out")" == 1 ]] || fail "reference box: $EXIT_STATUS"
box_of other "$show_message" "Failed to load map bitmaq"

n=$(differing "$E2E_TMP/failed.png" "$E2E_TMP/expected.png")
[[ "$n" == 0 ]] || fail "the failure's box is not the one saying \"Failed to load map bitmap\" ($n pixels differ)"
n=$(differing "$E2E_TMP/other.png" "$E2E_TMP/expected.png")
[[ "$n" != 0 ]] || fail "the comparison does not see the text"

echo "start-up failure: all steps passed"

#!/usr/bin/env bash
# The README picture: the real viewer under a private X server with the
# example files of docs/ (example-results.txt, example.samples) loaded
# through its own dialogs, as the window shows it.
#   tests/app/e2e/screenshot.sh QUIVALE-VIEWER QUIVALE-X-HELPER [OUTPUT]
# OUTPUT defaults to docs/viewer-screenshot.png in the checkout.
set -euo pipefail
viewer=$(realpath "$1") X_HELPER=$(realpath "$2")
source "$(dirname "$0")/lib.sh"
output=$(realpath -m "${3:-$E2E_DOCS/viewer-screenshot.png}")

e2e_session 1280x1024
cp "$E2E_DOCS/example-results.txt" "$E2E_DOCS/example.samples" "$E2E_TMP/start/"

start_program viewer_pid "$viewer"
window=$(wait_window "$VIEWER_TITLE")
load_files "$window" "$E2E_TMP/start/example-results.txt" "$E2E_TMP/start/example.samples"
# Away from the picture, and time for the last repaint.
xdotool mousemove 1200 1000
sleep 0.5
shot "$window" "$E2E_TMP/shot.png"
mkdir -p "$(dirname "$output")"
cp "$E2E_TMP/shot.png" "$output"
close_window "$window" "$viewer_pid"
echo "wrote $output ($(convert "$output" -format '%wx%h' info:))"

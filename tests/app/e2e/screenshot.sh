#!/usr/bin/env bash
# The README picture: the real viewer under a private X server with the
# example files of docs/ (example-results.txt, example.samples) loaded
# through its own dialogs, as the window shows it.
#   tests/app/e2e/screenshot.sh QUIVALE-VIEWER QUIVALE-X-HELPER [OUTPUT]
# OUTPUT defaults to docs/viewer-screenshot.png in the checkout.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
viewer=$(realpath "$1") X_HELPER=$(realpath "$2")
output=$(realpath -m "${3:-$here/../../../docs/viewer-screenshot.png}")
source "$here/lib.sh"

e2e_environment
start_xvfb 1280x1024
docs=$here/../../../docs
cp "$docs/example-results.txt" "$docs/example.samples" "$E2E_TMP/start/"

start_program viewer_pid "$viewer"
window=$(wait_window '^QUIVALE Results Viewer v1\.2$')
for file in example-results.txt example.samples; do
    point_at "$window" 500 680
    xdotool key l
    type_into_dialog Open "$E2E_TMP/start/$file"
    answer_box
done
# Away from the picture, and time for the last repaint.
xdotool mousemove 1200 1000
sleep 0.5
shot "$window" "$E2E_TMP/shot.png"
mkdir -p "$(dirname "$output")"
cp "$E2E_TMP/shot.png" "$output"
close_window "$window" "$viewer_pid"
echo "wrote $output ($(convert "$output" -format '%wx%h' info:))"

#!/usr/bin/env bash
# The README pictures of the views: the real viewer under a private X server
# with the example files of docs/ on its command line and the errors in colour (F3),
# then zoomed 4x with Ctrl + wheel, then the figures window (F2).
#   tests/app/e2e/screenshot_views.sh QUIVALE-VIEWER QUIVALE-X-HELPER [FOLDER]
# FOLDER defaults to docs/ in the checkout.
set -euo pipefail
viewer=$(realpath "$1") X_HELPER=$(realpath "$2")
source "$(dirname "$0")/lib.sh"
folder=$(realpath -m "${3:-$E2E_DOCS}")

e2e_session 1280x1024
start_program viewer_pid "$viewer" "$E2E_DOCS/example-results.txt" --samples "$E2E_DOCS/example.samples" \
    --floors "$E2E_DOCS/example-floors.txt"
window=$(wait_window "$VIEWER_TITLE")
sleep 0.5
point_at "$window" 400 650
xdotool key F3
sleep 0.5
xdotool mousemove 1200 1000
sleep 0.3
mkdir -p "$folder"
shot "$window" "$folder/viewer-colours.png"
point_at "$window" 250 160
xdotool keydown ctrl
for i in 1 2 3; do xdotool click 4; sleep 0.05; done
xdotool keyup ctrl
xdotool mousemove 1200 1000
sleep 0.5
shot "$window" "$folder/viewer-zoomed.png"
point_at "$window" 400 650
xdotool key F2
figures=$(wait_window "$FIGURES_TITLE")
sleep 0.5
shot "$figures" "$folder/viewer-figures.png"
close_window "$window" "$viewer_pid"
echo "wrote $folder/viewer-colours.png, $folder/viewer-zoomed.png and $folder/viewer-figures.png"

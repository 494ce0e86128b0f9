#!/usr/bin/env bash
# The README pictures of the views: the real viewer under a private X server
# with the example files of docs/ on its command line and the errors in colour (F3),
# then zoomed 4x with Ctrl + wheel, then the figures window (F2).
#   tests/app/e2e/screenshot_views.sh QUIVALE-VIEWER QUIVALE-X-HELPER [FOLDER]
# FOLDER defaults to docs/ in the checkout.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
viewer=$(realpath "$1") X_HELPER=$(realpath "$2")
folder=$(realpath -m "${3:-$here/../../../docs}")
source "$here/lib.sh"

e2e_environment
start_xvfb 1280x1024
docs=$(realpath "$here/../../../docs")
start_program viewer_pid "$viewer" "$docs/example-results.txt" --samples "$docs/example.samples" \
    --floors "$docs/example-floors.txt"
window=$(wait_window '^QUIVALE Results Viewer v1\.2$')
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
figures=$(wait_window '^QUIVALE Results Viewer .* Figures$')
sleep 0.5
shot "$figures" "$folder/viewer-figures.png"
close_window "$window" "$viewer_pid"
echo "wrote $folder/viewer-colours.png, $folder/viewer-zoomed.png and $folder/viewer-figures.png"

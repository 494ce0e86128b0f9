#!/usr/bin/env bash
# The README's error map: the example walk of this folder over the built-in
# plan at 20 pixels to the metre, in 4 m cells of at least 2 rows, with the
# errors as arrows, the example zones outlined and the plan's own walls.
# The tests run it and hold its picture to the one in this folder.
#   docs/make_error_map.sh QUIVALE-PLOT [OUT-FOLDER]    (default: this folder)
set -euo pipefail
plot=$1
docs=$(dirname "$0")
out=${2:-$docs}
"$plot" "$docs/example-results.txt" --pixels-per-metre 20 --cell 4 --min-rows 2 --error-map-vectors \
    --zones "$docs/example-zones.txt" --walls-from-map --error-map "$out/example-error-map.png"

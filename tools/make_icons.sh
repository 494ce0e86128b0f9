#!/usr/bin/env bash
# The PNG icons drawn from the SVG icon, at the sizes the package installs
# (librsvg's rsvg-convert, Debian's librsvg2-bin). Their output is checked
# in; packaging/test_icons.sh holds them to the SVG.
# Usage: tools/make_icons.sh [OUT_DIR] (default: packaging)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$here/packaging}
for size in 48 256; do
  rsvg-convert -w "$size" -h "$size" "$here/packaging/quivale-viewer.svg" -o "$out/quivale-viewer-$size.png"
done

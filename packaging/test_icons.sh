#!/usr/bin/env bash
# The committed PNG icons are the SVG icon drawn at their sizes: every pixel
# as tools/make_icons.sh draws it now (ImageMagick's compare counts those
# that differ).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$here/tools/make_icons.sh" "$work"
for size in 48 256; do
  differ=$(compare -metric AE "$here/packaging/quivale-viewer-$size.png" "$work/quivale-viewer-$size.png" null: 2>&1) ||
    true
  [[ $differ == 0 ]] || { echo "icons: quivale-viewer-$size.png is not the SVG drawn at $size ($differ pixels differ;" \
                               "tools/make_icons.sh draws it)" >&2; exit 1; }
done
echo "icons: both PNG icons are the SVG"

#!/usr/bin/env bash
# Builds the Debian package from a build folder, unpacks it with dpkg-deb -x
# into a temporary folder and runs the unpacked quivale-plot there, with no
# display. Usage: test_package.sh BUILD_DIR [CPACK]
set -euo pipefail
build=$1
cpack=${2:-cpack}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "package test: $*" >&2; exit 1; }

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "expected one .deb in $work/out"
deb=${debs[0]}

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins libc6; do
  [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done

dpkg-deb -x "$deb" "$work/root"
for file in usr/bin/quivale-viewer usr/bin/quivale-plot usr/share/applications/quivale-viewer.desktop \
            usr/share/icons/hicolor/scalable/apps/quivale-viewer.svg \
            usr/share/icons/hicolor/48x48/apps/quivale-viewer.png; do
  [[ -f $work/root/$file ]] || fail "$file is not in the package"
done

cd "$work"
printf '0 0 3 4\n100 100 106 108\n-1 0 0 0\n' >results.txt
stats=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
  "$work/root/usr/bin/quivale-plot" results.txt -o plot.png --stats) || fail "quivale-plot failed"
[[ $(head -c 8 plot.png | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "plot.png is no PNG"
[[ $(head -n 1 <<<"$stats") == "rows                2" ]] || fail "unexpected figures: $stats"
[[ $(sed -n 2p <<<"$stats") == "mean            7.500 px" ]] || fail "unexpected figures: $stats"
# The charts come from the packaged module, loaded when a chart is drawn.
"$work/root/usr/bin/quivale-plot" results.txt --cdf cdf.svg || fail "the unpacked quivale-plot draws no chart"
grep -q '<svg' cdf.svg || fail "cdf.svg is no SVG"
echo "package test: $(basename "$deb") ok"

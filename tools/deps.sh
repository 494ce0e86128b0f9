#!/usr/bin/env bash
# The one list of the Debian packages this project needs. Installs only the
# ones that are missing, and says which. Usage: tools/deps.sh [build|test|bench|all]
set -euo pipefail

build=(g++ make cmake ninja-build pkg-config qt6-base-dev qt6-qpa-plugins libxcb1-dev fonts-dejavu-core
       zlib1g-dev libpng-dev libyaml-cpp-dev libcsv-dev libcairo2-dev libfreetype-dev
       nlohmann-json3-dev libfast-float-dev libgmp-dev nettle-dev
       libdeflate-dev libisal-dev)
test=(libgtest-dev libgmock-dev libbenchmark-dev clang-14 libclang-rt-14-dev
      xvfb xdotool x11-apps x11-utils procps imagemagick dpkg-dev file acl
      python3-numpy python3-scipy libtinyxml2-dev poppler-utils
      librsvg2-bin)
# Only for the benchmarks against matplotlib and pandas.
bench=(python3-matplotlib python3-pandas)

case "${1:-all}" in
  build) wanted=("${build[@]}") ;;
  test|all) wanted=("${build[@]}" "${test[@]}") ;;
  bench) wanted=("${build[@]}" "${bench[@]}") ;;
  *) echo "usage: $0 [build|test|bench|all]" >&2; exit 2 ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
if [[ ${#missing[@]} -eq 0 ]]; then
  echo "deps: all ${#wanted[@]} packages present"
  exit 0
fi

echo "deps: installing ${missing[*]}"
as_root=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Builds the widgets and writes PNGs of the home screen and of the editor on
# the sample's page 1, wide (1280 × 720) and narrow (600 × 900), light and
# dark, into build/screenshots/ (or the folder given). Drawn offscreen: no
# display needed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$root")}" CCACHE_NOHASHDIR=1
if [ ! -f "$root/build/build.ninja" ]; then
  launcher=()
  command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLET_WERROR=ON "${launcher[@]}" >/dev/null
fi
cmake --build "$root/build" --target quillet_screenshot_tour
folder="${1:-$root/build/screenshots}"
QT_QPA_PLATFORM=offscreen "$root/build/tests/ui/quillet_screenshot_tour" "$folder" "${@:2}"
echo "screenshots: $folder"

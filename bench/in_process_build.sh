#!/usr/bin/env bash
# Builds the programs the engine benchmarks time with PDFium inside their own
# process (QUILLET_IN_PROCESS_ENGINE_FOR_BENCH) in build-in-process/, beside
# the normal build, and prints that folder. PDFium is copied from build/data,
# so run after scripts/build.sh. Safe to run again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tree="$root/build-in-process"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$root")}" CCACHE_NOHASHDIR=1
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DQUILLET_IN_PROCESS_ENGINE_FOR_BENCH=ON -DQUILLET_PDFIUM_LIBRARY="$root/build/data/libpdfium.so" >&2
cmake --build "$tree" --target quillet engine_bench >&2
echo "$tree"

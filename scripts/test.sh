#!/usr/bin/env bash
# Sets everything up and runs every test: the normal build, then the readers
# again under AddressSanitizer and UndefinedBehaviorSanitizer with the fuzz
# corpus replays. Any failure or sanitizer report fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"

echo "== build and test"
bash "$root/scripts/build.sh"
(cd "$root/build" && ctest --output-on-failure -j2)

echo "== readers under AddressSanitizer and UndefinedBehaviorSanitizer"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$root")}" CCACHE_NOHASHDIR=1
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${launcher[@]}" \
  -DQUILLET_WERROR=ON -DQUILLET_CORE_ONLY=ON -DQUILLET_SANITIZE=ON -DQUILLET_FUZZ=ON >/dev/null
cmake --build "$root/build-sanitize"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
(cd "$root/build-sanitize" && ctest --output-on-failure -j2)

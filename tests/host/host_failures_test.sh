#!/usr/bin/env bash
# quillet_app ends with exit code 1 and one line on standard error when it
# cannot open its window (no display) or cannot load its application code.
# Usage: host_failures_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Qt warns on standard error when this is missing; the test counts lines there.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"

expect_one_line_failure() {
  local what=$1
  shift
  local code=0
  "$@" >"$work/out" 2>"$work/err" || code=$?
  if [ "$code" != 1 ]; then echo "$what: exit code $code, not 1"; cat "$work/err"; exit 1; fi
  if [ "$(wc -l <"$work/err")" != 1 ] || [ -s "$work/out" ]; then
    echo "$what: not one line on standard error:"; cat "$work/out" "$work/err"; exit 1
  fi
  echo "$what: $(cat "$work/err")"
}

expect_one_line_failure "no display" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$build/quillet_app"
# A copy of the program without its data folder beside it.
cp "$build/quillet_app" "$work/quillet_app"
expect_one_line_failure "no application code" env QT_QPA_PLATFORM=offscreen "$work/quillet_app"

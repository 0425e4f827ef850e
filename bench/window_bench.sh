#!/usr/bin/env bash
# Times the window: "Sample" to page 1 drawn (limit 300 ms), the 500 real
# pages of bench/big_file.sh to page 1 drawn (1 s), both through the real widgets
# offscreen; and quillet_app from process start to its first frame on a
# virtual X server (0.5 s), with hyperfine. Run after scripts/build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
big=$(bash "$root/bench/big_file.sh")
"$root/build/bench/window_bench" "$big" 10

display=:97
Xvfb "$display" -screen 0 1400x800x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb' EXIT
sleep 1
DISPLAY=$display QUILLET_QUIT_AFTER_FIRST_FRAME=1 hyperfine --warmup 2 --runs 20 \
  -n "quillet_app start to first frame" "$root/build/quillet_app"

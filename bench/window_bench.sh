#!/usr/bin/env bash
# Times the window: "Sample" to page 1 drawn (limit 100 ms), the 500 real
# pages of bench/big_file.sh to page 1 drawn (1 s, and at most 1.5 times
# MuPDF's `mutool draw` of that page at the same resolution, a PDF renderer
# taken as a timing peer only), 100 of those pages scrolled at one wheel step
# a frame (no frame over 50 ms), all through the real widgets offscreen; and
# quillet_app from process start to its first frame on a virtual X server
# (0.5 s), with hyperfine. Run after scripts/build.sh; installs Debian's
# mupdf-tools when mutool is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
big=$(bash "$root/bench/big_file.sh")
command -v mutool >/dev/null || apt-get install -y mupdf-tools >/dev/null
out=$(mktemp)
work=$(mktemp -d)
"$root/build/bench/window_bench" "$big" 10 | tee "$out"

dpi=$(awk '/page 1 drawn at/ {print $5}' "$out")
ours=$(awk '/500-page file to page 1 drawn/ {print $(NF-8)}' "$out")
hyperfine --warmup 2 --runs 10 --export-json "$work/mutool.json" \
  -n "mutool draw of page 1 at $dpi dpi" "mutool draw -q -r $dpi -o $work/page.png '$big' 1"
peer=$(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['results'][0]['median'] * 1000)" "$work/mutool.json")
python3 -c "
import sys
ours, peer = float(sys.argv[1]), float(sys.argv[2])
print(f'file chosen to page 1 drawn: {ours:.1f} ms against mutool draw {peer:.1f} ms: {ours / peer:.2f} x (limit 1.5 x)')
" "$ours" "$peer"

display=:97
Xvfb "$display" -screen 0 1400x800x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb; rm -rf "$out" "$work"' EXIT
sleep 1
DISPLAY=$display QUILLET_QUIT_AFTER_FIRST_FRAME=1 hyperfine --warmup 2 --runs 20 \
  -n "quillet_app start to first frame" "$root/build/quillet_app"

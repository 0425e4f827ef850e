#!/usr/bin/env bash
# The real window on a virtual X server: quillet_app starts with the sample
# agreement as its argument, shows page 1 in its window (the title's dark
# pixels are where the page puts them, the paper below is blank), and exits
# with code 0 when the window is closed.
# Usage: real_window_test.sh BUILD_DIR  (run through xvfb-run)
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
app=""
# A failed run never leaves the program behind: it would hold what the test
# run gave it (an open lock among them) after the X server is gone.
trap '[ -n "$app" ] && kill "$app" 2>/dev/null; rm -rf "$work"' EXIT
"$build/cli/quillet" sample -o "$work/sample agreement.pdf" >/dev/null

# Dark share (0..1) of a region WxH+X+Y of a screenshot.
dark_share() {
  convert "$1" -crop "$2" +repage -colorspace gray -threshold 40% -format "%[fx:1-mean]" info:
}

"$build/quillet_app" "$work/sample agreement.pdf" >"$work/out.txt" 2>&1 &
app=$!
window=""
# A busy machine may take long to start the program: up to 90 s.
for _ in $(seq 1 900); do
  window=$(xwininfo -root -tree 2>/dev/null | awk '/"Quillet": \("quillet_app"/ {print $1; exit}')
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no window named Quillet appeared"; cat "$work/out.txt"; exit 1; }

# The window stands at (10, 10); in its 1280 × 720 the page box of the sample's
# page 1 starts near (618, 136), its title "Service Agreement" near (656, 165).
title="150x26+660+168"
blank="300x120+680+560"
# Until then the screen is black (no window yet) or the page white ("Drawing page…").
drawn=0
for _ in $(seq 1 100); do
  import -window root "$work/screen.png"
  share=$(dark_share "$work/screen.png" "$title")
  blank_share=$(dark_share "$work/screen.png" "$blank")
  if awk -v s="$share" -v b="$blank_share" 'BEGIN { exit !(s > 0.10 && s < 0.70 && b < 0.001) }'; then
    drawn=1
    break
  fi
  sleep 0.1
done
mkdir -p "$build/screenshots"
cp "$work/screen.png" "$build/screenshots/real-window.png"
[ "$drawn" = 1 ] || { echo "page 1 was not drawn in the window (title $share, paper $blank_share dark)"; cat "$work/out.txt"; exit 1; }

python3 "$here/close_window.py" "$window"
for _ in $(seq 1 50); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$app" 2>/dev/null; then echo "quillet_app is still running after its window was closed"; exit 1; fi
code=0
wait "$app" || code=$?
app=""
[ "$code" = 0 ] || { echo "quillet_app exited with $code"; cat "$work/out.txt"; exit 1; }
echo "page 1 drawn in the window, exited cleanly"

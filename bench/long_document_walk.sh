#!/usr/bin/env bash
# The real window through the 500 real pages of bench/big_file.sh on a
# virtual X server, driven with xdotool's keys and wheel as a user would:
# open the file, Ctrl+G and "250" to go to page 250, zoom in with Ctrl and
# the wheel and with Ctrl+plus, back with Ctrl+0, choose the Text tool and
# place it with Enter, type its text (Ctrl+Enter), save with Ctrl+S through the save
# dialog. Screenshots of each step go to build/screenshots/long-walk-*.png;
# the opened file must be unchanged and the signed copy must pass qpdf
# --check. Run after scripts/build.sh; installs xdotool when missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
command -v xdotool >/dev/null || apt-get install -y xdotool >/dev/null
big=$(bash "$root/bench/big_file.sh")
shots="$build/screenshots"
mkdir -p "$shots"
work=$(mktemp -d)
display=:95
Xvfb "$display" -screen 0 1400x800x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display
sleep 1
cp "$big" "$work/big.pdf"
before=$(sha256sum "$work/big.pdf" | cut -d' ' -f1)
# The save dialog starts in the documents folder; HOME points it at the work folder.
HOME="$work" XDG_DOCUMENTS_DIR="$work" "$build/quillet_app" "$work/big.pdf" >"$work/out.txt" 2>&1 &
app=$!

shot() { import -window root "$shots/long-walk-$1.png"; echo "screenshot long-walk-$1.png"; }
window=""
for _ in $(seq 1 100); do
  window=$(xdotool search --onlyvisible --name '^Quillet$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no window"; cat "$work/out.txt"; exit 1; }
sleep 3
# No window manager runs on the virtual screen: a click gives the window the focus.
xdotool mousemove --window "$window" 900 600 click 1 2>/dev/null || true
xdotool windowfocus "$window" 2>/dev/null || true
shot 1-opened

# Page 250 through the page number: Ctrl+G selects it, typing replaces it.
xdotool key ctrl+g
xdotool type --delay 50 250
xdotool key Return
sleep 2
shot 2-page-250

# Zoom around the pointer over the page: Ctrl and the wheel, then Ctrl+plus.
xdotool mousemove --window "$window" 900 400
xdotool keydown ctrl click 4 keyup ctrl
sleep 0.5
xdotool key ctrl+plus
sleep 2
shot 3-zoomed
xdotool key ctrl+0
sleep 1

# The wheel down the page and on to the next ones, one step at a time.
for _ in $(seq 1 6); do xdotool click 5; sleep 0.2; done
sleep 1
shot 4-wheel

# The Text chip from the keyboard's point of view: a click chooses it, Enter places it.
xdotool mousemove --window "$window" "${QUILLET_TEXT_CHIP_X:-70}" "${QUILLET_TEXT_CHIP_Y:-400}" click 1
sleep 0.5
xdotool key Return
sleep 1
xdotool type --delay 20 "Checked on page 250"
xdotool key ctrl+Return
sleep 1
shot 5-text-placed

# Save: Ctrl+S checks the copy, then the save dialog takes a name. Without a
# window manager the closed text dialog leaves no window with the focus.
xdotool windowfocus "$window" 2>/dev/null || true
xdotool key ctrl+s
for _ in $(seq 1 240); do
  dialog=$(xdotool search --onlyvisible --class quillet_app 2>/dev/null | grep -vx "$window" | head -1 || true)
  [ -n "$dialog" ] && break
  sleep 0.25
done
sleep 1
shot 6-save-dialog
xdotool key ctrl+a
xdotool type --delay 10 "$work/signed-250.pdf"
xdotool key Return
for _ in $(seq 1 60); do [ -f "$work/signed-250.pdf" ] && break; sleep 0.25; done
sleep 1
shot 7-saved

xdotool key ctrl+q 2>/dev/null || true
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
[ -f "$work/signed-250.pdf" ] || { echo "the signed copy was not written"; cat "$work/out.txt"; exit 1; }
qpdf --check "$work/signed-250.pdf" >/dev/null || { echo "the signed copy fails qpdf --check"; exit 1; }
after=$(sha256sum "$work/big.pdf" | cut -d' ' -f1)
[ "$before" = "$after" ] || { echo "the opened file changed"; exit 1; }
pdftotext -f 250 -l 251 "$work/signed-250.pdf" - | grep -q "Checked on page 250" && echo "the text stands on its page"
echo "walk done: signed copy $(stat -c %s "$work/signed-250.pdf") bytes, opened file unchanged"

#!/usr/bin/env bash
# Runs the cross-compiled test program of the host's Windows pieces under
# Wine, in a prefix of its own inside the build folder, with one wineserver
# kept alive for the run and stopped at the end. Exits 77 (skipped) when
# Wine or the program is not there.
# Usage: run_under_wine.sh PROGRAM.exe PREFIX_FOLDER
set -euo pipefail
program=$1
prefix=$2
skip() { echo "skipped: $1"; exit 77; }
wine=""
for candidate in wine64 /usr/lib/wine/wine64 wine; do
  if command -v "$candidate" >/dev/null 2>&1; then wine=$(command -v "$candidate"); break; fi
done
[ -n "$wine" ] || skip "Wine is not installed (apt-get install wine wine64)"
command -v wineserver >/dev/null 2>&1 || skip "wineserver is not installed"
[ -f "$program" ] || skip "$program was not built (no MinGW-w64 cross compiler?)"

export WINEPREFIX=$prefix WINEDEBUG=-all LANG=C.UTF-8 LC_ALL=C.UTF-8 WINEARCH=win64
# No Mono or Gecko set-up dialogs when the prefix is first made.
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
if [ ! -f "$WINEPREFIX/.quillet-ready" ]; then
  "$wine" wineboot --init >/dev/null 2>&1 || true
  # Windows without an X server: Wine's null display driver.
  "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
  # The desktop process started with the prefix keeps the driver it found: restart.
  wineserver -k 2>/dev/null || true
  wineserver -w
  wineserver -p
  touch "$WINEPREFIX/.quillet-ready"
fi

# The program checks that exactly these arguments reach it in UTF-8.
"$wine" "$program" 'C:\My Files\Договор аренды.pdf' '契約書.pdf' 'عقد' '😀𝄞𠀀'

#!/usr/bin/env bash
# The installed program: `cmake --install` into a temporary prefix and the
# .deb made by CPack unpacked into a temporary root (dpkg -x). From each,
# the command-line tool draws the sample's page 1 with the installed PDFium
# and font, and quillet_app opens its window on the X server (run this
# through xvfb-run), shows it and exits 0 when it is closed. The .desktop
# file passes desktop-file-validate, and the package names what it needs.
# Usage: installed_app_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
app=""
trap '[ -n "$app" ] && kill "$app" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"

fail() { echo "FAILED: $*"; exit 1; }

desktop-file-validate "$source/packaging/quillet.desktop" || fail "the .desktop file does not validate"

# $1: what is checked; $2: the root of the installed /usr-like tree.
check_installed() {
  local what=$1 root=$2
  for file in bin/quillet_app bin/quillet lib/quillet/data/libapp.so lib/quillet/data/libpdfium.so lib/quillet/data/quillet_engine \
    lib/quillet/data/packages/morvane_core/fonts/PublicSans-Regular.ttf share/applications/quillet.desktop \
    share/icons/hicolor/scalable/apps/quillet.svg; do
    [ -e "$root/$file" ] || fail "$what: $file is missing"
  done
  for size in 16 22 24 32 48 64 128 256 512; do
    [ -f "$root/share/icons/hicolor/${size}x${size}/apps/quillet.png" ] || fail "$what: no ${size}px icon"
  done
  if [ -d "$source/assets/l10n" ]; then
    [ "$(ls "$root/lib/quillet/data/assets/l10n" | wc -l)" = "$(ls "$source/assets/l10n"/*.json | wc -l)" ] ||
      fail "$what: the language files are not all there"
  fi
  desktop-file-validate "$root/share/applications/quillet.desktop" || fail "$what: installed .desktop invalid"

  "$root/bin/quillet" sample -o "$work/sample.pdf" >/dev/null || fail "$what: quillet sample"
  "$root/bin/quillet" render "$work/sample.pdf" --page 1 -o "$work/page.png" >/dev/null ||
    fail "$what: quillet render (PDFium from the installed data folder)"

  "$root/bin/quillet_app" "$work/sample.pdf" >"$work/out.txt" 2>&1 &
  app=$!
  local window=""
  # Up to 90 s: the test may share two processors with the heaviest others.
  for _ in $(seq 1 900); do
    window=$(xwininfo -root -tree 2>/dev/null | awk '/"Quillet": \("quillet_app"/ {print $1; exit}')
    [ -n "$window" ] && xwininfo -id "$window" | grep -q "IsViewable" && break
    window=""
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$window" ] || { cat "$work/out.txt"; fail "$what: no Quillet window was shown"; }
  python3 "$source/tests/host/close_window.py" "$window"
  local code=0
  for _ in $(seq 1 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  wait "$app" || code=$?
  app=""
  [ "$code" = 0 ] || { cat "$work/out.txt"; fail "$what: quillet_app exited with $code"; }
  echo "$what: installed, the window shown and closed"
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
check_installed "cmake --install" "$work/prefix"

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null) ||
  fail "cpack could not make the package"
deb=$(ls "$work"/package/quillet_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6keychain1 qt6-qpa-plugins qt6-image-formats-plugins; do
  grep -q "$needed" <<<"$depends" || fail "the package does not depend on $needed: $depends"
done
dpkg-deb -x "$deb" "$work/root"
check_installed "the .deb" "$work/root/usr"
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) kB"

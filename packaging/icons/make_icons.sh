#!/usr/bin/env bash
# Draws the application's icon from quillet.svg into the freedesktop sizes
# (hicolor/SIZExSIZE/apps/quillet.png) and the Windows icon (quillet.ico,
# resource 101 of quillet_app.exe). The results are checked in; run this
# again after changing the drawing. Needs ImageMagick.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
sizes=(16 22 24 32 48 64 128 256 512)
for size in "${sizes[@]}"; do
  mkdir -p "$here/hicolor/${size}x${size}/apps"
  # Drawn at four times the size and reduced, for smooth edges at 16 pixels.
  convert -background none -density $((96 * 4 * size / 512)) "$here/quillet.svg" \
    -resize "${size}x${size}" -strip "PNG32:$here/hicolor/${size}x${size}/apps/quillet.png"
done
convert "$here"/hicolor/{16x16,24x24,32x32,48x48,64x64,256x256}/apps/quillet.png "$here/quillet.ico"

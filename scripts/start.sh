#!/usr/bin/env bash
# Sets everything up, builds, and starts the application; arguments go to it
# (a PDF to open, --theme=light or --theme=dark). Without a display it says
# so and instead drives the real widgets offscreen through the sample (open,
# answer a field, save) and writes screenshots to build/screenshots/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$root/build/quillet_app" "$@"
fi
echo "No display to open the window on: driving the window offscreen through the sample instead."
QT_QPA_PLATFORM=offscreen "$root/build/tests/ui/quillet_screenshot_tour" "$root/build/screenshots" --walk
echo "screenshots and the signed sample are in $root/build/screenshots/"

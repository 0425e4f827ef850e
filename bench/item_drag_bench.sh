#!/usr/bin/env bash
# Times dragging an item on the sample page through the real widgets,
# offscreen: 100 steps, each to be handled and repainted within 16 ms.
# Run after scripts/build.sh (or a build of the item_drag_bench target).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/build/bench/item_drag_bench" "${1:-100}"

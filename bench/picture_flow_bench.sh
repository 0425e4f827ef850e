#!/usr/bin/env bash
# Times "Signature from a photo" through the running application offscreen,
# from a 1600 × 1200 photo-like JPEG chosen to its item placed (limit
# 150 ms). Run after scripts/build.sh.
# On glibc the decoding and extraction run several times slower on a worker
# than on the interface thread; the gap goes with a single heap
# (MALLOC_ARENA_MAX=1), so the second run shows the cost of the per-thread heaps.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/build/bench/picture_flow_bench" 20
echo "with MALLOC_ARENA_MAX=1:"
MALLOC_ARENA_MAX=1 "$root/build/bench/picture_flow_bench" 20

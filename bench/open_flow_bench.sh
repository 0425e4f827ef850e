#!/usr/bin/env bash
# Times the application's open flow (bench/open_flow_bench.cpp) on 500 real
# pages (bench/big_file.sh) against `qpdf --show-npages` of the same file.
# Run after scripts/build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
big=$(bash "$root/bench/big_file.sh")
"$root/build/bench/open_flow_bench" "$big"
hyperfine --warmup 2 --runs 10 -N \
  -n "open flow" "$root/build/bench/open_flow_bench $big" \
  -n "qpdf --show-npages" "qpdf --show-npages $big"

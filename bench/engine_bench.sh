#!/usr/bin/env bash
# PDFium in its engine process against PDFium in the application's own
# process, in one run: opening the sample and drawing its page 1; opening the
# 500-page benchmark file (bench/big_file.sh) and drawing a page of it at 2×;
# `quillet sign` with the check on the 500-page file. Run after
# scripts/build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/bench/out"
bench="$root/build/bench/engine_bench"
quillet="$root/build/cli/quillet"
big=$(bash "$root/bench/big_file.sh")
in_process=(env QUILLET_ENGINE_IN_PROCESS=1)
separate=(env QUILLET_ENGINE_IN_PROCESS=0)

compare() {
  local name=$1
  shift
  hyperfine --warmup 2 --runs "${RUNS:-15}" -N \
    -n "$name, engine process" "${separate[*]} $*" \
    -n "$name, in process" "${in_process[*]} $*"
}

compare "sample, open and page 1" "$bench" sample
compare "500 pages, open and page 250 at 2x" "$bench" "$big" 250 2
sign="$quillet sign $big -o $out/engine-signed.pdf --text 1:150,300:Jane"
compare "quillet sign with the check, 500 pages" "$sign"

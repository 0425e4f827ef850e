#!/usr/bin/env bash
# PDFium in its engine process against PDFium in the application's own
# process, in one run: opening the sample and drawing its page 1; opening the
# 500-page benchmark file (bench/big_file.sh) and drawing a page of it at 2×;
# `quillet sign` with the check on the 500-page file. The in-process programs
# come from a build of their own (bench/in_process_build.sh). Run after
# scripts/build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/bench/out"
separate="$root/build"
in_process=$(bash "$root/bench/in_process_build.sh")
big=$(bash "$root/bench/big_file.sh")

# compare NAME PROGRAM ARGUMENTS...: PROGRAM is a path inside a build tree.
compare() {
  local name=$1 program=$2
  shift 2
  hyperfine --warmup 2 --runs "${RUNS:-15}" -N \
    -n "$name, engine process" "$separate/$program $*" \
    -n "$name, in process" "$in_process/$program $*"
}

compare "sample, open and page 1" bench/engine_bench sample
compare "500 pages, open and page 250 at 2x" bench/engine_bench "$big" 250 2
compare "quillet sign with the check, 500 pages" cli/quillet sign "$big" -o "$out/engine-signed.pdf" --text 1:150,300:Jane

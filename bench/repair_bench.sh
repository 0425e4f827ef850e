#!/usr/bin/env bash
# Times `quillet info` on damaged files without a cross-reference table of
# 1, 5, 20 and 50 MB (the repair scan has to index every object), against `cat`
# of the same file in the same run, and reports peak memory beside the file's
# size. The time should grow in step with the size. Run after scripts/build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/bench/out"
quillet="$root/build/cli/quillet"
mkdir -p "$out"
for mb in 1 5 20 50; do
  file="$out/damaged-$mb-mb.pdf"
  [ -f "$file" ] || python3 "$root/bench/make_damaged_pdf.py" "$file" "$mb"
done
for mb in 1 5 20 50; do
  file="$out/damaged-$mb-mb.pdf"
  hyperfine --warmup 1 --runs 5 -N -n "quillet info ($mb MB)" "$quillet info $file" -n "cat ($mb MB)" "cat $file"
  peak=$(/usr/bin/time -f %M "$quillet" info "$file" 2>&1 >/dev/null | tail -1)
  echo "peak memory of quillet info ($mb MB): ${peak} KB (file: $(( $(stat -c %s "$file") / 1024 )) KB)"
done

#!/usr/bin/env bash
# Times `quillet info` against `qpdf --show-npages` on a file of about 500
# pages and 50 MB (rewritten by qpdf so that another program made it), and
# reports each one's peak memory. Run after scripts/build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/bench/out"
mkdir -p "$out"
big="$out/big-500-pages.pdf"
if [ ! -f "$big" ]; then
  python3 "$root/bench/make_big_pdf.py" "$out/generated.pdf" 500 100000
  qpdf "$out/generated.pdf" "$big"
  rm "$out/generated.pdf"
fi
quillet="$root/build/cli/quillet"
ls -l "$big"
hyperfine --warmup 2 --runs 10 \
  -n "quillet info" "$quillet info $big > /dev/null" \
  -n "qpdf --show-npages" "qpdf --show-npages $big > /dev/null"
for command in "$quillet info $big" "qpdf --show-npages $big"; do
  peak=$(/usr/bin/time -f %M $command 2>&1 >/dev/null | tail -1)
  echo "peak memory of '$command': ${peak} KB (file: $(( $(stat -c %s "$big") / 1024 )) KB)"
done

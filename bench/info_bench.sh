#!/usr/bin/env bash
# Times `quillet info` against `qpdf --show-npages` on 500 pages joined from
# real files made by other programs (bench/big_file.sh), and reports each
# one's peak memory beside the file's size. Run after scripts/build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
big=$(bash "$root/bench/big_file.sh")
quillet="$root/build/cli/quillet"
ls -l "$big"
hyperfine --warmup 2 --runs 10 -N \
  -n "quillet info" "$quillet info $big" \
  -n "qpdf --show-npages" "qpdf --show-npages $big"
for name in "quillet info" "qpdf --show-npages"; do
  command="$name $big"
  [ "$name" = "quillet info" ] && command="$quillet info $big"
  peak=$(/usr/bin/time -f %M $command 2>&1 >/dev/null | tail -1)
  echo "peak memory of $name: ${peak} KB (file: $(( $(stat -c %s "$big") / 1024 )) KB)"
done

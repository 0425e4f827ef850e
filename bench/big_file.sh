#!/usr/bin/env bash
# Builds bench/out/big-real-500.pdf: 500 pages joined by qpdf from the real
# files of the shared test data (text, fonts, images and forms made by other
# programs), each pass over them taken from its own copies so that nothing is
# shared between the repeats (about 29 MB). Prints the file's path. Safe to run again.
# With "heavy" it builds bench/out/big-real-500-heavy.pdf instead: 500 pages
# again, but the first three passes keep the few very large files (their
# images and fonts) and two more passes the largest of them, about 47 MB.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
real="${QUILLET_REAL_PDFS:-$root/../shared/testdata/real}"
out="$root/bench/out"
big="$out/big-real-500.pdf"
passes_with_large_files=1 passes_with_the_largest=1
if [ "${1:-}" = heavy ]; then
  big="$out/big-real-500-heavy.pdf"
  passes_with_large_files=3 passes_with_the_largest=5
fi
mkdir -p "$out"
if [ ! -f "$big" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  sources=()
  for file in "$real"/*.pdf; do
    pages=$(qpdf --show-npages "$file" 2>/dev/null) || continue  # encrypted or unreadable
    [ "${pages:-0}" -gt 0 ] && sources+=("$file")
  done
  arguments=() total=0 pass=0
  while [ "$total" -lt 500 ]; do
    pass=$((pass + 1))
    mkdir -p "$work/$pass"
    for file in "${sources[@]}"; do
      [ "$total" -ge 500 ] && break
      # Only the first passes keep the few very large files, so that the whole
      # stays near its size.
      size=$(stat -c %s "$file")
      [ "$pass" -gt "$passes_with_large_files" ] && [ "$size" -gt 500000 ] && [ "$size" -le 2000000 ] && continue
      [ "$pass" -gt "$passes_with_the_largest" ] && [ "$size" -gt 2000000 ] && continue
      pages=$(qpdf --show-npages "$file")
      take=$(( pages < 500 - total ? pages : 500 - total ))
      copy="$work/$pass/$(basename "$file")"
      cp "$file" "$copy"
      arguments+=("$copy" "1-$take")
      total=$((total + take))
    done
  done
  qpdf --warning-exit-0 --no-warn --empty --pages "${arguments[@]}" -- "$big"
fi
echo "$big"

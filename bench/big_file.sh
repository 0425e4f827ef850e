#!/usr/bin/env bash
# Builds bench/out/big-real-500.pdf: 500 pages joined by qpdf from the real
# files of the shared test data (text, fonts, images and forms made by other
# programs), each pass over them taken from its own copies so that nothing is
# shared between the repeats (about 29 MB). Prints the file's path. Safe to run again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
real="${QUILLET_REAL_PDFS:-$root/../shared/testdata/real}"
out="$root/bench/out"
big="$out/big-real-500.pdf"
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
      # One pass keeps the few very large files, so that the whole stays under 50 MB.
      [ "$pass" -gt 1 ] && [ "$(stat -c %s "$file")" -gt 500000 ] && continue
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

#!/usr/bin/env bash
# What one typed signature costs the saved copy: `quillet sign --typed` of a
# usual name (limit 12 KB) and of a long one in each handwriting face on the
# sample, the bytes it adds, against the same names as a text item in
# PublicSans (the embedded font subset) and a drawn signature (--ink) in the
# same run; then hyperfine times the three commands. Run after
# scripts/build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/bench/out"
quillet="$root/build/cli/quillet"
readonly name="Jane Q. Public"
readonly long_name="Margaretha Zoë Vandenberghe-Okonkwo"
readonly limit=$((12 * 1024))
mkdir -p "$out"
"$quillet" sample -o "$out/sample.pdf"
input_size=$(stat -c %s "$out/sample.pdf")
cat >"$out/drawn.json" <<'JSON'
{"aspect":3,"strokes":[[50,600,120,300,200,700,260,350,330,650,400,300,480,700,560,350,640,650,720,300,800,700,880,400,950,600]]}
JSON

added() {  # label, items...
  local label=$1
  shift
  "$quillet" sign "$out/sample.pdf" -o "$out/added.pdf" --no-check "$@" >/dev/null
  local bytes=$(($(stat -c %s "$out/added.pdf") - input_size))
  local verdict="within"
  ((bytes <= limit)) || verdict="OVER"
  printf '%-46s adds %6d bytes (%s 12 KB)\n' "$label" "$bytes" "$verdict"
}

for face in $("$quillet" sign --help | sed -n 's/^handwriting faces for --typed: //p'); do
  added "typed, $face, \"$name\"" --typed "1:72,600,220:$face:$name"
  added "typed, $face, the long name" --typed "1:72,600,220:$face:$long_name"
done
added "text in PublicSans (peer), \"$name\"" --text "1:72,600:$name"
added "text in PublicSans (peer), the long name" --text "1:72,600:$long_name"
added "drawn signature (peer)" --ink "1:72,600,220:$out/drawn.json"

sign="$quillet sign $out/sample.pdf -o $out/timed.pdf --no-check"
hyperfine --warmup 2 --runs 15 -N \
  -n "typed (great-vibes)" "$sign --typed '1:72,600,220:great-vibes:$name'" \
  -n "text (peer)" "$sign --text '1:72,600:$name'" \
  -n "drawn (peer)" "$sign --ink 1:72,600,220:$out/drawn.json"

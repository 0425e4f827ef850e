#!/usr/bin/env bash
# Times `quillet sign` (one text item, one check mark, one answer) on 500 real
# pages whose first page carries the sample's form, without and with the check
# after saving, against `cp` of the same file in the same run (the copy has to
# be written either way), and reports peak memory, also of a build that runs
# PDFium in the command's own process (bench/in_process_build.sh). Two files:
# the 500 pages of bench/big_file.sh (about 29 MB) and its heavy variant
# (about 47 MB). Run after scripts/build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/bench/out"
quillet="$root/build/cli/quillet"

# The sample's first page in front of pages 1 to 499 of the given file.
form_over() {
  local big=$1 form=$2
  if [ ! -f "$form" ] || [ "$form" -ot "$big" ]; then
    "$quillet" sample -o "$out/sample.pdf"
    qpdf --warning-exit-0 --no-warn --empty --pages "$out/sample.pdf" 1 "$big" 1-499 -- "$form"
  fi
}

bench_sign() {
  local form=$1 label=$2
  ls -l "$form"
  local items="$form -o $out/signed.pdf --text 1:150,300:Jane --check 1:56,300 --answer client_name=Jane"
  local sign="$quillet sign $items"
  hyperfine --warmup 2 --runs 10 -N -n "quillet sign --no-check ($label)" "$sign --no-check" \
    -n "quillet sign ($label)" "$sign" -n "cp ($label)" "cp $form $out/copied.pdf"
  # The peak of the command's own process; PDFium's memory is in its engine
  # process. The in-process line holds both in one process.
  for command in "$sign --no-check" "$sign" "cp $form $out/copied.pdf" "$in_process/cli/quillet sign $items --no-check"; do
    peak=$(/usr/bin/time -f %M $command 2>&1 >/dev/null | tail -1)
    echo "peak memory of '${command:0:60}…': ${peak} KB (file: $(( $(stat -c %s "$form") / 1024 )) KB)"
  done
}

in_process=$(bash "$root/bench/in_process_build.sh")
form_over "$(bash "$root/bench/big_file.sh")" "$out/big-real-form.pdf"
form_over "$(bash "$root/bench/big_file.sh" heavy)" "$out/big-real-heavy-form.pdf"
bench_sign "$out/big-real-form.pdf" "29 MB"
bench_sign "$out/big-real-heavy-form.pdf" "47 MB"

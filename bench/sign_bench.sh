#!/usr/bin/env bash
# Times `quillet sign` (one text item, one check mark, one answer) on a file
# of about 50 MB whose first page carries the sample's form, against `cp` of
# the same file in the same run (the copy has to be written either way), and
# reports peak memory. Run after scripts/build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/bench/out"
quillet="$root/build/cli/quillet"
mkdir -p "$out"
big="$out/big-500-pages.pdf"
form="$out/big-with-form.pdf"
if [ ! -f "$big" ]; then
  python3 "$root/bench/make_big_pdf.py" "$out/generated.pdf" 500 100000
  qpdf "$out/generated.pdf" "$big"
  rm "$out/generated.pdf"
fi
if [ ! -f "$form" ]; then
  "$quillet" sample -o "$out/sample.pdf"
  qpdf --empty --pages "$out/sample.pdf" 1 "$big" 1-499 -- "$form"  # 500 pages: the most a document may have
fi
"$quillet" info "$form" | head -c 300; echo
ls -l "$form"
sign="$quillet sign $form -o $out/signed.pdf --text 1:150,300:Jane --check 1:56,300 --answer client_name=Jane"
hyperfine --warmup 2 --runs 10 -n "quillet sign" "$sign" -n "cp" "cp $form $out/copied.pdf"
for command in "$sign" "cp $form $out/copied.pdf"; do
  peak=$(/usr/bin/time -f %M $command 2>&1 >/dev/null | tail -1)
  echo "peak memory of '${command%% *} ${command#* }' : ${peak} KB (file: $(( $(stat -c %s "$form") / 1024 )) KB)"
done

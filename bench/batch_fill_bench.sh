#!/usr/bin/env bash
# Times a batch: one filled copy of the tax-shaped form (bench/make_tax_form.py)
# per row of a CSV file of ROWS rows (1000 unless given), every field
# answered: `quillet sign --answers rows.csv -o "out/{file}.pdf"` (the check
# after saving included, rows shared over the cores) against PyMuPDF filling
# the same rows in a loop in one process (bench/pymupdf_batch_fill.py), in one
# hyperfine run. Then checks every copy of quillet's batch with qpdf --check,
# and compares the batch's peak memory at a tenth of the rows and at all of
# them (flat: the same within a few megabytes). Run after scripts/build.sh.
#
#     bash bench/batch_fill_bench.sh [ROWS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rows=${1:-1000}
out="$root/bench/out/batch"
quillet="$root/build/cli/quillet"
form="$out/tax-form.pdf"
mkdir -p "$out"
if ! /usr/bin/python3 -c 'import fitz' 2>/dev/null; then
  apt-get install -y python3-fitz >/dev/null || { apt-get update >/dev/null && apt-get install -y python3-fitz >/dev/null; }
fi
python3 "$root/bench/make_tax_form.py" "$form" "$out/answers.tsv"
python3 "$root/bench/make_batch_rows.py" "$out/answers.tsv" "$rows" "$out/rows.csv"
python3 "$root/bench/make_batch_rows.py" "$out/answers.tsv" $((rows / 10)) "$out/tenth.csv"

quillet_batch="rm -rf $out/quillet && mkdir $out/quillet && $quillet sign $form -o '$out/quillet/{file}.pdf' --answers $out/rows.csv"
peer_batch="rm -rf $out/pymupdf && mkdir $out/pymupdf && /usr/bin/python3 $root/bench/pymupdf_batch_fill.py $form $out/rows.csv $out/pymupdf"
hyperfine --runs 3 -n "quillet sign, $rows rows, with the check" "$quillet_batch" \
  -n "PyMuPDF, $rows rows in a loop" "$peer_batch"

eval "$quillet_batch" >/dev/null
bad=0
for copy in "$out"/quillet/*.pdf; do
  qpdf --check "$copy" >/dev/null 2>&1 || { echo "qpdf --check fails: $copy"; bad=$((bad + 1)); }
done
echo "$(ls "$out"/quillet/*.pdf | wc -l) copies, $bad failing qpdf --check"

peak() {
  rm -rf "$out/memory" && mkdir "$out/memory"
  /usr/bin/time -f %M "$quillet" sign "$form" -o "$out/memory/{file}.pdf" --answers "$1" 2>&1 >/dev/null | tail -1
}
echo "peak memory (kB): $((rows / 10)) rows $(peak "$out/tenth.csv"), $rows rows $(peak "$out/rows.csv")"

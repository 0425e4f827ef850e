#!/usr/bin/env bash
# Times filling every field of a two-page form shaped like an income tax
# return (202 fields: text, comb fields, check boxes and a radio group of
# five, written by bench/make_tax_form.py): `quillet sign` with one --answer
# per field and the check after saving, against PyMuPDF (Debian's
# python3-fitz, installed here when missing) filling the same answers and
# saving incrementally (bench/pymupdf_fill.py), in one run. Run after
# scripts/build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/bench/out"
quillet="$root/build/cli/quillet"
form="$out/tax-form.pdf"
answers="$out/tax-answers.tsv"
mkdir -p "$out"
if ! /usr/bin/python3 -c 'import fitz' 2>/dev/null; then
  apt-get install -y python3-fitz >/dev/null || { apt-get update >/dev/null && apt-get install -y python3-fitz >/dev/null; }
fi
python3 "$root/bench/make_tax_form.py" "$form" "$answers"

sign="$quillet sign $form -o $out/tax-signed.pdf"
while IFS=$'\t' read -r name answer; do
  sign+=" --answer $(printf '%q' "$name=$answer")"
done <"$answers"
peer="/usr/bin/python3 $root/bench/pymupdf_fill.py $form $answers $out/tax-pymupdf.pdf"

ls -l "$form"
eval "$sign"
hyperfine --warmup 3 --runs 20 -N -n "quillet sign, 202 answers, with the check" "$sign" \
  -n "quillet sign --no-check, 202 answers" "$sign --no-check" \
  -n "PyMuPDF fill and incremental save" "$peer"

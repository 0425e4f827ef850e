#!/usr/bin/env python3
"""The timing peer of bench/batch_fill_bench.sh: PyMuPDF (Debian's
python3-fitz) fills one copy of FORM per row of ROWS.csv in one process, in
a loop, as a script filling many forms does: each copy starts as a byte copy
of FORM, takes every answer of its row and is saved incrementally as
OUTDIR/<file>.pdf (the row's "file" column).

    pymupdf_batch_fill.py FORM ROWS.csv OUTDIR
"""
import csv
import os
import sys

from pymupdf_fill import fill_copy


def main(form, rows_path, out_dir):
    with open(rows_path, encoding="utf-8", newline="") as rows:
        for row in csv.DictReader(rows):
            fill_copy(form, row, os.path.join(out_dir, row["file"] + ".pdf"))


if __name__ == "__main__":
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    main(*sys.argv[1:4])

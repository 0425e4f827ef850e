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
import shutil
import sys

import fitz

from pymupdf_fill import page_widgets


def fill(form, answers, out):
    shutil.copyfile(form, out)
    document = fitz.open(out)
    held = []
    for page in document:
        for widget in page_widgets(page):
            held.append(widget)
            answer = answers[widget.field_name]
            if widget.field_type in (fitz.PDF_WIDGET_TYPE_CHECKBOX, fitz.PDF_WIDGET_TYPE_RADIOBUTTON):
                states = widget.button_states()["normal"] or []
                widget.field_value = answer != "Off" and answer in states
            else:
                widget.field_value = answer
            widget.update()
    document.saveIncr()
    document.close()


def main(form, rows_path, out_dir):
    with open(rows_path, encoding="utf-8", newline="") as rows:
        for row in csv.DictReader(rows):
            fill(form, row, os.path.join(out_dir, row["file"] + ".pdf"))


if __name__ == "__main__":
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    main(*sys.argv[1:4])

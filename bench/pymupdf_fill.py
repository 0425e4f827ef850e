#!/usr/bin/env python3
"""The timing peer of bench/form_fill_bench.sh: PyMuPDF (Debian's python3-fitz)
fills every field of FORM with the answers of ANSWERS.tsv and saves the copy
OUT incrementally (OUT starts as a byte copy of FORM, as incremental saving
writes into the file it opened).

    pymupdf_fill.py FORM ANSWERS.tsv OUT
"""
import shutil
import sys

import fitz


def page_widgets(page):
    # Debian's build of PyMuPDF 1.21 fails in Page.widgets() once a widget
    # object it made has been freed; the widgets of first_widget and
    # load_widget work while every one of them is held until the save.
    first = page.first_widget
    if not first:
        return []
    return [first] + [page.load_widget(xref) for xref, kind, _ in page.annot_xrefs()
                      if kind == fitz.PDF_ANNOT_WIDGET and xref != first.xref]


def fill_copy(form, answers, out):
    """OUT as a byte copy of FORM, every field answered, saved incrementally."""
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


def main(form, answers_path, out):
    with open(answers_path, encoding="utf-8") as lines:
        answers = dict(line.rstrip("\n").split("\t", 1) for line in lines)
    fill_copy(form, answers, out)


if __name__ == "__main__":
    main(*sys.argv[1:4])

#!/usr/bin/env python3
"""Writes a CSV file of COUNT rows for the tax form: a "file" column naming
each copy, then one column per field holding the answer of ANSWERS.tsv (from
bench/make_tax_form.py), the first text answer made the row's own.

    make_batch_rows.py ANSWERS.tsv COUNT ROWS.csv
"""
import csv
import sys


def main(answers_path, count, rows_path):
    with open(answers_path, encoding="utf-8") as lines:
        answers = [line.rstrip("\n").split("\t", 1) for line in lines]
    names = [name for name, _ in answers]
    own = next(i for i, (_, answer) in enumerate(answers) if answer not in ("Off", "1") and len(answer) > 8)
    with open(rows_path, "w", encoding="utf-8", newline="") as out:
        writer = csv.writer(out)
        writer.writerow(["file"] + names)
        for row in range(1, int(count) + 1):
            values = [answer for _, answer in answers]
            values[own] = f"Copy {row:05d}"
            writer.writerow([f"copy-{row:05d}"] + values)


if __name__ == "__main__":
    main(*sys.argv[1:4])

#!/usr/bin/env python3
"""Writes a damaged PDF of about SIZE megabytes for the repair benchmark:
make_damaged_pdf.py OUT SIZE_MB. A one-page document followed by ordinary
objects (arrays, hex strings, streams, unclosed strings) and no cross-reference
table, so that every reader has to rebuild the file's index from its bytes."""
import random
import sys


def main():
    out = sys.argv[1]
    target = int(float(sys.argv[2]) * 1024 * 1024)
    rng = random.Random(1)
    parts = [
        b"%PDF-1.7\n",
        b"1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n",
        b"2 0 obj\n<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n",
        b"3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>\nendobj\n",
    ]
    size = sum(len(p) for p in parts)
    number = 4
    while size < target:
        kind = number % 4
        if kind == 0:
            body = b"[" + b" ".join(b"%d" % rng.randrange(1000) for _ in range(40)) + b"]"
        elif kind == 1:
            body = b"<" + rng.randbytes(120).hex().encode() + b">"
        elif kind == 2:
            data = rng.randbytes(400)
            body = b"<< /Length %d >>\nstream\n" % len(data) + data + b"\nendstream"
        else:
            body = b"(" + b"(" * 60
        part = b"%d 0 obj\n" % number + body + b"\nendobj\n"
        parts.append(part)
        size += len(part)
        number += 1
    parts.append(b"trailer\n<< /Root 1 0 R >>\n%%EOF\n")
    with open(out, "wb") as f:
        f.write(b"".join(parts))


if __name__ == "__main__":
    main()

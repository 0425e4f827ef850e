#!/usr/bin/env python3
"""Writes a PDF of many pages, each showing an incompressible image, as a
large input for benchmarks: make_big_pdf.py OUT [PAGES] [IMAGE_BYTES]."""
import os
import random
import sys


def main():
    out = sys.argv[1]
    pages = int(sys.argv[2]) if len(sys.argv) > 2 else 500
    image_bytes = int(sys.argv[3]) if len(sys.argv) > 3 else 100_000
    side = int((image_bytes / 3) ** 0.5)
    rng = random.Random(1)
    chunks, offsets = [b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n"], {}
    size = len(chunks[0])

    def add(number, body):
        nonlocal size
        offsets[number] = size
        data = b"%d 0 obj\n" % number + body + b"\nendobj\n"
        chunks.append(data)
        size += len(data)

    kids = b" ".join(b"%d 0 R" % (3 + 3 * i) for i in range(pages))
    add(1, b"<< /Type /Catalog /Pages 2 0 R >>")
    add(2, b"<< /Type /Pages /Count %d /Kids [%s] >>" % (pages, kids))
    for i in range(pages):
        page, content, image = 3 + 3 * i, 4 + 3 * i, 5 + 3 * i
        width, height = (612, 792) if i % 3 else (842, 595)
        add(page, b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %d %d] /Contents %d 0 R "
                  b"/Resources << /XObject << /Im0 %d 0 R >> >> %s>>"
            % (width, height, content, image, b"/Rotate 90 " if i % 7 == 0 else b""))
        draw = b"q 400 0 0 400 100 100 cm /Im0 Do Q"
        add(content, b"<< /Length %d >>\nstream\n" % len(draw) + draw + b"\nendstream")
        pixels = rng.randbytes(side * side * 3)
        add(image, b"<< /Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /DeviceRGB "
                   b"/BitsPerComponent 8 /Length %d >>\nstream\n" % (side, side, len(pixels))
            + pixels + b"\nendstream")
    count = 3 + 3 * pages
    xref = size
    table = [b"xref\n0 %d\n0000000000 65535 f\r\n" % count]
    table += [b"%010d 00000 n\r\n" % offsets[n] for n in range(1, count)]
    table.append(b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (count, xref))
    with open(out, "wb") as f:
        f.writelines(chunks + table)
    print(f"{out}: {pages} pages, {os.path.getsize(out)} bytes")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes a two-page form shaped like an income tax return, and the answers
that fill every one of its fields.

    make_tax_form.py FORM.pdf ANSWERS.tsv

The form has 202 fields under one field tree (topmostSubform[0].Page1[0]...):
name, address and amount lines as text fields of the widths and default
appearances such forms use (amounts right-aligned with a length limit),
identification numbers as comb fields, check boxes with "1" and "Off"
appearances in ZapfDingbats, and a filing-status radio group of five. The
pages carry the printed labels and rules in Helvetica. ANSWERS.tsv holds one
"full name<TAB>answer" line per field. Standard library only.
"""
import sys
import zlib

PAGE_WIDTH, PAGE_HEIGHT = 612, 792
FIELD_COUNT = 202
COMB, DO_NOT_SCROLL, DO_NOT_SPELL_CHECK = 1 << 24, 1 << 23, 1 << 22
RADIO, NO_TOGGLE_TO_OFF = 1 << 15, 1 << 14


class Writer:
    """Objects numbered in the order they are reserved; written in number order."""

    def __init__(self):
        self.objects = {}
        self.next_number = 1

    def reserve(self):
        number = self.next_number
        self.next_number += 1
        return number

    def put(self, number, body):
        self.objects[number] = body if isinstance(body, bytes) else body.encode("latin-1")

    def add(self, body):
        number = self.reserve()
        self.put(number, body)
        return number

    def stream(self, data, entries="", compress=True):
        if compress:
            data = zlib.compress(data, 6)
            entries += " /Filter /FlateDecode"
        head = "<< /Length %d%s >>\nstream\n" % (len(data), entries)
        return self.add(head.encode("latin-1") + data + b"\nendstream")

    def bytes(self, root):
        out = bytearray(b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n")
        offsets = {}
        for number in sorted(self.objects):
            offsets[number] = len(out)
            out += b"%d 0 obj\n" % number + self.objects[number] + b"\nendobj\n"
        xref = len(out)
        out += b"xref\n0 %d\n0000000000 65535 f \n" % (self.next_number)
        for number in range(1, self.next_number):
            out += b"%010d 00000 n \n" % offsets[number]
        out += b"trailer\n<< /Size %d /Root %d 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (self.next_number, root, xref)
        return bytes(out)


def pdf_string(text):
    return "(" + text.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)") + ")"


class Field:
    def __init__(self, page, name, kind, rect, tip, answer, **options):
        self.page, self.name, self.kind, self.rect, self.tip, self.answer = page, name, kind, rect, tip, answer
        self.options = options


class Layout:
    """Places the fields of one page from the top down, and its printed labels."""

    def __init__(self, page, prefix):
        self.page, self.prefix = page, prefix
        self.fields, self.labels, self.rules = [], [], []
        self.y = PAGE_HEIGHT - 60
        self.count = 0

    def name(self, letter):
        self.count += 1
        return "%s%d_%02d[0]" % (letter, self.page, self.count)

    def row(self, height=22):
        self.y -= height
        self.rules.append(self.y - 3)
        return self.y

    def label(self, x, y, text, size=7):
        self.labels.append((x, y, size, text))

    def text(self, x, y, width, tip, answer, height=14, da="/Helv 0 Tf 0 g", **options):
        self.label(x, y + height + 2, tip, 6)
        field = Field(self.page, self.name("f"), "text", (x, y, x + width, y + height), tip, answer, da=da, **options)
        self.fields.append(field)
        return field

    def amounts(self, items):
        """One row of amount fields, the last in the right-hand column."""
        y = self.row(13)
        for index, (line, tip, answer) in enumerate(items):
            x = 480 - 124 * (len(items) - 1 - index)
            self.label(x - 20, y + 2, line, 7)
            self.fields.append(Field(self.page, self.name("f"), "text", (x, y, x + 96, y + 11), tip, answer,
                                     da="/HeBo 9 Tf 0 g", maxlen=14, quadding=2))
        if len(items) == 1:
            self.label(60, y + 2, items[0][1], 7)

    def comb(self, x, y, cells, tip, answer):
        return self.text(x, y, cells * 12.5, tip, answer, height=14, da="/Helv 10 Tf 0 g", maxlen=cells, comb=True)

    def checkbox(self, x, y, tip, answer="1"):
        self.label(x + 12, y + 2, tip, 7)
        field = Field(self.page, self.name("c"), "checkbox", (x, y, x + 9, y + 9), tip, answer)
        self.fields.append(field)
        return field

    def radio(self, x, y, labels, answer):
        field = Field(self.page, self.name("c"), "radio", None, "Filing status", answer, buttons=[])
        for index, text in enumerate(labels):
            top = y - 13 * index
            self.label(x + 12, top + 2, text, 7)
            field.options["buttons"].append((str(index + 1), (x, top, x + 9, top + 9)))
        self.fields.append(field)
        return field


def first_page():
    page = Layout(1, "Page1[0]")
    y = page.row(28)
    page.label(36, y + 20, "Form 1040-S  Individual Income Tax Return (stand-in)", 11)
    page.text(300, y, 80, "Tax year beginning", "01/01")
    page.text(420, y, 80, "Tax year ending", "12/31")
    y = page.row()
    page.text(36, y, 200, "Your first name and middle initial", "Jane Q")
    page.text(246, y, 200, "Last name", "Doe")
    page.comb(460, y, 9, "Your social security number", "123456789")
    y = page.row()
    page.text(36, y, 200, "If joint return, spouse's first name and middle initial", "John R")
    page.text(246, y, 200, "Last name", "Doe")
    page.comb(460, y, 9, "Spouse's social security number", "987654321")
    y = page.row()
    page.text(36, y, 330, "Home address (number and street)", "1234 Elm Street")
    page.text(376, y, 60, "Apt. no.", "5B")
    page.checkbox(460, y + 3, "Election Campaign: You")
    page.checkbox(520, y + 3, "Spouse", "Off")
    y = page.row()
    page.text(36, y, 250, "City, town, or post office", "Springfield")
    page.text(296, y, 40, "State", "IL", maxlen=2)
    page.text(346, y, 90, "ZIP code", "62704", maxlen=10)
    y = page.row()
    page.text(36, y, 200, "Foreign country name", "")
    page.text(246, y, 120, "Foreign province/state/county", "")
    page.text(376, y, 80, "Foreign postal code", "")
    y = page.row(70)
    page.label(36, y + 60, "Filing Status  Check only one box.", 8)
    page.radio(60, y + 44, ["Single", "Married filing jointly", "Married filing separately (MFS)",
                            "Head of household (HOH)", "Qualifying surviving spouse (QSS)"], "2")
    page.text(300, y + 20, 260, "If you checked the MFS box, enter the name of your spouse", "")
    y = page.row()
    page.label(36, y + 12, "Digital Assets  At any time during the year, did you receive or dispose of a digital asset?", 7)
    page.checkbox(460, y, "Yes", "Off")
    page.checkbox(520, y, "No")
    y = page.row()
    for index, tip in enumerate(["You as a dependent", "Spouse as a dependent", "Spouse itemizes"]):
        page.checkbox(36 + 180 * index, y, tip, "Off")
    y = page.row()
    for index, tip in enumerate(["You: born before January 2, 1959", "You: are blind", "Spouse: born before",
                                 "Spouse: is blind"]):
        page.checkbox(36 + 135 * index, y, tip, "1" if index % 2 == 0 else "Off")
    dependents = [("Alex Doe", "111223333", "Son"), ("Sam Doe", "444556666", "Daughter"), ("", "", ""), ("", "", "")]
    for name, number, relation in dependents:
        y = page.row(22)
        page.text(36, y, 150, "Dependent's first and last name", name)
        page.comb(196, y, 9, "Dependent's social security number", number)
        page.text(318, y, 90, "Relationship to you", relation)
        page.checkbox(440, y + 2, "Child tax credit", "1" if name else "Off")
        page.checkbox(520, y + 2, "Credit for other dependents", "Off")
    income = [["1a"], ["1b"], ["1c"], ["1d"], ["1e"], ["1f"], ["1g"], ["1h"], ["1i"], ["1z"], ["2a", "2b"],
              ["3a", "3b"], ["4a", "4b"], ["5a", "5b"], ["6a", "6b"], ["7"], ["8"], ["9"], ["10"], ["11"]]
    count = 0
    for row in income:
        items = []
        for line in row:
            items.append((line, "Income, line " + line, "%d,%03d." % (10 + count * 7, (count * 137) % 1000)))
            count += 1
        page.amounts(items)
    return page


def second_page(fields_so_far):
    page = Layout(2, "Page2[0]")
    y = page.row(12)
    page.text(36, y, 300, "Name(s) shown on return", "Jane Q and John R Doe")
    page.comb(460, y, 9, "Your social security number", "123456789")
    lines = ["12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22", "23", "24", "25a", "25b", "25c",
             "25d", "26", "27", "28", "29", "31", "32", "33", "34", "35a"]
    amounts = [(line, "Tax and credits, line " + line, "%d,%03d." % (3 + index, (index * 211) % 1000))
               for index, line in enumerate(lines)]
    for start in range(0, len(amounts), 2):
        page.amounts(amounts[start:start + 2])
    y = page.row()
    page.comb(60, y, 9, "Routing number", "021000021")
    page.checkbox(200, y + 3, "Checking")
    page.checkbox(260, y + 3, "Savings", "Off")
    page.comb(330, y, 17, "Account number", "00012345678901234")
    page.amounts([(line, "Amount, line " + line, "1,250.") for line in ["36", "37", "38"]])
    y = page.row()
    page.checkbox(300, y + 3, "Third Party Designee: Yes", "Off")
    page.checkbox(440, y + 3, "No")
    y = page.row()
    page.text(36, y, 180, "Designee's name", "")
    page.text(226, y, 100, "Phone no.", "")
    page.comb(340, y, 5, "Personal identification number (PIN)", "")
    y = page.row()
    page.text(36, y, 120, "Date", "04/15/2025")
    page.text(166, y, 160, "Your occupation", "Engineer")
    page.comb(340, y, 6, "Identity Protection PIN", "246810")
    y = page.row()
    page.text(36, y, 120, "Spouse's date", "04/15/2025")
    page.text(166, y, 160, "Spouse's occupation", "Teacher")
    page.comb(340, y, 6, "Spouse's Identity Protection PIN", "135790")
    y = page.row()
    page.text(36, y, 160, "Phone no.", "(217) 555-0123")
    page.text(206, y, 250, "Email address", "jane.doe@example.com")
    y = page.row()
    page.text(36, y, 160, "Preparer's name", "Pat Preparer")
    page.text(206, y, 120, "Date", "04/10/2025")
    page.text(336, y, 80, "PTIN", "P01234567", maxlen=9)
    page.checkbox(430, y + 3, "Self-employed")
    y = page.row()
    page.text(36, y, 250, "Firm's name", "Preparer & Co.")
    page.text(296, y, 120, "Phone no.", "(217) 555-0199")
    y = page.row()
    page.text(36, y, 250, "Firm's address", "99 Main Street, Springfield, IL 62701")
    page.text(296, y, 120, "Firm's EIN", "12-3456789", maxlen=10)
    # Further amount lines (schedules carried onto the page) up to the field count.
    left = FIELD_COUNT - fields_so_far - len(page.fields)
    schedule = [("S%d" % n, "Schedule amount %d" % n, "%d." % (n * 45)) for n in range(1, left + 1)]
    for start in range(0, len(schedule), 4):
        page.amounts(schedule[start:start + 4])
    return page


def page_content(page):
    parts = [b"0.5 w 0 G"]
    for y in page.rules:
        parts.append(b"36 %.1f m 576 %.1f l S" % (y, y))
    parts.append(b"BT")
    for x, y, size, text in page.labels:
        font = b"/F2" if size >= 8 else b"/F1"
        parts.append(b"%s %d Tf 1 0 0 1 %.1f %.1f Tm %s Tj" % (font, size, x, y, pdf_string(text).encode("latin-1")))
    parts.append(b"ET")
    for field in page.fields:
        rects = [field.rect] if field.rect else [rect for _, rect in field.options["buttons"]]
        for x0, y0, x1, y1 in rects:
            parts.append(b"0.9 g %.1f %.1f %.1f %.1f re f 0 g" % (x0, y0, x1 - x0, y1 - y0))
    return b"\n".join(parts)


def button_appearances(writer, fonts, state, rect, glyph):
    width, height = rect[2] - rect[0], rect[3] - rect[1]
    entries = " /Type /XObject /Subtype /Form /BBox [0 0 %g %g] /Resources << /Font << /ZaDb %d 0 R >> >>" % (
        width, height, fonts["ZaDb"])
    on = writer.stream(b"q 0 g BT /ZaDb 8 Tf 1.2 1.6 Td (%s) Tj ET Q" % glyph, entries, compress=False)
    off = writer.stream(b"", entries, compress=False)
    down_on = writer.stream(b"0.75 g 0 0 %g %g re f q 0 g BT /ZaDb 8 Tf 1.2 1.6 Td (%s) Tj ET Q" % (
        width, height, glyph), entries, compress=False)
    down_off = writer.stream(b"0.75 g 0 0 %g %g re f" % (width, height), entries, compress=False)
    return "/AP << /N << /%s %d 0 R /Off %d 0 R >> /D << /%s %d 0 R /Off %d 0 R >> >> /AS /Off" % (
        state, on, off, state, down_on, down_off)


def widget_entries(page_ref, rect):
    return "/Type /Annot /Subtype /Widget /F 4 /P %d 0 R /Rect [%g %g %g %g]" % ((page_ref,) + tuple(rect))


def write_field(writer, fonts, field, parent, page_ref):
    number = writer.reserve()
    head = "<< /T %s /TU %s /Parent %d 0 R " % (pdf_string(field.name), pdf_string(field.tip), parent)
    if field.kind == "text":
        options = field.options
        flags = DO_NOT_SPELL_CHECK | (COMB | DO_NOT_SCROLL if options.get("comb") else 0)
        extra = " /MaxLen %d" % options["maxlen"] if "maxlen" in options else ""
        extra += " /Q %d" % options["quadding"] if "quadding" in options else ""
        writer.put(number, head + "/FT /Tx /Ff %d /DA %s%s /MK << >> %s >>" % (
            flags, pdf_string(options["da"]), extra, widget_entries(page_ref, field.rect)))
        return number, [number]
    if field.kind == "checkbox":
        writer.put(number, head + "/FT /Btn /DA (/ZaDb 0 Tf 0 g) /MK << /CA (4) >> %s %s >>" % (
            button_appearances(writer, fonts, "1", field.rect, b"4"), widget_entries(page_ref, field.rect)))
        return number, [number]
    kids = []
    for state, rect in field.options["buttons"]:
        kid = writer.reserve()
        writer.put(kid, "<< /Parent %d 0 R /DA (/ZaDb 0 Tf 0 g) /MK << /CA (l) >> %s %s >>" % (
            number, button_appearances(writer, fonts, state, rect, b"l"), widget_entries(page_ref, rect)))
        kids.append(kid)
    writer.put(number, head + "/FT /Btn /Ff %d /V /Off /Kids [%s] >>" % (
        RADIO | NO_TOGGLE_TO_OFF, " ".join("%d 0 R" % kid for kid in kids)))
    return number, kids


def build(path, answers_path):
    writer = Writer()
    catalog, pages_ref, acroform, root_field = (writer.reserve() for _ in range(4))
    fonts = {name: writer.add("<< /Type /Font /Subtype /Type1 /BaseFont /%s /Encoding /WinAnsiEncoding >>" % base)
             for name, base in [("Helv", "Helvetica"), ("HeBo", "Helvetica-Bold")]}
    fonts["ZaDb"] = writer.add("<< /Type /Font /Subtype /Type1 /BaseFont /ZapfDingbats >>")
    first = first_page()
    layouts = [first, second_page(len(first.fields))]
    answers, page_refs, page_nodes = [], [], []
    for layout in layouts:
        page_ref = writer.reserve()
        node = writer.reserve()
        annots, kids = [], []
        for field in layout.fields:
            number, widgets = write_field(writer, fonts, field, node, page_ref)
            kids.append(number)
            annots += widgets
            answers.append(("topmostSubform[0].%s.%s" % (layout.prefix, field.name), field.answer))
        writer.put(node, "<< /T %s /Parent %d 0 R /Kids [%s] >>" % (
            pdf_string(layout.prefix), root_field, " ".join("%d 0 R" % kid for kid in kids)))
        content = writer.stream(page_content(layout))
        writer.put(page_ref, "<< /Type /Page /Parent %d 0 R /MediaBox [0 0 %d %d] /Contents %d 0 R "
                   "/Resources << /Font << /F1 %d 0 R /F2 %d 0 R >> >> /Annots [%s] >>" % (
                       pages_ref, PAGE_WIDTH, PAGE_HEIGHT, content, fonts["Helv"], fonts["HeBo"],
                       " ".join("%d 0 R" % annot for annot in annots)))
        page_refs.append(page_ref)
        page_nodes.append(node)
    writer.put(root_field, "<< /T (topmostSubform[0]) /Kids [%s] >>" % " ".join("%d 0 R" % n for n in page_nodes))
    writer.put(acroform, "<< /Fields [%d 0 R] /DA (/Helv 0 Tf 0 g) /DR << /Font << %s >> >> >>" % (
        root_field, " ".join("/%s %d 0 R" % item for item in fonts.items())))
    writer.put(pages_ref, "<< /Type /Pages /Count %d /Kids [%s] >>" % (
        len(page_refs), " ".join("%d 0 R" % ref for ref in page_refs)))
    writer.put(catalog, "<< /Type /Catalog /Pages %d 0 R /AcroForm %d 0 R >>" % (pages_ref, acroform))
    assert len(answers) == FIELD_COUNT, len(answers)
    with open(path, "wb") as out:
        out.write(writer.bytes(catalog))
    with open(answers_path, "w", encoding="utf-8") as out:
        for name, answer in answers:
            out.write("%s\t%s\n" % (name, answer))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: make_tax_form.py FORM.pdf ANSWERS.tsv")
    build(sys.argv[1], sys.argv[2])

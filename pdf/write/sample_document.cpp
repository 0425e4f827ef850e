/*
 * Builds the bundled two-page sample agreement as a complete PDF written from scratch. Each object
 * is parsed from PDF syntax text and numbered by its position in sampleObjects. Objects are
 * written after the file header with their offsets recorded, then followed by a cross-reference
 * table and a trailer. The objects refer to one another by those fixed numbers, so their order in
 * the list is part of the file.
 */
#include "pdf/write/sample_document.h"

#include <vector>

#include "pdf/read/pdf_scanner.h"
#include "pdf/write/object_layout.h"
#include "pdf/write/pdf_serializer.h"

namespace quillet {

namespace {

constexpr const char* kFieldAppearance = "/Helv 0 Tf 0 g";

struct TextLine {
    bool bold;
    double size, x, y;
    const char* text;
};

std::string textLine(const TextLine& line) {
    std::string escaped;
    // Only parentheses are escaped, and none of the fixed texts holds a backslash. F1 and F2 are
    // the regular and bold fonts that the pages' Resources name.
    for (const char* c = line.text; *c; ++c) {
        if (*c == '(' || *c == ')') escaped += '\\';
        escaped += *c;
    }
    return "BT /" + std::string(line.bold ? "F2" : "F1") + " " + formatNumber(line.size) + " Tf " +
           formatNumber(line.x) + " " + formatNumber(line.y) + " Td (" + escaped + ") Tj ET\n";
}

std::string linesOf(std::initializer_list<TextLine> lines) {
    std::string content;
    for (const TextLine& line : lines) content += textLine(line);
    return content;
}

std::string firstPageContent() {
    // Coordinates are in default page space, with y rising from the bottom of the 842-unit-high
    // page, so 780 is near the top.
    return linesOf({
               {true, 20, 56, 780, "Service Agreement"},
               {false, 10, 56, 756, "Between Northstar Studio (\"Provider\") and the client named below."},
               {false, 11, 56, 716, "Client name"},
               {false, 11, 56, 686, "Email"},
               {false, 11, 56, 656, "Start date"},
               {false, 10, 56, 610,
                "1. The Provider designs and delivers the website described in the attached brief."},
               {false, 10, 56, 594, "2. Fees are 1,800.00 USD, half on signing and half on delivery."},
               {false, 10, 56, 578, "3. Either party may end this agreement with 14 days written notice."},
               {false, 10, 78, 540, "I have read and accept the terms above."},
           }) +
           "0.75 G 56 420 m 300 420 l S 330 420 m 520 420 l S\n" +
           linesOf({
               {false, 9, 56, 406, "Client signature"},
               {false, 9, 330, 406, "Date"},
               {false, 8, 56, 60,
                "Sample document from Quillet by morvane. Try signing it: nothing leaves your device."},
           });
}

std::string secondPageContent() {
    return linesOf({
               {true, 16, 56, 780, "Schedule A - Deliverables"},
               {false, 10, 56, 750,
                "Home page, services page, contact form, mobile layout and two rounds of changes."},
           }) +
           "0.75 G 56 420 m 300 420 l S\n" + linesOf({{false, 9, 56, 406, "Initials"}});
}

// Values are built from PDF syntax: the sample is fixed, and text is its clearest form.
PdfObjectPtr value(const std::string& syntax) {
    PdfScanner scanner(syntax);
    return scanner.parseValue();
}

PdfObjectPtr textString(const std::string& text) {
    // Goes through the writer and back through the scanner, so the result is the same string
    // object a read file would give, in UTF-16 when the text is not ASCII.
    std::string out;
    writeValue(out, std::make_shared<PdfString>(encodeTextString(text)));
    return value(out);
}

PdfObjectPtr field(const char* type, const char* name, const char* rect, const std::string& extra = "") {
    // Builds a merged field and widget. T names the field, P points at the first page (object 4),
    // F 4 sets the Print flag and MK gives a gray border. The entries of `extra` are applied last,
    // so they override these.
    auto dict =
        asShared<PdfDict>(value("<< /Type /Annot /Subtype /Widget /FT /" + std::string(type) + " >>"));
    dict->set("T", textString(name));
    dict->set("Rect", value(rect));
    dict->set("P", value("4 0 R"));
    dict->set("F", value("4"));
    dict->set("DA", textString(kFieldAppearance));
    dict->set("MK", value("<< /BC [0.6] >>"));
    if (!extra.empty()) {
        const auto entries = asShared<PdfDict>(value("<<" + extra + ">>"));
        for (const auto& [key, item] : entries->entries()) dict->set(key, item);
    }
    return dict;
}

PdfObjectPtr stream(const std::string& dict, const std::string& data) {
    return std::make_shared<PdfStream>(asShared<PdfDict>(value(dict)), data);
}

PdfObjectPtr page(const char* contents, const char* annots) {
    // Every page hangs under the Pages node, object 3, on an A4 box of 595 by 842. Helv names the
    // same font object as F1, matching the form's default resources.
    return value(std::string("<< /Type /Page /Parent 3 0 R /MediaBox [0 0 595 842] "
                             "/Resources << /Font << /F1 1 0 R /F2 2 0 R /Helv 1 0 R >> >> /Contents ") +
                 contents + annots + " >>");
}

std::vector<PdfObjectPtr> sampleObjects() {
    // Fields lists the four widgets, objects 6 to 9, which are also the first page's Annots.
    auto catalog = asShared<PdfDict>(value("<< /Type /Catalog /Pages 3 0 R >>"));
    auto acroForm = asShared<PdfDict>(value("<< /Fields [6 0 R 7 0 R 8 0 R 9 0 R] >>"));
    acroForm->set("DA", textString(kFieldAppearance));
    acroForm->set("DR", value("<< /Font << /Helv 1 0 R >> >>"));
    catalog->set("AcroForm", acroForm);
    // Object numbers are list positions plus one: 1 and 2 are fonts, 3 the page tree, 4 and 12 the
    // pages with contents 5 and 13, 6 to 9 the fields, 10 and 11 the checkbox's on and off
    // appearances, and 14 the catalog. Moving an entry breaks every reference to it.
    return {
        value("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"),
        value("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>"),
        value("<< /Type /Pages /Kids [4 0 R 12 0 R] /Count 2 >>"),
        page("5 0 R", " /Annots [6 0 R 7 0 R 8 0 R 9 0 R]"),
        stream("<<>>", firstPageContent()),
        field("Tx", "client_name", "[150 710 420 730]"),
        field("Tx", "client_email", "[150 680 420 700]"),
        field("Tx", "start_date", "[150 650 300 670]"),
        field("Btn", "accept_terms", "[56 537 70 551]",
              "/V /Off /AS /Off /AP << /N << /Yes 10 0 R /Off 11 0 R >> >>"),
        stream("<< /Type /XObject /Subtype /Form /BBox [0 0 14 14] >>",
               "0 g 0.5 w 0.5 0.5 13 13 re S 1.6 w 3 7 m 6 3.5 l 11.5 11 l S"),
        stream("<< /Type /XObject /Subtype /Form /BBox [0 0 14 14] >>", "0 g 0.5 w 0.5 0.5 13 13 re S"),
        page("13 0 R", ""),
        stream("<<>>", secondPageContent()),
        catalog,
    };
}

}  // namespace

std::string buildSampleDocument() {
    std::string out(kPdfFileHeader);
    std::vector<XrefTableEntry> entries;
    const auto objects = sampleObjects();
    for (size_t i = 0; i < objects.size(); ++i) {
        const auto number = static_cast<int64_t>(i) + 1;
        // The offset is taken before the object is written, since the table points at the object's
        // first byte.
        entries.push_back({number, 0, out.size()});
        writeIndirectObject(out, number, 0, objects[i]);
    }
    const size_t xref = out.size();
    writeXrefTable(out, entries, true);
    auto trailer = std::make_shared<PdfDict>();
    // Size counts object 0 too, so 14 objects give 15. Root names the catalog, which is last in
    // the list.
    trailer->set("Size", std::make_shared<PdfNumber>(static_cast<int64_t>(objects.size()) + 1));
    trailer->set("Root", std::make_shared<PdfRef>(14, 0));
    writeTrailer(out, trailer, xref);
    return out;
}

}  // namespace quillet

/*
 * Tests PdfUpdate, which holds new and replaced objects on top of a parsed PdfDocument and writes
 * them out. Usually it appends an incremental section after the original bytes, using a table or a
 * cross-reference stream to match the newest section it read. A repaired document, or numbers that
 * would pass kLargestObjectNumber, make it rewrite and renumber the whole file instead. PdfBuilder
 * makes inputs with known object offsets, so layouts can be checked byte for byte, and qpdf is run
 * on results as an independent check. Call order matters: addObject and replaceObject come before
 * write, and resolve sees pending objects before the document's own.
 */
#include "pdf/write/pdf_update.h"

#include <gtest/gtest.h>

#include "pdf/read/page_tree.h"
#include "pdf/read/parse_pdf.h"
#include "pdf/read/pdf_scanner.h"
#include "pdf/read/text_string.h"
#include "pdf/write/compressed_stream.h"
#include "pdf_builder.h"
#include "support/test_files.h"

using namespace quillet;
using namespace testing_support;

namespace {

// Parses a single PDF value from text, for building replacement objects.
PdfObjectPtr parsed(const std::string& text) {
    PdfScanner scanner(text);
    return scanner.parseValue();
}

// The minimal page set's highest object is 3, so an update's first new number is 4 (see the first
// test).
std::string minimalDocument(const std::string& trailerEntries = "/Root 1 0 R") {
    PdfBuilder b;
    minimalPages(b);
    return b.withXrefTable(trailerEntries);
}

// A document whose newest section is a cross-reference stream, as qpdf writes it.
std::string xrefStreamDocument(const TemporaryFolder& folder) {
    // Needs qpdf on the path. Its object-stream output makes the newest section a cross-reference
    // stream.
    writeFile(folder / "in.pdf", minimalDocument("/Root 1 0 R /ID [<01> <02>]"));
    runCommand("qpdf " + quoted(folder / "in.pdf") + " --object-streams=generate " +
               quoted(folder / "objstm.pdf"));
    return readFile(folder / "objstm.pdf");
}

}  // namespace

// Fresh objects get generation 0, and resolve finds them before they are written.
TEST(PdfUpdate, NumbersResolvingAndReplacing) {
    auto document = parsePdf(minimalDocument());
    PdfUpdate update(*document);
    EXPECT_EQ(update.nextNumber(), 4);
    auto ref = update.addObject(std::make_shared<PdfString>("new"));
    EXPECT_EQ(ref->number, 4);
    EXPECT_EQ(ref->generation, 0);
    EXPECT_EQ(textOf(update.resolve(ref)), "new");
    // An undefined number resolves to a null object, not to a null pointer.
    EXPECT_EQ(update.resolve(std::make_shared<PdfRef>(99, 0))->kind(), PdfKind::null);
    update.replaceObject(PdfRef(3, 0), parsed("<< /Type /Page /Parent 2 0 R /Rotate 90 >>"));
    // A second replacement of the same reference supersedes the first, so Rotate reads 180.
    update.replaceObject(PdfRef(3, 0), parsed("<< /Type /Page /Parent 2 0 R /Rotate 180 >>"));
    EXPECT_EQ(
        as<PdfNumber>(as<PdfDict>(update.resolve(std::make_shared<PdfRef>(3, 0)))->get("Rotate"))->integer,
        180);
    EXPECT_FALSE(as<PdfDict>(document->getObject(3))->has("Rotate"));  // the parsed document is untouched
}

TEST(PdfUpdate, IncrementalTableLayoutByteForByte) {
    PdfBuilder b;
    minimalPages(b);
    // Objects 4 to 12 exist so that the replaced numbers form one run of three plus a separate 12.
    for (int n = 4; n <= 12; ++n) b.object(n, "(object " + std::to_string(n) + ")");
    b.stream(13, "/Type /XRef /Size 14 /W [1 2 1] /Index []", "");
    const std::string original =
        b.withXrefTable("/Root 1 0 R /Info 4 0 R /ID [<aa> <bb>] /XRefStm " + std::to_string(b.offsetOf(13)));
    auto document = parsePdf(original);
    ASSERT_FALSE(document->repaired);
    PdfUpdate update(*document);
    // Replacements are made out of order, but the objects below are expected in ascending order:
    // 5, 6, 7, 12.
    for (int n : {12, 5, 6, 7}) update.replaceObject(PdfRef(n, 0), std::make_shared<PdfNumber>(int64_t{n}));
    const std::string output = update.write();
    ASSERT_EQ(output.compare(0, original.size(), original), 0);
    // The original ends with a newline, so the update starts immediately after it.
    const size_t at = original.size();
    std::string expected;
    std::vector<size_t> offsets;
    for (int n : {5, 6, 7, 12}) {
        offsets.push_back(at + expected.size());
        expected += std::to_string(n) + " 0 obj\n" + std::to_string(n) + "\nendobj\n";
    }
    const size_t xref = at + expected.size();
    // Consecutive numbers share a subsection header ("5 3"), and object 12 gets its own ("12 1").
    // Each entry is the builder's first 18 characters followed by space and line feed. The kept
    // trailer entries come first, then Size and Prev.
    expected += "xref\n5 3\n" + PdfBuilder::entry(offsets[0], 0, 'n').substr(0, 18) + " \n" +
                PdfBuilder::entry(offsets[1], 0, 'n').substr(0, 18) + " \n" +
                PdfBuilder::entry(offsets[2], 0, 'n').substr(0, 18) + " \n" + "12 1\n" +
                PdfBuilder::entry(offsets[3], 0, 'n').substr(0, 18) + " \n" +
                "trailer\n<</Root 1 0 R/Info 4 0 R/ID [<aa> <bb>]/Size 14/Prev " +
                std::to_string(document->startxrefOffset) + ">>\nstartxref\n" + std::to_string(xref) +
                "\n%%EOF\n";
    EXPECT_EQ(output.substr(at), expected);
}

TEST(PdfUpdate, LineBreakBeforeTheUpdate) {
    const std::string base = minimalDocument();
    // There are three endings: no final line break (the update adds "\n"), a bare "\r" (counted as
    // a break), and the original "\n".
    const std::string withoutBreak = base.substr(0, base.size() - 1);  // drops the final "\n"
    for (const auto& [bytes, separator] : std::vector<std::pair<std::string, std::string>>{
             {withoutBreak, "\n"}, {withoutBreak + "\r", ""}, {base, ""}}) {
        auto document = parsePdf(bytes);
        PdfUpdate update(*document);
        update.addObject(std::make_shared<PdfBool>(true));
        // Six bytes past the separator are enough to see the start of "4 0 obj".
        EXPECT_EQ(update.write().substr(bytes.size(), separator.size() + 6), separator + "4 0 ob");
    }
}

// With nothing added, the section is still written with an empty table, so the trailer and
// startxref are valid.
TEST(PdfUpdate, EmptyUpdateStillWritesASection) {
    const std::string original = minimalDocument();
    auto document = parsePdf(original);
    PdfUpdate update(*document);
    const std::string output = update.write();
    // startxref equals original.size() because the "xref" keyword begins right where the original
    // ends.
    EXPECT_EQ(output.substr(original.size()),
              "xref\ntrailer\n<</Root 1 0 R/Size 4/Prev " + std::to_string(document->startxrefOffset) +
                  ">>\nstartxref\n" + std::to_string(original.size()) + "\n%%EOF\n");
    auto reread = parsePdf(output);
    EXPECT_FALSE(reread->repaired);
    EXPECT_EQ(pages(*reread).size(), 1u);
}

TEST(PdfUpdate, CrossReferenceStreamLayout) {
    TemporaryFolder folder("quillet-update-xrefstm");
    const std::string original = xrefStreamDocument(folder);
    auto document = parsePdf(original);
    ASSERT_TRUE(document->usesXrefStream);
    PdfUpdate update(*document);
    auto added = update.addObject(std::make_shared<PdfString>("added"));
    // Read after addObject, nextNumber is the number that write will give the cross-reference
    // stream itself.
    const int64_t streamNumber = update.nextNumber();
    const std::string output = update.write();
    ASSERT_EQ(output.compare(0, original.size(), original), 0);
    auto reread = parsePdf(output);
    EXPECT_FALSE(reread->repaired);
    EXPECT_TRUE(reread->usesXrefStream);
    EXPECT_EQ(textOf(reread->getObject(added->number)), "added");
    auto* index = as<PdfArray>(reread->trailer->get("Index"));
    ASSERT_TRUE(index);
    // Index [added 2] covers the added object and the stream as one run of two consecutive
    // numbers.
    ASSERT_EQ(index->items.size(), 2u);  // the added object and the stream itself form one run
    EXPECT_EQ(as<PdfNumber>(index->items[0])->integer, added->number);
    EXPECT_EQ(as<PdfNumber>(index->items[1])->integer, 2);
    EXPECT_EQ(added->number + 1, streamNumber);
    EXPECT_EQ(as<PdfNumber>(reread->trailer->get("Size"))->integer, streamNumber + 1);
    EXPECT_EQ(as<PdfNumber>(reread->trailer->get("Prev"))->integer, document->startxrefOffset);
    EXPECT_TRUE(reread->trailer->has("ID"));
    // The new stream dictionary acts as the trailer; it copies no Filter or DecodeParms from
    // qpdf's stream.
    EXPECT_FALSE(reread->trailer->has("Filter"));
    EXPECT_FALSE(reread->trailer->has("DecodeParms"));
}

TEST(PdfUpdate, RepairedDocumentsAreWrittenWhole) {
    PdfBuilder b;
    // Without an xref table, the document is parsed as repaired.
    b.object(7, "<< /Type /Catalog /Pages 9 0 R >>")
        .object(9, "<< /Type /Pages /Kids [11 0 R] /Count 1 >>")
        .object(11, "<< /Type /Page /Parent 9 0 R /Contents 12 0 R >>")
        .stream(12, "", "0 0 m 10 10 l S")
        .object(13, "(unreachable)")
        .object(14, "<< /Producer (test) >>")
        .raw("trailer\n<< /Root 7 0 R /Info 14 0 R /ID [<01> <02>] >>\n");
    auto document = parsePdf(b.bytes());
    ASSERT_TRUE(document->repaired);
    PdfUpdate update(*document);
    // The page is copied so that the parsed document is not changed, and the copy refers to the
    // new object before replacing page 11.
    auto page = asShared<PdfDict>(document->getObject(11))->copy();
    auto extra = update.addObject(std::make_shared<PdfString>("new"));
    page->set("Extra", extra);
    update.replaceObject(PdfRef(11, 0), page);
    const std::string output = update.write();
    ASSERT_EQ(output.rfind("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n", 0), 0u);
    // The header is "%PDF-1.7\n" (9 bytes) plus the 6-byte marker line, so object 1 starts at
    // offset 15. Renumbering gives the catalog 1, Info 2 and Pages 3.
    EXPECT_EQ(output.find("1 0 obj\n<</Type /Catalog/Pages 3 0 R>>"), 15u);
    EXPECT_NE(output.find("2 0 obj\n<</Producer (test)>>"), std::string::npos);
    // Object 13 is never reached from the trailer, so a whole rewrite leaves it out.
    EXPECT_EQ(output.find("unreachable"), std::string::npos);
    // Six objects survive (catalog, Info, pages, page, contents, new string), giving Size 7. ID is
    // not carried over.
    EXPECT_NE(output.find("trailer\n<</Size 7/Root 1 0 R/Info 2 0 R>>"), std::string::npos);
    auto reread = parsePdf(output);
    EXPECT_FALSE(reread->repaired);
    auto rereadPage = pages(*reread).at(0).dict;
    EXPECT_EQ(textOf(reread->resolve(rereadPage->get("Extra"))), "new");
    TemporaryFolder folder("quillet-update-full");
    writeFile(folder / "full.pdf", output);
    EXPECT_TRUE(passesQpdfCheck(folder / "full.pdf"));
}

// A reference to an object the file never defines means nothing; a new object
// of the save must not come to stand there, whichever layout is written.
TEST(PdfUpdate, NewObjectsNeverTakeANumberTheFileNamesButLacks) {
    PdfBuilder b;
    b.object(1, "<< /Type /Catalog /Pages 2 0 R >>")
        .object(2, "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>")
        .object(3, "<< /Type /Page /Parent 2 0 R >>");
    for (bool repaired : {false, true}) {
        // Each pass copies the builder, so both layouts start from the same three objects. A bare
        // trailer forces the repaired path.
        PdfBuilder copy = b;
        const std::string bytes =
            repaired ? copy.raw("trailer\n<< /Root 1 0 R >>\n").bytes() : copy.withXrefTable();
        auto document = parsePdf(bytes);
        ASSERT_EQ(document->repaired, repaired);
        ASSERT_EQ(pages(*document).size(), 1u);
        PdfUpdate update(*document);
        auto page = asShared<PdfDict>(document->getObject(3))->copy();
        // New objects are page dictionaries, so if one took the missing number 5, the Kids array
        // would gain a second page and the count check would fail.
        for (int i = 0; i < 3; ++i)
            page->set("New" + std::to_string(i), update.addObject(parsed("<< /Type /Page >>")));
        update.replaceObject(PdfRef(3, 0), page);
        auto reread = parsePdf(update.write());
        EXPECT_EQ(pages(*reread).size(), 1u) << (repaired ? "repaired" : "incremental");
    }
}

TEST(PdfUpdate, IndependentCheckOfEveryLayout) {
    // Everything below needs qpdf, so the test is skipped where qpdf is missing.
    if (runCommand("qpdf --version").exitCode != 0) GTEST_SKIP() << "qpdf is installed by scripts/setup.sh";
    TemporaryFolder folder("quillet-update-check");
    writeFile(folder / "plain.pdf", minimalDocument("/Root 1 0 R /ID [<01> <02>]"));
    runCommand("qpdf " + quoted(folder / "plain.pdf") + " --linearize " + quoted(folder / "linear.pdf"));
    // The three inputs are a plain table, a cross-reference stream with object streams, and a
    // linearized file.
    const std::vector<std::string> originals = {readFile(folder / "plain.pdf"), xrefStreamDocument(folder),
                                                readFile(folder / "linear.pdf")};
    int index = 0;
    for (const std::string& original : originals) {
        for (int round = 0; round < 2; ++round) {
            // Each round adds a content stream to the first page, the second on top of the first's output.
            const std::string input =
                round == 0 ? original : readFile(folder / ("out" + std::to_string(index - 1) + ".pdf"));
            auto document = parsePdf(input);
            PdfUpdate update(*document);
            const PdfPage& page = pages(*document).at(0);
            auto contents = update.addObject(compressedStream("0 0 1 rg 20 20 100 100 re f"));
            auto dict = page.dict->copy();
            dict->set("Contents", contents);
            update.replaceObject(*page.ref, dict);
            const std::string output = update.write();
            // Every layout, including the linearized one, must be updated by appending only.
            EXPECT_EQ(output.compare(0, input.size(), input), 0);
            const auto path = folder / ("out" + std::to_string(index++) + ".pdf");
            writeFile(path, output);
            EXPECT_TRUE(passesQpdfCheck(path));
        }
    }
}

// A crafted trailer Size past the largest object number (8,388,607) must not
// number the update's objects: other readers refuse such numbers.
TEST(PdfUpdate, NumbersFollowTheObjectsPresentNotACraftedSize) {
    std::string original = minimalDocument();
    // The replacement covers exactly the 8 characters of "/Size 4 ".
    original.replace(original.find("/Size 4 "), 8, "/Size 2147483648 ");
    auto document = parsePdf(original);
    ASSERT_FALSE(document->repaired);
    PdfUpdate update(*document);
    // The new number comes from the highest object actually present (3), plus one.
    EXPECT_EQ(update.addObject(std::make_shared<PdfString>("new"))->number, 4);
    EXPECT_FALSE(update.writesWholeFile());
    const std::string output = update.write();
    ASSERT_EQ(output.compare(0, original.size(), original), 0);
    // The written Size follows the objects present, 4 + 1.
    EXPECT_EQ(as<PdfNumber>(parsePdf(output)->trailer->get("Size"))->integer, 5);
    TemporaryFolder folder("quillet-update-size");
    writeFile(folder / "copy.pdf", output);
    EXPECT_TRUE(passesQpdfCheck(folder / "copy.pdf"));
}

// Where the file already uses the largest object number, the update's numbers
// would pass it: the copy is written whole and renumbered instead, in both
// kinds of cross-reference data.
TEST(PdfUpdate, NumbersPastTheLargestObjectNumberRewriteTheWholeFile) {
    const struct {
        const char* name;
        int64_t highest;  // the file's highest object number
        bool xrefStream;
        bool whole;
    } cases[] = {
        {"table, room for one more", kLargestObjectNumber - 1, false, false},
        {"table, at the largest number", kLargestObjectNumber, false, true},
        {"stream, room for the object but not the stream", kLargestObjectNumber - 1, true, true},
    };
    TemporaryFolder folder("quillet-update-limit");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PdfBuilder b;
        // minimalPages returns the builder, so the high-numbered object can be chained onto it.
        minimalPages(b).object(c.highest, "(last)");
        // The table's offset is recorded before writing it, so finish can point startxref at it.
        const size_t xref = b.size();
        b.raw("xref\n0 4\n0000000000 65535 f\r\n");
        for (int64_t n = 1; n <= 3; ++n) b.raw(PdfBuilder::entry(b.offsetOf(n), 0, 'n'));
        // The high object gets its own one-entry subsection after the first four entries.
        b.raw(std::to_string(c.highest) + " 1\n" + PdfBuilder::entry(b.offsetOf(c.highest), 0, 'n'));
        b.raw("trailer\n<< /Size " + std::to_string(c.highest + 1) + " /Root 1 0 R >>\n");
        auto document = parsePdf(b.finish(xref));
        ASSERT_FALSE(document->repaired);
        // Forcing the flag makes the update plan a cross-reference stream without needing a real
        // one; the stream would need a second new number, past the largest.
        document->usesXrefStream = c.xrefStream;
        PdfUpdate update(*document);
        auto catalog = asShared<PdfDict>(document->getObject(1))->copy();
        catalog->set("Extra", update.addObject(std::make_shared<PdfString>("new")));
        update.replaceObject(PdfRef(1, 0), catalog);
        EXPECT_EQ(update.writesWholeFile(), c.whole);
        const std::string output = update.write();
        // The output starts with a fresh header only when the whole file was rewritten.
        EXPECT_EQ(output.rfind("%PDF-1.7\n%", 0) == 0, c.whole);
        auto reread = parsePdf(output);
        EXPECT_EQ(pages(*reread).size(), 1u);
        EXPECT_EQ(textOf(reread->resolve(as<PdfDict>(reread->getObject(1))->get("Extra"))), "new");
        writeFile(folder / "copy.pdf", output);
        EXPECT_TRUE(passesQpdfCheck(folder / "copy.pdf"));
    }
}

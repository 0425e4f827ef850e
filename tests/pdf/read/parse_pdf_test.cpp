/*
 * Tests how parsePdf turns whole-file bytes into a document: reading a classic table or
 * cross-reference streams, following Prev chains, using hybrid XRefStm entries, and falling back
 * to a repair scan when the chain is damaged. Files are assembled with PdfBuilder, whose recorded
 * offsets let each test place startxref, tables and entries exactly. parseError runs the full
 * parse, repair included. chainError runs only readXrefChain on a fresh PdfDocument. Together they
 * let a case check both the chain's own message and that the full parse still recovers. The last
 * test calls the repair scanners for object headers and trailers directly.
 */
#include "pdf/read/parse_pdf.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "pdf/read/object_header_scan.h"
#include "pdf/read/pdf_errors.h"
#include "pdf/read/text_string.h"
#include "pdf/read/xref_reader.h"
#include "pdf_builder.h"

using namespace quillet;

namespace {

// Returns the user-facing message of a failed parse, or "(no error)" when parsePdf returns; an
// exception of any other type propagates and fails the test.
std::string parseError(const std::string& bytes) {
    try {
        parsePdf(bytes);
    } catch (const UserMessageError& error) {
        return error.message();
    }
    return "(no error)";
}

// The message the chain reader gives on these bytes, without the repair.
std::string chainError(const std::string& bytes) {
    PdfDocument document(bytes);
    try {
        readXrefChain(document);
    } catch (const UserMessageError& error) {
        return error.message();
    } catch (const std::exception&) {
        return "(error without a user message)";
    }
    return "(no error)";
}

using StreamEntry = std::tuple<uint64_t, uint64_t, uint64_t>;

// Packs each (type, field 2, field 3) triple as big-endian fields of the given byte widths, the
// row layout of a cross-reference stream. A width of 0 writes nothing for that field. With widths
// {1, 4, 2}, the entry {1, 300, 0} becomes 01 00 00 01 2C 00 00. A value wider than its field
// keeps only its low bytes.
std::string packEntries(const std::vector<StreamEntry>& entries, std::array<int, 3> widths) {
    std::string data;
    for (const auto& entry : entries) {
        const uint64_t fields[3] = {std::get<0>(entry), std::get<1>(entry), std::get<2>(entry)};
        for (int f = 0; f < 3; ++f)
            for (int i = widths[f] - 1; i >= 0; --i)
                data.push_back(static_cast<char>((fields[f] >> (8 * i)) & 0xFF));
    }
    return data;
}

// Appends a cross-reference stream object and the startxref pointing at it.
std::string finishWithXrefStream(PdfBuilder& b, int64_t number, const std::string& entries,
                                 const std::string& dict) {
    // The stream is added as object number before finish, so offsetOf(number) already exists when
    // startxref is written.
    b.stream(number, "/Type /XRef " + dict, entries);
    return b.finish(b.offsetOf(number));
}

// Decodes the object's text through textOf; the tests compare it with the literal written inside
// the object's parentheses.
std::string textObject(PdfDocument& document, int64_t number) {
    return textOf(document.getObject(number));
}

}  // namespace

TEST(ParsePdf, ReadsAClassicTable) {
    PdfBuilder b;
    minimalPages(b);
    std::string bytes = b.withXrefTable("/Root 1 0 R /Info 9 0 R");
    // Objects 1 to 3 give the table a Size of 4, so the next free number is 4. startxrefOffset
    // must equal the position where "xref" begins.
    auto document = parsePdf(bytes);
    EXPECT_FALSE(document->repaired);
    EXPECT_FALSE(document->usesXrefStream);
    EXPECT_EQ(static_cast<size_t>(document->startxrefOffset), bytes.find("xref\n"));
    EXPECT_EQ(document->nextObjectNumber(), 4);
    EXPECT_TRUE(document->trailer->has("Info"));
}

TEST(ParsePdf, HeaderAndSizeLimits) {
    // The header starts at byte 1019 here and at byte 1020 below; the first is accepted and the
    // second is reported as not a PDF.
    PdfBuilder late(std::string(1019, ' ') + "%PDF-1.7\n");
    minimalPages(late);
    EXPECT_EQ(parseError(late.withXrefTable()), "(no error)");
    PdfBuilder tooLate(std::string(1020, ' ') + "%PDF-1.7\n");
    minimalPages(tooLate);
    EXPECT_EQ(parseError(tooLate.withXrefTable()), "This file is not a PDF.");

    // A comment pads the file to the limit plus `extra` bytes. Built in
    // place: copies of 200 MB strings would dominate the test's time.
    auto paddedFile = [](size_t extra) {
        PdfBuilder b;
        minimalPages(b);
        const std::string objects = b.bytes();
        const std::string table = b.withXrefTable().substr(objects.size());
        const std::string tail = table.substr(0, table.rfind("startxref"));
        const std::string startxrefDigits(9, '0');  // every offset near 200 MB has nine digits
        // fixed counts every byte except the padding spaces, so the file comes out exactly
        // kMaxPdfFileSize + extra bytes long.
        const size_t fixed = objects.size() + tail.size() + std::string("startxref\n\n%%EOF\n").size() +
                             startxrefDigits.size() + 2;  // "%" and "\n" around the padding
        std::string bytes;
        bytes.reserve(kMaxPdfFileSize + extra);
        // The objects come before the padding, so their offsets in the table stay valid; only
        // startxref has to point past the padding.
        bytes += objects;
        bytes += '%';
        bytes.append(kMaxPdfFileSize + extra - fixed, ' ');
        bytes += '\n';
        // Taken after the padding, which is where the table tail will start.
        const size_t xref = bytes.size();
        bytes += tail + "startxref\n" + std::to_string(xref) + "\n%%EOF\n";
        return bytes;
    };
    std::string exact = paddedFile(0);
    ASSERT_EQ(exact.size(), kMaxPdfFileSize);
    // A file of exactly the limit parses without repair; one byte more must be refused with the
    // size message.
    EXPECT_FALSE(parsePdf(std::move(exact))->repaired);
    std::string over = paddedFile(1);
    ASSERT_EQ(over.size(), kMaxPdfFileSize + 1);
    try {
        parsePdf(std::move(over));
        ADD_FAILURE();
    } catch (const UserMessageError& error) {
        EXPECT_EQ(error.message(), "This PDF is larger than 200 MB.");
    }
}

TEST(ParsePdf, ChainFaultsGiveTheirMessagesAndAreRepaired) {
    PdfBuilder base;
    minimalPages(base);
    const std::string good = base.withXrefTable();
    // xref is where the table begins. "xref\n0 4\n" is 9 bytes, so xref + 9 is the first entry,
    // which the subsection case below reuses.
    const size_t xref = good.find("xref\n");
    // Keeps everything before the last startxref and writes a new pointer value, so only that
    // value differs from the valid file.
    auto withStartxref = [&](const std::string& value) {
        return good.substr(0, good.rfind("startxref")) + "startxref\n" + value + "\n%%EOF\n";
    };
    struct Case {
        std::string bytes;
        const char* message;
    };
    // In order, the cases are: over 2048 bytes of comment after the %%EOF; startxref 0, past the
    // end, and not a number; a table declaring 4 entries that meets trailer after one; a
    // subsection count of 10000001; a table that runs into startxref with no trailer; and a
    // trailer that is an array.
    const std::vector<Case> cases = {
        {good + "%" + std::string(2048, 'x') + "\n", "No startxref."},
        {withStartxref("0"), "Bad startxref."},
        {withStartxref(std::to_string(good.size() + 100)), "Bad startxref."},
        {withStartxref("abc"), "Bad startxref."},
        {good.substr(0, xref) + "xref\n0 4\n0000000000 65535 f\r\n" + good.substr(good.find("trailer")),
         "Bad xref entry."},
        {good.substr(0, xref) + "xref\n0 10000001\n" + good.substr(xref + 9), "Bad xref subsection."},
        {good.substr(0, xref) + "xref\n0 4\n0000000000 65535 f\r\nstartxref\n" + std::to_string(xref),
         "Truncated xref."},
        {good.substr(0, good.find("trailer")) + "trailer\n[1]\nstartxref\n" + std::to_string(xref) +
             "\n%%EOF",
         "Bad trailer."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chainError(c.bytes), c.message);
        // Every fault must still yield a repaired document, and a repaired document reports a
        // startxrefOffset of 0.
        auto document = parsePdf(c.bytes);
        EXPECT_TRUE(document->repaired) << c.message;
        EXPECT_EQ(document->startxrefOffset, 0);
    }
}

TEST(ParsePdf, EntriesSeparatedByAnyLineEndOrComments) {
    // Each pass rebuilds the table with this separator in place of the entries' usual CR LF; a
    // lone CR and a comment line must both be accepted.
    for (const std::string separator : {"\r\n", "\n", " \n", "\n% a comment\n", "\r"}) {
        PdfBuilder b;
        minimalPages(b);
        std::string bytes = b.bytes();
        size_t xref = bytes.size();
        bytes += "xref\n0 4\n0000000000 65535 f" + separator;
        for (int n = 1; n <= 3; ++n)
            bytes += PdfBuilder::entry(b.offsetOf(n), 0, 'n').substr(0, 18) + separator;
        bytes += "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
        auto document = parsePdf(bytes);
        // The separator's size identifies which case failed.
        EXPECT_FALSE(document->repaired) << separator.size();
        EXPECT_EQ(document->entry(3)->offset, static_cast<int64_t>(b.offsetOf(3)));
    }
}

TEST(ParsePdf, PrevLoopsAndTheSectionLimit) {
    // Builds one real table followed by sections - 1 empty sections. Each empty section is only a
    // trailer whose Prev names the section before it, or names itself when loop is set. startxref
    // names the newest section.
    auto chainOf = [](int sections, bool loop) {
        PdfBuilder b;
        minimalPages(b);
        std::string bytes = b.withXrefTable();
        size_t previous = bytes.find("xref\n");
        for (int i = 1; i < sections; ++i) {
            size_t here = bytes.size();
            bytes += "xref\ntrailer\n<< /Size 4 /Root 1 0 R /Prev " + std::to_string(loop ? here : previous) +
                     " >>\n";
            previous = here;
        }
        return bytes + "startxref\n" + std::to_string(previous) + "\n%%EOF\n";
    };
    // 500 sections read. A 501st is reported with the same loop message as a real cycle, and only
    // that chain is repaired.
    EXPECT_EQ(chainError(chainOf(500, false)), "(no error)");
    EXPECT_EQ(chainError(chainOf(501, false)), "The cross-reference chain loops.");
    EXPECT_EQ(chainError(chainOf(2, true)), "The cross-reference chain loops.");
    EXPECT_FALSE(parsePdf(chainOf(500, false))->repaired);
    EXPECT_TRUE(parsePdf(chainOf(501, false))->repaired);
}

TEST(ParsePdf, NewestSectionWinsAndFreeEntriesHideOlderOnes) {
    PdfBuilder b;
    minimalPages(b).object(4, "(old)").object(5, "(five)");
    std::string bytes = b.withXrefTable();
    size_t base = bytes.find("xref\n");
    // update is where the replacement object 5 goes. section is the newer table, which covers
    // objects 4 and 5 with a free entry of generation 1 and the new offset.
    size_t update = bytes.size();
    bytes += "5 0 obj\n(new five)\nendobj\n";
    size_t section = bytes.size();
    bytes += "xref\n4 2\n0000000000 00001 f\r\n" + PdfBuilder::entry(update, 0, 'n') +
             "trailer\n<< /Size 6 /Root 1 0 R /Prev " + std::to_string(base) + " >>\nstartxref\n" +
             std::to_string(section) + "\n%%EOF\n";
    auto document = parsePdf(bytes);
    EXPECT_FALSE(document->repaired);
    // The newer free entry hides the older in-use object 4, so it reads as null. Its generation
    // comes from that free entry, and a number no section lists gives 0.
    EXPECT_EQ(document->getObject(4)->kind(), PdfKind::null);
    EXPECT_EQ(textObject(*document, 5), "new five");
    EXPECT_EQ(document->generationOf(4), 1);
    EXPECT_EQ(document->generationOf(99), 0);
}

TEST(ParsePdf, CrossReferenceStreams) {
    PdfBuilder b;
    minimalPages(b);
    // Object stream 4 holds two objects. Its header "5 0 6 7 " is 8 bytes, matching First 8, and
    // object 6 starts 7 bytes into the data, after "(five) ".
    b.stream(4, "/Type /ObjStm /N 2 /First 8", "5 0 6 7 (five) (six)");
    // With widths {1, 4, 2}, entry 0 is free with generation 255 and entries 1 to 4 are type 1 at
    // their offsets. Entries 5 and 6 are type 2 in stream 4 at indexes 0 and 1. Entry 7 is the
    // xref stream itself, written next at b.size().
    std::string entries = packEntries({{0, 0, 255},
                                       {1, b.offsetOf(1), 0},
                                       {1, b.offsetOf(2), 0},
                                       {1, b.offsetOf(3), 0},
                                       {1, b.offsetOf(4), 0},
                                       {2, 4, 0},
                                       {2, 4, 1},
                                       {1, b.size(), 0}},
                                      {1, 4, 2});
    std::string bytes = finishWithXrefStream(b, 7, zlibCompress(entries),
                                             "/Size 8 /W [1 4 2] /Root 1 0 R /Filter /FlateDecode");
    auto document = parsePdf(bytes);
    EXPECT_FALSE(document->repaired);
    EXPECT_TRUE(document->usesXrefStream);
    EXPECT_EQ(textObject(*document, 5), "five");
    EXPECT_EQ(textObject(*document, 6), "six");
    EXPECT_EQ(document->generationOf(0), 255);

    // Index pairs, and a zero-width type field meaning "in use".
    PdfBuilder c;
    minimalPages(c);
    // The type width is 0, so each row carries only a 2-byte offset and a 1-byte generation; the
    // test expects these rows to count as in use.
    std::string typeless =
        packEntries({{0, c.offsetOf(1), 0}, {0, c.offsetOf(2), 0}, {0, c.offsetOf(3), 0}}, {0, 2, 1});
    // Index starts the three rows at object 1, so they cover objects 1 to 3 and object 4 has no
    // entry.
    auto indexed =
        parsePdf(finishWithXrefStream(c, 9, typeless, "/Size 10 /Index [1 3 7] /W [0 2 1] /Root 1 0 R"));
    EXPECT_FALSE(indexed->repaired);
    EXPECT_EQ(indexed->entry(3)->offset, static_cast<int64_t>(c.offsetOf(3)));
    EXPECT_FALSE(indexed->entry(4));
}

TEST(ParsePdf, CrossReferenceStreamFaults) {
    struct Case {
        const char* dict;
        std::string data;
        const char* message;
    };
    // Each dictionary breaks one rule: only two widths, a width of 9, all-zero widths, 7 bytes
    // where Size 4 with 4-byte rows needs 16, a W that is a number, and no Size.
    const std::vector<Case> cases = {
        {"/Size 4 /W [1 2]", "", "Bad xref stream widths."},
        {"/Size 4 /W [1 9 2]", "", "Bad xref stream widths."},
        {"/Size 4 /W [0 0 0]", "", "Bad xref stream widths."},
        {"/Size 4 /W [1 2 1]", std::string(7, '\0'), "Truncated xref stream."},
        {"/Size 4 /W 5", "", "This PDF is damaged and cannot be read: xref stream W is not an array."},
        {"/W [1 2 1]", "", "This PDF is damaged and cannot be read: xref stream Size is not a number."},
    };
    for (const Case& c : cases) {
        PdfBuilder b;
        minimalPages(b);
        // finishWithXrefStream supplies /Type /XRef, so only the dictionary under test differs
        // between cases.
        EXPECT_EQ(chainError(finishWithXrefStream(b, 4, c.data, std::string(c.dict) + " /Root 1 0 R")),
                  c.message)
            << c.dict;
    }
    PdfBuilder notXref;
    minimalPages(notXref);
    // A stream at startxref that is not typed XRef must be rejected.
    notXref.stream(4, "/Type /Other", "");
    EXPECT_EQ(chainError(notXref.finish(notXref.offsetOf(4))), "Bad xref stream.");
}

TEST(ParsePdf, HybridFilesPreferTheTableEntries) {
    PdfBuilder b;
    minimalPages(b).object(5, "(from the table)");
    // First 9 matches the 9-byte header "5 0 7 18 ". "(from the stream) " is 18 bytes, so object 7
    // begins at 18.
    b.stream(6, "/Type /ObjStm /N 2 /First 9", "5 0 7 18 (from the stream) (only in the stream)");
    std::string entries = packEntries({{2, 6, 0}, {2, 6, 1}}, {1, 2, 1});
    // This xref stream lists objects 5 and 7 as compressed entries of object stream 6.
    b.stream(8, "/Type /XRef /Size 9 /Index [5 1 7 1] /W [1 2 1]", entries);
    const size_t xref = b.size();
    b.raw("xref\n0 4\n0000000000 65535 f\r\n");
    for (int n = 1; n <= 3; ++n) b.raw(PdfBuilder::entry(b.offsetOf(n), 0, 'n'));
    // The table also lists 5 and 6 directly, and the trailer's XRefStm points at stream 8.
    b.raw("5 2\n" + PdfBuilder::entry(b.offsetOf(5), 0, 'n') + PdfBuilder::entry(b.offsetOf(6), 0, 'n'));
    b.raw("trailer\n<< /Size 9 /Root 1 0 R /XRefStm " + std::to_string(b.offsetOf(8)) + " >>\n");
    auto document = parsePdf(b.finish(xref));
    EXPECT_FALSE(document->repaired);
    // Object 5 must come from the table even though the stream lists it too. Object 7 is absent
    // from the table and is found through XRefStm. usesXrefStream stays false because startxref
    // names the table.
    EXPECT_FALSE(document->usesXrefStream);
    EXPECT_EQ(textObject(*document, 5), "from the table");
    EXPECT_EQ(textObject(*document, 7), "only in the stream");
}

TEST(ParsePdf, RepairTakesTheLastDefinitionAndTheLastTrailer) {
    PdfBuilder b;
    minimalPages(b).object(5, "(first)").object(5, "(second)");
    // No startxref follows, so the parse must repair. The last of the three trailers is not
    // closed, so the test expects the one before it, with its Prev dropped and Root 1 kept. Object
    // 5's later definition replaces the earlier one.
    b.raw("trailer\n<< /Root 9 0 R /Info 3 0 R >>\ntrailer << /Root 1 0 R /Prev 12 >>\ntrailer << /Broken");
    auto document = parsePdf(b.bytes());
    EXPECT_TRUE(document->repaired);
    EXPECT_EQ(textObject(*document, 5), "second");
    EXPECT_FALSE(document->trailer->has("Prev"));
    EXPECT_EQ(as<PdfRef>(document->trailer->get("Root"))->number, 1);
    EXPECT_FALSE(document->usesXrefStream);
}

TEST(ParsePdf, RepairFindsObjectStreamsAndCatalogs) {
    PdfBuilder b;
    b.object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    b.object(3, "<< /Type /Page /Parent 2 0 R >>");
    // The catalog exists only inside object stream 4; its header "1 0 " matches First 4. With no
    // trailer in the file, repair builds a trailer that holds only Root.
    b.stream(4, "/Type /ObjStm /N 1 /First 4", "1 0 << /Type /Catalog /Pages 2 0 R >>");
    auto document = parsePdf(b.bytes());
    EXPECT_TRUE(document->repaired);
    ASSERT_EQ(document->trailer->size(), 1u);
    EXPECT_EQ(as<PdfRef>(document->trailer->get("Root"))->number, 1);
    EXPECT_EQ(document->entry(1)->streamNumber, 4);

    PdfBuilder xrefOnly;
    minimalPages(xrefOnly);
    // With no trailer keyword, repair must take Info from the xref stream's dictionary.
    xrefOnly.stream(4, "/Type /XRef /Size 4 /W [1 2 1] /Root 1 0 R /Info 2 0 R", "");
    auto fromStream = parsePdf(xrefOnly.bytes());
    EXPECT_TRUE(fromStream->trailer->has("Info"));

    EXPECT_EQ(parseError("%PDF-1.4\nnothing here at all\n"), "This PDF is damaged beyond repair.");
}

TEST(ParsePdf, EncryptionIsRefusedEvenAfterARepair) {
    PdfBuilder b;
    minimalPages(b).object(4, "<< /Filter /Standard >>");
    // Encrypt is refused both when read from a good table and, once startxref is cut off, from the
    // repaired file.
    std::string bytes = b.withXrefTable("/Root 1 0 R /Encrypt 4 0 R");
    EXPECT_THROW(parsePdf(bytes), PdfEncryptedError);
    EXPECT_EQ(parseError(bytes), "This PDF is protected with encryption.");
    std::string damaged = bytes.substr(0, bytes.rfind("startxref"));
    EXPECT_THROW(parsePdf(damaged), PdfEncryptedError);
    PdfBuilder catalogOnly;
    // /Encrypt appearing only in a comment must not enter the rebuilt trailer.
    minimalPages(catalogOnly).raw("% /Encrypt without a trailer\n");
    EXPECT_FALSE(parsePdf(catalogOnly.bytes())->trailer->has("Encrypt"));
    // An Encrypt entry that leads to no object encrypts nothing.
    PdfBuilder dangling;
    minimalPages(dangling);
    EXPECT_EQ(parseError(dangling.withXrefTable("/Root 1 0 R /Encrypt 9 0 R")), "(no error)");
}

TEST(ParsePdf, AnEntryLeadingToAnotherObjectIsFoundUnderItsOwnHeader) {
    PdfBuilder b;
    minimalPages(b).object(4, "(four)");
    std::string bytes = b.withXrefTable();
    // Object 4's entry now leads to object 3's header; object 3's to a header no object 5 has.
    const std::string entry3 = PdfBuilder::entry(b.offsetOf(3), 0, 'n');
    const std::string entry4 = PdfBuilder::entry(b.offsetOf(4), 0, 'n');
    // The table entry for object 4 is swapped for object 3's. Object 4 must still read as "four"
    // without repair, and object 3 keeps its own value.
    bytes.replace(bytes.find(entry4), entry4.size(), entry3);
    auto document = parsePdf(bytes);
    EXPECT_FALSE(document->repaired);
    EXPECT_EQ(textObject(*document, 4), "four");
    EXPECT_TRUE(isName(as<PdfDict>(document->getObject(3))->get("Type"), "Page"));

    PdfBuilder nowhere;
    minimalPages(nowhere).object(4, "(four)");
    std::string lost = nowhere.withXrefTable();
    // Renaming the header leaves no "4 0 obj" in the file, so reading object 4 must fail with the
    // placement message instead of returning another object.
    lost.replace(lost.find("4 0 obj"), 7, "6 0 obj");
    auto lostDocument = parsePdf(lost);
    try {
        lostDocument->getObject(4);
        ADD_FAILURE() << "object 4 was read";
    } catch (const UserMessageError& error) {
        EXPECT_EQ(error.message(),
                  "This PDF is damaged and cannot be read: object 4 is not where the cross-reference table "
                  "puts it.");
    }
}

TEST(ParsePdf, RepairReadsEachObjectOnlyWithinItsOwnSpan) {
    // Objects whose strings never close: each would otherwise be read to the end of the file.
    std::string unclosed = "%PDF-1.7\n";
    // Lines are added until the text reaches 1 << 20 bytes, 1 MiB; each line opens a new object
    // header.
    for (int n = 1; unclosed.size() < (1 << 20); ++n)
        unclosed += std::to_string(n) + " 0 obj << /Type /Catalog /P ((((((((\n";
    EXPECT_EQ(parseError(unclosed), "This PDF is damaged beyond repair.");

    PdfBuilder b;
    minimalPages(b);
    // The same growth is appended after a valid page tree; repair must still find catalog 1 as
    // Root.
    for (int n = 10; b.size() < (1 << 20); ++n) b.raw(std::to_string(n) + " 0 obj << /Type /ObjStm (((((\n");
    auto document = parsePdf(b.bytes());
    EXPECT_TRUE(document->repaired);
    EXPECT_EQ(as<PdfRef>(document->trailer->get("Root"))->number, 1);
}

// Each match is (offset, number, generation).
TEST(RepairScan, ObjectHeaderMatching) {
    struct Case {
        std::string text;
        std::vector<std::tuple<size_t, int64_t, int64_t>> matches;
    };
    // A header may follow a non-digit. Numbers allow 8 digits but not 9, and generations allow 5
    // but not 6. obj followed by a letter, underscore or digit is no match, so only the header at
    // 27 counts. The two integers nearest obj form the header. The strings are split so a hex
    // escape cannot absorb the digit after it.
    const std::vector<Case> cases = {
        {"12 0 obj", {{0, 12, 0}}},
        {"x12 3 obj<<", {{1, 12, 3}}},
        {"123456789 0 obj", {}},
        {"12345678 0 obj", {{0, 12345678, 0}}},
        {"1 123456 obj", {}},
        {"1 12345 obj", {{0, 1, 12345}}},
        {"1 0 objx 2 0 obj_ 3 0 obj1 4 0 obj", {{27, 4, 0}}},
        {"1\xA0"
         "0\x0B\x0Cobj",
         {{0, 1, 0}}},
        {"1 2 3 obj", {{2, 2, 3}}},
        {"10obj 1 0obj", {}},
        {"7 0 obj 8 0 obj", {{0, 7, 0}, {8, 8, 0}}},
    };
    for (const Case& c : cases) {
        auto found = findObjectHeaders(c.text);
        ASSERT_EQ(found.size(), c.matches.size()) << c.text;
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].offset, std::get<0>(c.matches[i])) << c.text;
            EXPECT_EQ(found[i].number, std::get<1>(c.matches[i])) << c.text;
            EXPECT_EQ(found[i].generation, std::get<2>(c.matches[i])) << c.text;
        }
    }
    // Each result is the offset just past the word trailer. The first is 7. The second is 18,
    // where spaces and a line end come before <<. The third trailer is skipped because x stands
    // between it and <<.
    EXPECT_EQ(findTrailerDictionaries("trailer<<x trailer \r\n << trailer x <<"),
              (std::vector<size_t>{7, 18}));
}

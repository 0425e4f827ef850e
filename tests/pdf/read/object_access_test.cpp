/*
 * Tests for PdfDocument's object lookup and for text-string decoding. Each document is built from
 * PdfBuilder bytes with cross-reference entries added by hand through addEntryIfMissing, so a test
 * chooses exactly which numbers exist, at which offset, or inside which object stream. getObject,
 * tryGetObject and resolve are then checked against stream Length rules, free and absent entries,
 * header faults, object streams, reference cycles and long chains. The helper failure() turns a
 * thrown UserMessageError into its message so that each fault can be compared as a string.
 */
#include <gtest/gtest.h>

#include "errors/user_message_error.h"
#include "pdf/read/parse_pdf.h"
#include "pdf/read/pdf_document.h"
#include "pdf/read/text_string.h"
#include "pdf_builder.h"

using namespace quillet;

namespace {

// An entry with only an offset set, so the object is read directly from that byte position.
XrefEntry direct(size_t offset) {
    XrefEntry entry;
    entry.offset = static_cast<int64_t>(offset);
    return entry;
}

// An entry for an object stored inside object stream `stream` at position `index`; the offset is
// zeroed and only the stream fields locate the object.
XrefEntry compressed(int64_t stream, int64_t index) {
    XrefEntry entry;
    entry.offset = 0;
    entry.streamNumber = stream;
    entry.indexInStream = index;
    return entry;
}

// A document over the builder's bytes whose entries are set by hand.
std::unique_ptr<PdfDocument> documentOf(const PdfBuilder& builder, std::initializer_list<int64_t> numbers) {
    auto document = std::make_unique<PdfDocument>(builder.bytes());
    // Offsets come from the builder, so each entry points at the byte where the builder wrote
    // object n.
    for (int64_t n : numbers) document->addEntryIfMissing(n, direct(builder.offsetOf(n)));
    return document;
}

std::string streamData(PdfDocument& document, int64_t number) {
    auto stream = asShared<PdfStream>(document.getObject(number));
    // A non-stream object casts to null, and a placeholder is returned so the comparison fails
    // readably rather than dereferencing null.
    return stream ? stream->data : "(not a stream)";
}

std::string failure(PdfDocument& document, int64_t number) {
    try {
        document.getObject(number);
    } catch (const UserMessageError& error) {
        return error.message();
    }
    // Reached only when getObject returned without throwing.
    return "(no error)";
}

}  // namespace

TEST(ObjectAccess, StreamLengthRules) {
    PdfBuilder b;
    // Objects 1 to 8 cover the Length cases: a Length that is short but near endstream is trusted
    // (object 1 gives ABCDEF). A Length that overruns, refers to itself or is absurdly large falls
    // back to the data before endstream, without its EOL. A Length that falls too far short also
    // falls back, giving object 6 its 40 spaces. A valid indirect Length (object 5 holds 8) is
    // used, and a stream with no endstream at all throws.
    b.object(1, "<< /Length 6 >>\nstream\nABCDEFGH\nendstream");        // short, endstream within 23 bytes
    b.object(2, "<< /Length 100 >>\nstream\nABCDEFGH\r\nendstream");    // past endstream
    b.object(3, "<< /Length 3 0 R >>\nstream\nABCDEFGH\nendstream");    // refers to itself
    b.object(4, "<< /Length 5 0 R >>\nstream\r\nABCDEFGH\nendstream");  // indirect, valid
    b.object(5, "8");
    b.object(6, "<< /Length 1 >>\nstream\nA" + std::string(40, ' ') + "\nendstream");  // too far short
    b.object(7, "<< /Length 9999999 >>\nstream\nABC\nendstream");
    b.object(8, "<< /Length 2 >>\nstream\nABC");
    auto document = documentOf(b, {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(streamData(*document, 1), "ABCDEF");
    EXPECT_EQ(streamData(*document, 2), "ABCDEFGH");
    EXPECT_EQ(streamData(*document, 3), "ABCDEFGH");
    EXPECT_EQ(streamData(*document, 4), "ABCDEFGH");
    EXPECT_EQ(streamData(*document, 6), "A" + std::string(40, ' '));
    EXPECT_EQ(streamData(*document, 7), "ABC");
    EXPECT_EQ(failure(*document, 8), "A PDF stream is not closed.");
}

TEST(ObjectAccess, MissingAndFreeEntriesAreNullAndNotCached) {
    PdfBuilder b;
    b.object(1, "(one)");
    auto document = documentOf(b, {1});
    XrefEntry free;
    // An offset of -1 marks the entry as free.
    free.offset = -1;
    document->addEntryIfMissing(2, free);
    EXPECT_EQ(document->getObject(2)->kind(), PdfKind::null);
    EXPECT_EQ(document->getObject(3)->kind(), PdfKind::null);
    // Both calls return the same pointer, so a found object is cached after its first read.
    EXPECT_EQ(document->getObject(1), document->getObject(1));  // the cached instance
}

TEST(ObjectAccess, ObjectHeaderAndOffsetFaults) {
    PdfBuilder b;
    b.raw("junk here\n");
    // badHeader is the offset of the "1 0 (x)" line, whose third token is not obj.
    const size_t badHeader = b.size();
    b.raw("1 0 (x)\n");
    auto document = std::make_unique<PdfDocument>(b.bytes());
    // Entry 1 lands on the junk text, and entry 2 is 5 bytes past the end of the data.
    document->addEntryIfMissing(1, direct(9));
    document->addEntryIfMissing(2, direct(b.size() + 5));
    document->addEntryIfMissing(3, direct(badHeader));
    EXPECT_EQ(failure(*document, 1), "Unexpected keyword \"junk\" in the PDF.");
    EXPECT_EQ(failure(*document, 2), "Object offset beyond the end of the file.");
    EXPECT_EQ(failure(*document, 3), "Expected \"obj\" in the PDF structure.");
    PdfBuilder header;
    // The first token is a string rather than an object number, so the header itself is rejected.
    header.raw("(a) 0 obj 5");
    auto other = std::make_unique<PdfDocument>(header.bytes());
    other->addEntryIfMissing(1, direct(0));
    EXPECT_EQ(failure(*other, 1), "Bad object header.");
}

TEST(ObjectAccess, ObjectStreams) {
    // The header pairs (10 at 0) and (11 at 6); "10 0 11 6 " is 10 bytes, matching /First 10, so
    // object 10 starts at 10 and reads (ten), and object 11 starts at 16 and reads [11].
    std::string members = "10 0 11 6 (ten) [11]";
    PdfBuilder b;
    b.stream(5, "/Type /ObjStm /N 2 /First 10 /Filter /FlateDecode", zlibCompress(members));
    b.stream(6, "/Type /ObjStm /N 1 /First 5", "1 99 (x)");
    b.object(7, "<< /Not /AStream >>");
    auto document = documentOf(b, {5, 6, 7});
    document->addEntryIfMissing(10, compressed(5, 0));
    document->addEntryIfMissing(11, compressed(5, 1));
    // Index 2 is out of range for a stream with /N 2.
    document->addEntryIfMissing(12, compressed(5, 2));
    document->addEntryIfMissing(13, compressed(13, 0));
    document->addEntryIfMissing(14, compressed(7, 0));
    // Stream 6 claims offset 99, but after /First 5 only the 3 bytes "(x)" remain.
    document->addEntryIfMissing(15, compressed(6, 0));
    EXPECT_EQ(textOf(document->getObject(10)), "ten");
    EXPECT_EQ(as<PdfArray>(document->getObject(11))->items.size(), 1u);
    EXPECT_EQ(failure(*document, 12), "Bad compressed object index.");
    EXPECT_EQ(failure(*document, 13), "An object stream contains itself.");
    EXPECT_EQ(failure(*document, 14), "Bad object stream.");
    EXPECT_EQ(failure(*document, 15), "Bad compressed object offset.");
}

TEST(ObjectAccess, CyclesEndInErrorsNotRecursion) {
    PdfBuilder b;
    // Object streams 5 and 6 each live inside the other.
    b.object(1, "<< /Length 2 0 R >>\nstream\nABC\nendstream");
    b.object(3, "<< /Length 4 0 R >>\nstream\nDEF\nendstream");
    b.object(4, "<< /Length 3 0 R >>\nstream\nGHI\nendstream");
    auto document = documentOf(b, {1, 3, 4});
    // Reading object 2 would require object 1, which is the stream still being read, so its Length
    // is unusable and the data is found by scanning to endstream instead.
    document->addEntryIfMissing(2, compressed(1, 0));  // Length lives in the stream being read
    document->addEntryIfMissing(5, compressed(6, 0));
    document->addEntryIfMissing(6, compressed(5, 0));
    EXPECT_EQ(streamData(*document, 1), "ABC");
    EXPECT_EQ(streamData(*document, 3), "DEF");
    // Object 5 needs 6, which needs 5; tryGetObject reports this as a false result, while
    // getObject below throws.
    EXPECT_FALSE(document->tryGetObject(5));
    EXPECT_THROW(document->getObject(6), std::exception);
}

TEST(ObjectAccess, LongChainsOfLengthReferencesStayShallow) {
    PdfBuilder b;
    // Each stream's Length refers to the next stream; the last one refers to object 5001, which
    // has no entry. The read must still return X for a 5000-link chain.
    constexpr int kChain = 5000;
    for (int n = 1; n <= kChain; ++n)
        b.object(n, "<< /Length " + std::to_string(n + 1) + " 0 R >>\nstream\nX\nendstream");
    auto document = std::make_unique<PdfDocument>(b.bytes());
    for (int n = 1; n <= kChain; ++n) document->addEntryIfMissing(n, direct(b.offsetOf(n)));
    EXPECT_EQ(streamData(*document, 1), "X");
}

TEST(ObjectAccess, ResolveFollowsAtMost32References) {
    PdfBuilder b;
    for (int n = 1; n <= 33; ++n) b.object(n, std::to_string(n + 1) + " 0 R");
    b.object(34, "(end)");
    auto document = std::make_unique<PdfDocument>(b.bytes());
    for (int n = 1; n <= 34; ++n) document->addEntryIfMissing(n, direct(b.offsetOf(n)));
    // Starting at 3 0 R, the references to objects 3 through 34 number 32, so (end) is reached;
    // starting at 2 0 R adds a 33rd reference and resolve gives null.
    EXPECT_EQ(textOf(document->resolve(std::make_shared<PdfRef>(3, 0))), "end");  // 32 references
    EXPECT_EQ(document->resolve(std::make_shared<PdfRef>(2, 0)), nullptr);        // 33 references
    EXPECT_EQ(document->resolve(nullptr), nullptr);
}

// UTF-16BE text behind the FE FF mark has its surrogate pair joined into one four-byte UTF-8
// sequence, and a trailing odd byte is dropped. Text behind the UTF-8 mark is kept, except that an
// invalid byte becomes U+FFFD. Other single bytes such as 0x80 and 0xFE become the code point of
// the same value. textOf gives a name's text, and an empty string for numbers and null.
TEST(TextString, Encodings) {
    EXPECT_EQ(decodeTextString(std::string("\xFE\xFF\x00\x41\xD8\x3D\xDE\x00", 8)), "A\xF0\x9F\x98\x80");
    EXPECT_EQ(decodeTextString(std::string("\xFE\xFF\x00\x41\x00", 5)), "A");
    EXPECT_EQ(decodeTextString("\xEF\xBB\xBF"
                               "A"),
              "A");
    EXPECT_EQ(decodeTextString("\xEF\xBB\xBF"
                               "A\xFF"),
              "A\xEF\xBF\xBD");
    EXPECT_EQ(decodeTextString("\x80"), "\xC2\x80");
    EXPECT_EQ(decodeTextString("\xFE"), "\xC3\xBE");
    EXPECT_EQ(textOf(std::make_shared<PdfName>("Yes")), "Yes");
    EXPECT_EQ(textOf(std::make_shared<PdfNumber>(int64_t{5})), "");
    EXPECT_EQ(textOf(nullptr), "");
}

/*
 * Tests the writer that turns PDF objects back into PDF syntax, along with its helpers for
 * numbers, text strings, RGB colours and compressed streams. Most cases parse text with PdfScanner
 * and write the value back, so each expected string shows the output form directly. The last test
 * decodes a compressed stream with the reader's decoder to confirm the stream still reads back.
 */
#include "pdf/write/pdf_serializer.h"

#include <gtest/gtest.h>

#include "pdf/read/pdf_scanner.h"
#include "pdf/read/stream_decoder.h"
#include "pdf/write/compressed_stream.h"

using namespace quillet;

namespace {

// Writes one value into a fresh string so that each test can compare whole outputs.
std::string written(const PdfObjectPtr& value) {
    std::string out;
    writeValue(out, value);
    return out;
}

// Parses PDF syntax and writes it back.
std::string roundTrip(const std::string& text) {
    PdfScanner scanner(text);
    return written(scanner.parseValue());
}

}  // namespace

TEST(PdfSerializer, Values) {
    struct Case {
        const char* input;
        const char* output;
    };
    // Dictionaries lose the spaces around their delimiters and between entries. Names keep their
    // hex escapes as written. A string containing a newline switches to hex form. Number tokens
    // such as "0.50", "-.5" and "007" come back unchanged.
    const Case cases[] = {
        {"<< /Type /Page /Parent 3 0 R >>", "<</Type /Page/Parent 3 0 R>>"},
        {"/A#20B", "/A#20B"},
        {"/A#23", "/A#23"},
        {"/caf#E9", "/caf#E9"},
        {"/a#28#29#3C#3E#5B#5D#7B#7D#2F#25", "/a#28#29#3C#3E#5B#5D#7B#7D#2F#25"},
        {"(a\\(b\\))", "(a\\(b\\))"},
        {"(a\\\\b)", "(a\\\\b)"},
        {"(line\\nbreak)", "<6c696e650a627265616b>"},
        {"[]", "[]"},
        {"<<>>", "<<>>"},
        {"()", "()"},
        {"[1 [true false] null (x)]", "[1 [true false] null (x)]"},
        {"0.50", "0.50"},
        {"-.5", "-.5"},
        {"007", "007"},
        {"12 0 R", "12 0 R"},
    };
    for (const Case& c : cases) EXPECT_EQ(roundTrip(c.input), c.output) << c.input;
    // A number built without a source token is formatted from its value.
    EXPECT_EQ(written(std::make_shared<PdfNumber>(0.5)), "0.5");
    // The stored token is used only when it parses to a number; "0.5x" does not, so the value is
    // formatted instead.
    EXPECT_EQ(written(std::make_shared<PdfNumber>(0.5, std::string("0.5x"))),
              "0.5");  // token no longer reads back
    // The token "0.5" reads back as 0.5, not the held 0.25, so the value wins.
    EXPECT_EQ(written(std::make_shared<PdfNumber>(0.25, std::string("0.5"))), "0.25");
    // A space in a name is written as the #20 escape.
    EXPECT_EQ(written(std::make_shared<PdfName>("A B")), "/A#20B");
    // A null pointer is written as the PDF null keyword.
    EXPECT_EQ(written(nullptr), "null");
}

// The written Length comes from the actual data size, 3 bytes, not from the stored 99. Entry order
// stays as parsed.
TEST(PdfSerializer, StreamsGetTheirTrueLength) {
    PdfScanner scanner("<< /Length 99 /Filter /X >>");
    auto stream = std::make_shared<PdfStream>(asShared<PdfDict>(scanner.parseValue()), "abc");
    EXPECT_EQ(written(stream), "<</Length 3/Filter /X>>\nstream\nabc\nendstream");
    EXPECT_EQ(as<PdfNumber>(stream->dict->get("Length"))->integer, 99);  // the value itself is left alone
}

TEST(FormatNumber, Cases) {
    struct Case {
        double value;
        const char* text;
    };
    // Values round to four decimals and trailing zeros are dropped. For example, 0.06666 becomes
    // 0.0667 and 612.00004 becomes 612. A value that rounds to zero, or is negative zero, prints
    // as "0" with no sign. Halves round away from zero, so ±0.00005 gives ±0.0001. Infinity prints
    // as "0".
    const Case cases[] = {{1.5, "1.5"},
                          {0.06666, "0.0667"},
                          {612.00004, "612"},
                          {-0.00001, "0"},
                          {1e15, "1000000000000000"},
                          {3.0, "3"},
                          {-2.5, "-2.5"},
                          {0.00005, "0.0001"},
                          {-0.00005, "-0.0001"},
                          {1.23456789, "1.2346"},
                          {-0.0, "0"},
                          {1e300 * 1e300, "0"},
                          {0.1 + 0.2, "0.3"}};
    for (const Case& c : cases) EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
    EXPECT_EQ(formatNumber(int64_t{-42}), "-42");
}

// Pure ASCII passes through unchanged. Other UTF-8 text is re-encoded as UTF-16 behind a two-byte
// marker, and a four-byte character becomes two 16-bit units.
TEST(EncodeTextString, AsciiStaysAsciiOtherTextBecomesUtf16) {
    EXPECT_EQ(encodeTextString("Jane"), "Jane");
    EXPECT_EQ(encodeTextString("Zo\xC3\xAB"), std::string("\xFE\xFF\x00\x5A\x00\x6F\x00\xEB", 8));
    EXPECT_EQ(written(std::make_shared<PdfString>(encodeTextString("Zo\xC3\xAB"))), "<feff005a006f00eb>");
    EXPECT_EQ(encodeTextString("\xF0\x9F\x98\x80"), std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6));
}

TEST(FormatRgb, Components) {
    // Each channel byte is divided by 255 and passed through formatNumber; for example, 0x11 is
    // 17, and 17/255 gives 0.0667.
    EXPECT_EQ(formatRgb(0x111111), "0.0667 0.0667 0.0667");
    EXPECT_EQ(formatRgb(0x0B2A6F), "0.0431 0.1647 0.4353");
    EXPECT_EQ(formatRgb(0xFF0000), "1 0 0");
}

// The given entries come first and Filter is added after them. The data starts with the zlib
// header bytes 0x78 0x9C.
TEST(CompressedStream, ZlibLevelSixWithFilterAfterTheEntries) {
    auto stream = compressedStream("hello hello hello", {{"Subtype", std::make_shared<PdfName>("Form")}});
    EXPECT_EQ(stream->dict->entries()[0].first, "Subtype");
    EXPECT_EQ(stream->dict->entries()[1].first, "Filter");
    ASSERT_GE(stream->data.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(stream->data[0]), 0x78);
    EXPECT_EQ(static_cast<unsigned char>(stream->data[1]), 0x9C);  // default level 6
    EXPECT_EQ(decodeStream({*stream, identityResolver, kDefaultDecodeLimit}), "hello hello hello");
}

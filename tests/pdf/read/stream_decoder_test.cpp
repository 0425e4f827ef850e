/*
 * Tests stream decoding. It checks decodeStream on filter chains with their DecodeParms, the
 * inflate output limit, PNG and TIFF predictors, and the standalone ASCIIHex and ASCII85 decoders.
 * Streams are built by parsing a dictionary text and pairing it with raw data. Compressed input
 * comes from zlibCompress, or from its raw deflate body. Error cases compare the exact
 * UserMessageError text, and limit cases check output just at and just past the cap.
 */
#include "pdf/read/stream_decoder.h"

#include <gtest/gtest.h>

#include "errors/user_message_error.h"
#include "pdf/read/inflate.h"
#include "pdf/read/pdf_scanner.h"
#include "pdf_builder.h"

using namespace quillet;

namespace {

// Parses the dictionary text with PdfScanner and pairs it with the raw data as a stream.
std::shared_ptr<PdfStream> streamOf(const std::string& dictText, std::string data) {
    PdfScanner scanner(dictText);
    return std::make_shared<PdfStream>(asShared<PdfDict>(scanner.parseValue()), std::move(data));
}

std::string decode(const std::string& dictText, const std::string& data, size_t limit = kDefaultDecodeLimit) {
    auto stream = streamOf(dictText, data);
    // limit caps the decoded output; it defaults to kDefaultDecodeLimit.
    return decodeStream({*stream, identityResolver, limit});
}

std::string decodeError(const std::string& dictText, const std::string& data,
                        size_t limit = kDefaultDecodeLimit) {
    try {
        decode(dictText, data, limit);
    } catch (const UserMessageError& error) {
        return error.message();
    }
    return "(no error)";
}

// A zlib stream wraps raw deflate data in a 2-byte header and a 4-byte Adler-32 checksum, so
// cutting both off leaves the raw data.
std::string rawDeflate(const std::string& data) {
    std::string zlib = zlibCompress(data);
    return zlib.substr(2, zlib.size() - 6);
}

}  // namespace

TEST(Inflate, ZlibAndRawDeflateBothDecode) {
    const std::string text = "The quick brown fox jumps over the lazy dog. The quick brown fox.";
    EXPECT_EQ(inflateWithLimit(zlibCompress(text), 1000), text);
    EXPECT_EQ(inflateWithLimit(rawDeflate(text), 1000), text);
    EXPECT_EQ(decode("<< /Filter /FlateDecode >>", zlibCompress(text)), text);
    // /Fl must be accepted in place of /FlateDecode.
    EXPECT_EQ(decode("<< /Filter /Fl >>", rawDeflate(text)), text);
}

TEST(Inflate, LimitIsExactAndStopsBombs) {
    const std::string data(1000, 'x');
    // Output of exactly the limit passes; a limit one byte smaller fails with the expansion
    // message.
    EXPECT_EQ(inflateWithLimit(zlibCompress(data), 1000), data);
    EXPECT_EQ(decodeError("<< /Filter /FlateDecode >>", zlibCompress(data), 999),
              "A PDF stream expands beyond the safe limit.");
    // 64 MB of zeros compress to about 64 KB; the cap must stop it, not expand it.
    const std::string bomb = zlibCompress(std::string(kDefaultDecodeLimit + 1, '\0'));
    EXPECT_LT(bomb.size(), 200'000u);
    EXPECT_EQ(decodeError("<< /Filter /FlateDecode >>", bomb), "A PDF stream expands beyond the safe limit.");
}

TEST(Inflate, EmptyAndTruncatedData) {
    // Compressed data that holds zero bytes is reported as damaged, while an empty stream decodes
    // to empty output.
    EXPECT_EQ(decodeError("<< /Filter /FlateDecode >>", zlibCompress("")),
              "A compressed PDF stream is damaged or too large.");
    EXPECT_EQ(decode("<< /Filter /FlateDecode >>", ""), "");
    std::string text;
    // i * 7919 % 10007 gives scattered numbers that compress poorly, so half of the compressed
    // data still carries a real prefix of the text.
    for (int i = 0; i < 20000; ++i) text += std::to_string(i * 7919 % 10007) + " ";
    std::string compressed = zlibCompress(text);
    std::string prefix = inflateWithLimit(compressed.substr(0, compressed.size() / 2), text.size());
    EXPECT_FALSE(prefix.empty());
    EXPECT_LT(prefix.size(), text.size());
    EXPECT_EQ(text.compare(0, prefix.size(), prefix), 0);
    EXPECT_EQ(decodeError("<< /Filter /FlateDecode >>", "\xFF\xFF\xFF\xFF"),
              "A compressed PDF stream is damaged or too large.");
}

TEST(StreamDecoder, FilterChainsAndTheirParameters) {
    // Predictor parameters apply to the Flate step only.
    const std::string rows = std::string("\x02\x01\x01", 3) + std::string("\x02\x01\x01", 3);
    std::string hex;
    // Hex-encodes the compressed rows and ends them with >, the ASCIIHex end marker.
    for (unsigned char c : zlibCompress(rows)) {
        const char* digits = "0123456789ABCDEF";
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    hex += ">";
    // The null in DecodeParms pairs with /AHx, so the predictor applies only to the Flate step.
    EXPECT_EQ(
        decode("<< /Filter [/AHx /FlateDecode] /DecodeParms [null << /Predictor 12 /Columns 2 >>] >>", hex),
        std::string("\x01\x01\x02\x02", 4));
    // A single DecodeParms dictionary with Predictor 1 leaves the data unchanged after both
    // filters, and a dictionary with no Filter returns the data as stored.
    EXPECT_EQ(decode("<< /Filter [/FlateDecode /ASCIIHexDecode] /DecodeParms << /Predictor 1 >> >>",
                     zlibCompress("41 42>")),
              "AB");
    EXPECT_EQ(decode("<< >>", "raw data"), "raw data");
}

TEST(StreamDecoder, UnsupportedFiltersAreNamed) {
    EXPECT_EQ(decodeError("<< /Filter /LZWDecode >>", "x"),
              "This PDF uses the LZWDecode compression, which is not supported here.");
    // In a chain, the message names the unsupported filter that is reached, here DCTDecode after
    // /AHx.
    EXPECT_EQ(decodeError("<< /Filter [/AHx /DCTDecode] >>", "41>"),
              "This PDF uses the DCTDecode compression, which is not supported here.");
}

TEST(StreamDecoder, OutputPastTheLimitAfterAnyFilter) {
    // Each z in ASCII85 is four zero bytes, so zzz is 12 bytes: a limit of 11 fails and 12 passes.
    EXPECT_EQ(decodeError("<< /Filter /ASCII85Decode >>", "zzz~>", 11),
              "A PDF stream expands beyond the safe limit.");
    EXPECT_EQ(decode("<< /Filter /ASCII85Decode >>", "zzz~>", 12).size(), 12u);
    // The text filters stop as they write, not once they are done.
    EXPECT_THROW(decodeAscii85(std::string(1 << 20, 'z'), 1000), UserMessageError);
    EXPECT_EQ(decodeAscii85("zz", 8).size(), 8u);
    // 414243 is 3 bytes against a limit of 2. 41424 is also 3 bytes, its last digit padded.
    EXPECT_THROW(decodeAsciiHex("414243", 2), UserMessageError);
    EXPECT_THROW(decodeAsciiHex("41424", 2), UserMessageError);
    EXPECT_EQ(decodeAsciiHex("4142", 2), "AB");
}

TEST(Predictor, PngRows) {
    // Columns 5 makes each row a filter byte plus 5 data bytes. Row 1 is type 0 and passes 1 to 5
    // through; row 2 is Up and adds 1 to each byte above it.
    PdfScanner scanner("<< /Predictor 12 /Columns 5 >>");
    auto params = asShared<PdfDict>(scanner.parseValue());
    // Up filter on the second row; the 13th byte is a partial row and is dropped.
    std::string input =
        std::string("\x00\x01\x02\x03\x04\x05", 6) + std::string("\x02\x01\x01\x01\x01\x01", 6) + "Z";
    EXPECT_EQ(applyPredictor(input, *params, identityResolver),
              std::string("\x01\x02\x03\x04\x05\x02\x03\x04\x05\x06", 10));
    // A filter byte of 5 is not a PNG row filter.
    std::string badType = std::string("\x05\x01\x02\x03\x04\x05", 6);
    EXPECT_THROW(
        {
            try {
                applyPredictor(badType, *params, identityResolver);
            } catch (const UserMessageError& error) {
                EXPECT_EQ(error.message(), "A PDF stream uses an unknown row filter.");
                throw;
            }
        },
        UserMessageError);
}

TEST(Predictor, SubAveragePaethWithMultiBytePixels) {
    // Colors 2 with Columns 2 gives 4-byte rows and 2 bytes per pixel. The Average row gives
    // (0+10)/2+2 = 7, (0+20)/2+2 = 12, (7+11)/2+2 = 11 and (12+21)/2+2 = 18. For the third Paeth
    // byte, left 8, above 11 and upper-left 7 give an estimate of 12, nearest to above, so 11+1 =
    // 12.
    PdfScanner scanner("<< /Predictor 15 /Colors 2 /Columns 2 >>");
    auto params = asShared<PdfDict>(scanner.parseValue());
    std::string input = std::string("\x01\x0A\x14\x01\x01", 5) +  // Sub: 10 20 11 21
                        std::string("\x03\x02\x02\x02\x02", 5) +  // Average: a=left, b=above
                        std::string("\x04\x01\x01\x01\x01", 5);   // Paeth
    std::string out = applyPredictor(input, *params, identityResolver);
    ASSERT_EQ(out.size(), 12u);
    const unsigned char expected[] = {10, 20, 11, 21, 7, 12, 11, 18, 8, 13, 12, 19};
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(static_cast<unsigned char>(out[i]), expected[i]) << i;
}

TEST(Predictor, TiffAndInvalidSettings) {
    PdfScanner tiff("<< /Predictor 2 /Colors 1 /Columns 3 >>");
    auto params = asShared<PdfDict>(tiff.parseValue());
    // With one byte per pixel, TIFF adds each byte to the one before it, so 1 1 1 becomes 1 2 3.
    // The trailing 05 01 is a partial row and comes out unchanged.
    EXPECT_EQ(applyPredictor(std::string("\x01\x01\x01\x05\x01", 5), *params, identityResolver),
              std::string("\x01\x02\x03\x05\x01", 5));
    PdfScanner sixteen("<< /Predictor 2 /BitsPerComponent 16 /Columns 3 >>");
    // With 16 bits per component the test expects the data back unchanged.
    EXPECT_EQ(applyPredictor("abcdef", *asShared<PdfDict>(sixteen.parseValue()), identityResolver), "abcdef");
    // Columns of 0 or 1048577 (one past 1 << 20), negative values, and 2^32 colors and columns
    // must all be rejected.
    for (const char* text :
         {"<< /Predictor 12 /Columns 0 >>", "<< /Predictor 12 /Columns 1048577 >>",
          "<< /Predictor 12 /Colors -1 /Columns -8 >>",
          "<< /Predictor 12 /Colors 4294967296 /Columns 4294967296 /BitsPerComponent 8 >>"}) {
        PdfScanner scanner(text);
        try {
            applyPredictor("abc", *asShared<PdfDict>(scanner.parseValue()), identityResolver);
            ADD_FAILURE() << text;
        } catch (const UserMessageError& error) {
            EXPECT_EQ(error.message(), "A PDF stream has invalid predictor settings.") << text;
        }
    }
}

TEST(AsciiFilters, HexAndBase85) {
    // The standalone hex decoder skips whitespace and the G, reading 4142. An odd final digit is
    // padded, so 4 becomes 0x40.
    EXPECT_EQ(decodeAsciiHex("4 1 4G2>"), "AB");
    EXPECT_EQ(decodeAsciiHex("414"), "A@");
    EXPECT_EQ(decodeAscii85("<~z~>"), std::string(4, '\0'));
    // A final group of n characters gives n - 1 bytes: !! gives one byte and a lone ! gives none.
    EXPECT_EQ(decodeAscii85("<~!!~>"), std::string(1, '\0'));
    EXPECT_EQ(decodeAscii85("<~!~>"), "");
    EXPECT_EQ(decodeAscii85("87cURD]i,\"Ebo80~>"), "Hello World!");
    EXPECT_EQ(decodeAscii85("!z!!!!"), std::string(4, '\0'));  // a z inside a group is skipped
    EXPECT_EQ(decodeAscii85("uuuuu").size(), 4u);              // beyond 32 bits keeps the low bits
}

// Text embedded through the save's font, judged by poppler and qpdf.
#include "pdf/write/embedded_font.h"

#include <gtest/gtest.h>

#include "fonts/text_encoding.h"
#include "pdf/read/page_tree.h"
#include "pdf/read/parse_pdf.h"
#include "pdf/write/compressed_stream.h"
#include "pdf_builder.h"
#include "support/test_files.h"
#include "unicode/utf_conversion.h"

using namespace quillet;
using namespace testing_support;

namespace {

std::vector<std::uint8_t> publicSans() {
    // The font path is built from QUILLET_SOURCE_DIR, so the test depends on the source tree and
    // not on the working directory.
    const std::string bytes =
        readFile(std::string(QUILLET_SOURCE_DIR) + "/packages/morvane_core/fonts/PublicSans-Regular.ttf");
    return {bytes.begin(), bytes.end()};
}

// Writes the lines onto the first page of a small document in the embedded
// font, the way page items are drawn, and returns the signed copy's bytes.
std::string documentWithText(const std::vector<std::string>& lines, EmbeddedFont& font) {
    PdfBuilder b;
    minimalPages(b);
    auto document = parsePdf(b.withXrefTable());
    PdfUpdate update(*document);
    // Text starts at 72,700 in the 18 point font with 22 points of leading, so each "Tj T*" draws
    // one line and moves down to the next.
    std::string content = "BT\n/QkF1 18 Tf\n72 700 Td\n22 TL\n";
    // Each line goes from UTF-8 to UTF-16 and is then encoded through the font before the font
    // objects are written below.
    for (const auto& line : lines) content += encodeText(font, utf8ToUtf16(line)) + " Tj T*\n";
    content += "ET\n";
    const PdfPage& page = pages(*document).at(0);
    auto fonts = std::make_shared<PdfDict>();
    // The reference is taken while the page is built, and the font objects are written only after
    // all the text has been encoded.
    fonts->set("QkF1", font.fontReference(update));
    auto resources = std::make_shared<PdfDict>();
    resources->set("Font", fonts);
    auto dict = page.dict->copy();
    dict->set("Resources", resources);
    dict->set("Contents", update.addObject(compressedStream(content)));
    // The copied page dictionary, with its new Resources and Contents, replaces the original under
    // the same reference.
    update.replaceObject(*page.ref, dict);
    font.writeFontObjects(update);
    return update.write();
}

}  // namespace

TEST(EmbeddedFont, NoTextNoFontObjects) {
    EmbeddedFont font(publicSans());
    PdfBuilder b;
    minimalPages(b);
    auto document = parsePdf(b.withXrefTable());
    PdfUpdate update(*document);
    font.writeFontObjects(update);
    // With no text encoded, writing the font objects adds nothing at all to the update.
    EXPECT_TRUE(update.objects().empty());
}

TEST(EmbeddedFont, ObjectsInOrderUnderTheReservedReference) {
    EmbeddedFont font(publicSans());
    const std::string output = documentWithText({"A"}, font);
    auto document = parsePdf(output);
    auto type0 = asShared<PdfDict>(document->resolve(
        as<PdfDict>(document->resolve(as<PdfDict>(pages(*document)[0].resources)->get("Font")))
            ->get("QkF1")));
    ASSERT_TRUE(type0);
    EXPECT_TRUE(isName(type0->get("Subtype"), "Type0"));
    EXPECT_TRUE(isName(type0->get("Encoding"), "Identity-H"));
    const std::string baseFont = as<PdfName>(type0->get("BaseFont"))->text;
    // BaseFont is a six-character tag, a plus sign and the family name; only the tag's length and
    // the suffix are checked here.
    EXPECT_EQ(baseFont.size(), std::string("ABCDEF+PublicSans").size());
    EXPECT_EQ(baseFont.substr(6), "+PublicSans");
    // Font file, descriptor, CID font and ToUnicode follow the reserved number.
    const int64_t reserved =
        as<PdfRef>(as<PdfDict>(document->resolve(as<PdfDict>(pages(*document)[0].resources)->get("Font")))
                       ->get("QkF1"))
            ->number;
    auto cid = as<PdfDict>(document->resolve(as<PdfArray>(type0->get("DescendantFonts"))->items[0]));
    ASSERT_TRUE(cid);
    auto* widths = as<PdfArray>(cid->get("W"));
    // One glyph used gives W a single start entry followed by a single width array.
    ASSERT_EQ(widths->items.size(), 2u);  // one pair: g [w]
    EXPECT_GT(as<PdfRef>(type0->get("ToUnicode"))->number, reserved);
    auto descriptor = as<PdfDict>(document->resolve(cid->get("FontDescriptor")));
    // The font's 1900 units of ascent in 2000 scale to 950 in the descriptor's 1000-unit space.
    EXPECT_EQ(as<PdfNumber>(descriptor->get("Ascent"))->integer, 950);  // 1900 units of 2000
    EXPECT_EQ(as<PdfNumber>(descriptor->get("Descent"))->integer, -225);
    // The same glyph set always gets the same name.
    EmbeddedFont again(publicSans());
    EXPECT_NE(documentWithText({"A"}, again).find("/BaseFont /" + baseFont), std::string::npos);
}

TEST(EmbeddedFont, PopplerFindsOneSubsetFontAndTheExactText) {
    // The test is skipped rather than failed when the external tools are missing.
    if (runCommand("pdffonts -v").exitCode != 0 || runCommand("qpdf --version").exitCode != 0)
        GTEST_SKIP() << "poppler-utils and qpdf are installed by scripts/setup.sh";
    const std::vector<std::string> lines = {
        "Jane Q. Public 18 Nov 2026",
        "Caf\xC3\xA9 Zo\xC3\xAB na\xC3\xAFve \xC3\x98resund \xC3\x9F\xC3\xA0\xC3\xA7"};
    EmbeddedFont font(publicSans());
    TemporaryFolder folder("quillet-embedded-font");
    writeFile(folder / "text.pdf", documentWithText(lines, font));
    EXPECT_TRUE(passesQpdfCheck(folder / "text.pdf"));

    const std::string fonts = runCommand("pdffonts " + quoted(folder / "text.pdf")).output;
    // Counts every "+PublicSans" in the pdffonts listing; exactly one means both lines share one
    // subset font.
    size_t fontLines = 0;
    for (size_t at = fonts.find("+PublicSans"); at != std::string::npos;
         at = fonts.find("+PublicSans", at + 1))
        ++fontLines;
    EXPECT_EQ(fontLines, 1u) << fonts;
    EXPECT_NE(fonts.find("CID TrueType"), std::string::npos) << fonts;
    // The three "yes" columns are pdffonts' embedded, subset and Unicode-map flags.
    EXPECT_NE(fonts.find("Identity-H       yes yes yes"), std::string::npos) << fonts;

    const std::string text = runCommand("pdftotext -enc UTF-8 " + quoted(folder / "text.pdf") + " -").output;
    for (const auto& line : lines) EXPECT_NE(text.find(line), std::string::npos) << text;
}

TEST(EmbeddedFont, CharactersPublicSansLacksAreNamed) {
    EmbeddedFont font(publicSans());
    auto missing = missingCharacters(font.font(), utf8ToUtf16("Jane \xD0\x96 \xF0\x9F\x98\x80 \xD0\x96\r\n"));
    // CR and LF are not reported, and the character repeated in the input appears only once, with
    // the results joined by a space.
    EXPECT_EQ(missingCharactersText(missing), "\xD0\x96 \xF0\x9F\x98\x80");
}

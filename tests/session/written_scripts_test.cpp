// Text in every script the interface speaks, written into the sample form as
// a text item and as a field answer, and read back by other programs: the
// poppler tools, qpdf and PDFium.
#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "engine/pdfium_documents.h"
#include "engine/pdfium_library.h"
#include "pdf/write/sample_document.h"
#include "pdf/write/save_pipeline.h"
#include "session/comparable_text.h"
#include "session_fixtures.h"
#include "support/test_files.h"
#include "text/font_set_shaper.h"
#include "text/shipped_fonts.h"

namespace quillet {
namespace {

using testing_support::quoted;
using testing_support::runCommand;

// Where the text item goes: a stretch of the sample page left blank.
constexpr double kItemX = 72, kItemY = 500;

// Reads the Public Sans file from the source tree into a byte vector. It serves both as the
// shaper's main font and as the request's font bytes.
std::vector<std::uint8_t> publicSansBytes() {
    const std::string bytes =
        testing_support::readFile(QUILLET_SOURCE_DIR "/packages/morvane_core/fonts/PublicSans-Regular.ttf");
    return {bytes.begin(), bytes.end()};
}

std::shared_ptr<LineShaper> shippedShaper() {
    const std::vector<std::uint8_t> bytes = publicSansBytes();
    // Public Sans first, then the fallback fonts shipped in the build's data folder, for
    // characters it lacks.
    auto fonts = std::make_shared<FontSet>(
        std::make_shared<const TrueTypeFont>(parseTrueType(bytes)),
        shippedFallbackFonts(std::filesystem::path(QUILLET_BINARY_DIR) / "data" / kFallbackFontFolder));
    return std::make_shared<FontSetShaper>(fonts);
}

// The same text is used twice: as a text item on page 0 at the blank stretch, and as the answer to
// "client_name". That is why poppler should find it twice.
SaveRequest signedWith(const std::string& text) {
    SaveRequest request;
    request.documentBytes = FileBytes(buildSampleDocument());
    request.fontBytes = publicSansBytes();
    request.shaper = shippedShaper();
    request.records.push_back(TextDraw{0, kItemX, kItemY, text});
    request.answers.set("client_name", text);
    return request;
}

// The same comparableText treatment is applied to what a reader gives and to what was typed, so
// both sides can be searched alike.
std::u32string comparable(const std::string& utf8) {
    return comparableText(QString::fromUtf8(utf8).toStdU32String());
}

std::string utf8(const std::u32string& text) {
    return QString::fromStdU32String(text).toStdString();
}

// How often the text is in what a reader gave, both taken alike.
std::size_t timesFound(const std::u32string& read, const std::string& typed) {
    const std::u32string wanted = comparable(typed);
    std::size_t count = 0;
    // Searching on from at + 1 counts overlapping occurrences too.
    for (std::size_t at = read.find(wanted); at != std::u32string::npos; at = read.find(wanted, at + 1))
        ++count;
    return count;
}

// The dark pixels in the stretch of the first page where the item begins,
// drawn by PDFium at one pixel a point.
int darkPixelsAtTheItem(PdfiumDocuments& documents, DocumentId id, const PageSize& size) {
    // The page size is cut to whole pixels, and each pixel takes four bytes.
    const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    // A failed draw gives -1, which neither the blank check (0) nor the drawn check (more than 10)
    // accepts.
    if (!documents.draw(id, 0, width, height, pixels, [] { return false; })) return -1;
    int dark = 0;
    // Counts a window 30 pixels wide and 16 high, starting at kItemX, kItemY.
    for (int y = static_cast<int>(kItemY); y < static_cast<int>(kItemY) + 16; ++y)
        for (int x = static_cast<int>(kItemX); x < static_cast<int>(kItemX) + 30; ++x)
            if (pixels[(static_cast<std::size_t>(y) * width + x) * 4 + 1] < 128) ++dark;
    return dark;
}

struct PdfiumReading {
    std::u32string text;
    // -1 means the copy could not be opened, had no pages or could not be drawn.
    int darkPixels = -1;
};

PdfiumReading readWithPdfium(const std::string& bytes) {
    PdfiumDocuments documents(initialisedPdfium());
    // The document is opened under id 1. A failed open or a pageless document gives the default
    // reading, with empty text and -1.
    const std::optional<DocumentFacts> facts = documents.open(1, FileBytes(bytes), nullptr, 10);
    if (!facts || facts->pageSizes.empty()) return {};
    PdfiumReading reading{comparableText(documents.pageText(1, 0).value_or(U"")), 0};
    reading.darkPixels = darkPixelsAtTheItem(documents, 1, facts->pageSizes[0]);
    documents.close(1);
    return reading;
}

// pdffonts lists the font embedded, as a subset, with a ToUnicode map.
void expectEmbeddedSubset(const std::filesystem::path& copy, const std::string& font,
                          const std::string& name) {
    // Subset font names carry a tag before "+", so searching for "+font" finds the row of the
    // embedded subset.
    const std::string fonts = runCommand("pdffonts " + quoted(copy), false).output;
    const std::size_t line = fonts.find("+" + font);
    ASSERT_NE(line, std::string::npos) << name << ": " << fonts;
    // The row runs up to the next line break.
    const std::string row = fonts.substr(line, fonts.find('\n', line) - line);
    // The three yes columns must follow one another: embedded, subset, ToUnicode.
    EXPECT_NE(row.find("CID TrueType"), std::string::npos) << row;
    EXPECT_NE(row.find("yes yes yes"), std::string::npos)
        << name << " (embedded, subset, ToUnicode): " << row;
}

TEST(WrittenScripts, EachScriptIsWrittenAsSearchableEmbeddedText) {
    SKIP_WITHOUT_PDFIUM();
    struct Case {
        std::string language;
        std::string text;
        std::string font;
    };
    const std::vector<Case> cases = {
        {"Russian", "Ярослава Петрова", "NotoSans"},
        {"Greek", "Αθήνα", "NotoSans"},
        {"Arabic", "محمد عبد الله", "NotoNaskhArabic"},
        {"Urdu", "لاہور پاکستان", "NotoNaskhArabic"},
        {"Hindi", "नमस्ते दिल्ली", "NotoSansDevanagari"},
        {"Bengali", "ঢাকা বাংলাদেশ", "NotoSansBengali"},
        {"Chinese, simplified", "北京市海淀区", "WenQuanYiMicroHei"},
        {"Chinese, traditional", "臺灣台北市", "WenQuanYiMicroHei"},
        {"Japanese", "ひらがなカタカナ漢字", "WenQuanYiMicroHei"},
        {"Korean", "서울특별시", "WenQuanYiMicroHei"},
        {"Vietnamese", "Tiếng Việt", "PublicSans"},
        {"Arabic with vowel marks", "بَيْتٌ", "NotoNaskhArabic"},
        {"Arabic, Latin and digits", "Name: محمد 2026", "NotoNaskhArabic"},
        {"Arabic words around digits", "شارع 12 بيروت", "NotoNaskhArabic"},
    };
    testing_support::TemporaryFolder folder("written-scripts");
    // The sample saved with nothing added must be blank where the item goes, so later dark pixels
    // come from the item.
    const int blank = readWithPdfium(buildSampleDocument()).darkPixels;
    ASSERT_EQ(blank, 0) << "the sample page is blank where the item goes";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const std::string bytes = runSave(signedWith(c.text)).bytes;
        const std::filesystem::path copy = folder / "copy.pdf";
        testing_support::writeFile(copy, bytes);
        EXPECT_TRUE(testing_support::passesQpdfCheck(copy));
        expectEmbeddedSubset(copy, c.font, c.language);
        // The item on the page and the answer in the field's appearance.
        const std::string poppler = runCommand("pdftotext -f 1 -l 1 " + quoted(copy) + " -", false).output;
        // poppler reads both the item and the field's appearance, so the text appears twice.
        EXPECT_EQ(timesFound(comparable(poppler), c.text), 2u) << poppler;
        const PdfiumReading pdfium = readWithPdfium(bytes);
        // PDFium's page text is expected to hold it once, against poppler's two.
        EXPECT_EQ(timesFound(pdfium.text, c.text), 1u) << utf8(pdfium.text);
        EXPECT_GT(pdfium.darkPixels, 10) << "glyphs drawn where the item is";
    }
}

TEST(WrittenScripts, LatinTextNeedsNoFallbackFont) {
    SaveRequest withShaper = signedWith("Jane Doe, 12 Main St.");
    SaveRequest without = withShaper;
    without.shaper = nullptr;
    // For Latin text the shaper changes nothing: the saved bytes are identical with it and without
    // it.
    EXPECT_EQ(runSave(withShaper).bytes, runSave(without).bytes);
}

}  // namespace
}  // namespace quillet

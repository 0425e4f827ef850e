// Text in every script the interface speaks, written into the sample form as
// a text item and as a field answer, and read back by other programs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "pdf/write/sample_document.h"
#include "pdf/write/save_pipeline.h"
#include "support/test_files.h"
#include "text/font_set_shaper.h"
#include "text/shipped_fonts.h"

namespace quillet {
namespace {

using testing_support::quoted;
using testing_support::runCommand;

// Reads the font from the source tree as a string and copies its bytes into the vector the save
// request and the font parser take.
std::vector<std::uint8_t> publicSansBytes() {
    const std::string bytes =
        testing_support::readFile(QUILLET_SOURCE_DIR "/packages/morvane_core/fonts/PublicSans-Regular.ttf");
    return {bytes.begin(), bytes.end()};
}

// Builds a shaper over a font set whose first font is Public Sans, with the fallback fonts shipped
// in the build's data folder beside it.
std::shared_ptr<LineShaper> shippedShaper() {
    const std::vector<std::uint8_t> bytes = publicSansBytes();
    auto fonts = std::make_shared<FontSet>(
        std::make_shared<const TrueTypeFont>(parseTrueType(bytes)),
        shippedFallbackFonts(std::filesystem::path(QUILLET_BINARY_DIR) / "data" / kFallbackFontFolder));
    return std::make_shared<FontSetShaper>(fonts);
}

// Puts the same text into the sample form twice, as a drawn text record and as the answer to
// client_name, so the search below must find it two times in the page's text.
SaveRequest signedWith(const std::string& text) {
    SaveRequest request;
    request.documentBytes = FileBytes(buildSampleDocument());
    request.fontBytes = publicSansBytes();
    request.shaper = shippedShaper();
    request.records.push_back(TextDraw{0, 72, 300, text});
    request.answers.set("client_name", text);
    return request;
}

// Without spaces: readers space shaped runs their own way.
std::string squeezed(std::string text) {
    // Removes only the ASCII space and newline bytes, e.g. "Tiếng Việt" becomes "TiếngViệt"; UTF-8
    // continuation bytes are never equal to either, so the other characters stay whole.
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n'; }),
               text.end());
    return text;
}

TEST(WrittenScripts, EachScriptIsWrittenAsSearchableEmbeddedText) {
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
    };
    testing_support::TemporaryFolder folder("written-scripts");
    for (const Case& c : cases) {
        // Every case writes to the same path and overwrites the previous copy.
        const std::filesystem::path copy = folder / "copy.pdf";
        testing_support::writeFile(copy, runSave(signedWith(c.text)).bytes);
        EXPECT_TRUE(testing_support::passesQpdfCheck(copy)) << c.language;
        // Extracts page 1 only and prints it to standard output, which runCommand collects.
        const std::string text = runCommand("pdftotext -f 1 -l 1 " + quoted(copy) + " -", false).output;
        const std::string typed = squeezed(c.text);
        const std::string found = squeezed(text);
        const std::size_t first = found.find(typed);
        EXPECT_NE(first, std::string::npos) << c.language << ": " << text;
        // Searching again from one past the first match finds the second copy, which is the field
        // answer.
        EXPECT_NE(found.find(typed, first + 1), std::string::npos) << c.language << " (the answer): " << text;
        const std::string fonts = runCommand("pdffonts " + quoted(copy), false).output;
        // pdffonts lists subset fonts with a tag and a "+" before the font name, so the match is
        // on the embedded subset of the expected font.
        const std::size_t line = fonts.find("+" + c.font);
        ASSERT_NE(line, std::string::npos) << c.language << ": " << fonts;
        // Cuts out the one row of the font, up to its newline, so the checks below cannot match
        // another font's columns.
        const std::string row = fonts.substr(line, fonts.find('\n', line) - line);
        EXPECT_NE(row.find("CID TrueType"), std::string::npos) << row;
        // The emb, sub and uni columns of pdffonts must all read yes.
        EXPECT_NE(row.find("yes yes yes"), std::string::npos)
            << c.language << " (embedded, subset, ToUnicode): " << row;
    }
}

// Text that Public Sans covers must produce the same bytes with the fallback shaper as with none.
TEST(WrittenScripts, LatinTextNeedsNoFallbackFont) {
    SaveRequest withShaper = signedWith("Jane Doe, 12 Main St.");
    SaveRequest without = withShaper;
    without.shaper = nullptr;
    EXPECT_EQ(runSave(withShaper).bytes, runSave(without).bytes);
}

}  // namespace
}  // namespace quillet

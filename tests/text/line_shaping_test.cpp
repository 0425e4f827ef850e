#include "text/line_shaping.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "text/shipped_fonts.h"
#include "unicode/utf_conversion.h"

namespace quillet {
namespace {

std::shared_ptr<const TrueTypeFont> publicSans() {
    static const auto font = [] {
        std::ifstream in(QUILLET_SOURCE_DIR "/packages/morvane_core/fonts/PublicSans-Regular.ttf",
                         std::ios::binary);
        return std::make_shared<const TrueTypeFont>(
            parseTrueType({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}));
    }();
    return font;
}

std::filesystem::path shippedFolder() {
    return std::filesystem::path(QUILLET_BINARY_DIR) / "data" / kFallbackFontFolder;
}

FontSet& shippedFonts() {
    static FontSet fonts(publicSans(), shippedFallbackFonts(shippedFolder()));
    return fonts;
}

std::u16string u16(std::string_view utf8) {
    return utf8ToUtf16(utf8);
}

std::string visualTexts(const ShapedLine& line) {
    std::string texts;
    for (const ShapedRun& run : line) texts += "[" + utf16ToUtf8(run.text) + "]";
    return texts;
}

// Every script the interface speaks, each written whole by the font made for
// it, with no glyph 0 (a character drawn as a box).
TEST(LineShaping, EachScriptIsWrittenByItsFont) {
    struct Case {
        std::string text;
        std::string font;
        bool rightToLeft;
    };
    const std::vector<Case> cases = {
        {"Ярослава Петрова", "Noto Sans", false},
        {"Αθήνα", "Noto Sans", false},
        {"محمد عبد الله", "Noto Naskh Arabic", true},
        {"لاہور، پاکستان", "Noto Naskh Arabic", true},
        {"नमस्ते क्षत्रिय", "Noto Sans Devanagari", false},
        {"বাংলাদেশ", "Noto Sans Bengali", false},
        {"北京市海淀区", "WenQuanYi Micro Hei", false},
        {"臺灣台北市", "WenQuanYi Micro Hei", false},
        {"ひらがなカタカナ漢字", "WenQuanYi Micro Hei", false},
        {"서울특별시", "WenQuanYi Micro Hei", false},
    };
    for (const Case& c : cases) {
        const std::u16string text = u16(c.text);
        EXPECT_TRUE(unwritableCharacters(shippedFonts(), text).empty()) << c.text;
        const ShapedLine line = shapeLine(shippedFonts(), text);
        ASSERT_EQ(line.size(), 1u) << c.text << " " << visualTexts(line);
        EXPECT_EQ(shippedFonts().name(line[0].font), c.font) << c.text;
        EXPECT_EQ(line[0].rightToLeft, c.rightToLeft) << c.text;
        EXPECT_EQ(line[0].text, text);
        for (const ShapedGlyph& glyph : line[0].glyphs) EXPECT_NE(glyph.glyphId, 0) << c.text;
        EXPECT_GT(shapedWidth(line, 12), 0);
    }
}

TEST(LineShaping, ShapesJoiningLigaturesAndConjuncts) {
    FontSet& fonts = shippedFonts();
    // Arabic letters join: the beh of "ببب" takes three different forms, and
    // lam and alef take the forms of their ligature.
    const ShapedRun beh = shapeLine(fonts, u16("ببب")).at(0);
    ASSERT_EQ(beh.glyphs.size(), 3u);
    EXPECT_NE(beh.glyphs[0].glyphId, beh.glyphs[1].glyphId);
    EXPECT_NE(beh.glyphs[1].glyphId, beh.glyphs[2].glyphId);
    const ShapedRun lamAlef = shapeLine(fonts, u16("لا")).at(0);
    const TrueTypeFont& naskh = fonts.font(lamAlef.font);
    for (const ShapedGlyph& glyph : lamAlef.glyphs)
        EXPECT_TRUE(glyph.glyphId != naskh.glyphFor(U'\u0644') && glyph.glyphId != naskh.glyphFor(U'\u0627'));
    // Right to left: the first glyph drawn is the last character typed.
    const ShapedRun word = shapeLine(fonts, u16("من")).at(0);
    EXPECT_EQ(word.glyphs.front().cluster, 1u);
    EXPECT_EQ(word.glyphs.back().cluster, 0u);
    // Devanagari: ksha (three characters) is one conjunct glyph, and the
    // vowel sign i is drawn before the consonant it follows.
    EXPECT_EQ(shapeLine(fonts, u16("क्ष")).at(0).glyphs.size(), 1u);
    const ShapedRun ki = shapeLine(fonts, u16("कि")).at(0);
    ASSERT_EQ(ki.glyphs.size(), 2u);
    EXPECT_EQ(ki.glyphs[1].glyphId, fonts.font(ki.font).glyphFor(U'\u0915'));
}

TEST(LineShaping, AMixedLineIsLaidOutInVisualOrder) {
    const ShapedLine line = shapeLine(shippedFonts(), u16("Name: محمد 2026"));
    EXPECT_EQ(visualTexts(line), "[Name: ][2026][محمد ]");
    EXPECT_EQ(line.front().font, 0u);
    // A right-to-left paragraph puts its first word on the right.
    EXPECT_EQ(visualTexts(shapeLine(shippedFonts(), u16("محمد John"))), "[John][محمد ]");
}

// What PublicSans writes alone stays exactly as it was: one run, one glyph per
// character from its character map, its own widths.
TEST(LineShaping, TextThePrimaryFontWritesIsOneUnshapedRun) {
    const std::u16string text = u"Tiếng Việt, office fl 12:30 (x)";
    const ShapedLine line = shapeLine(shippedFonts(), text);
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0].font, 0u);
    ASSERT_EQ(line[0].glyphs.size(), text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint16_t glyph = publicSans()->glyphFor(text[i]).value();
        EXPECT_EQ(line[0].glyphs[i], (ShapedGlyph{glyph, publicSans()->advanceWidth(glyph), 0, 0,
                                                  static_cast<std::uint32_t>(i)}));
    }
    EXPECT_DOUBLE_EQ(shapedWidth(line, 12), publicSans()->textWidth(text, 12));
}

TEST(LineShaping, CharactersNoFontHasAreNamedAndFallBackToGlyphZero) {
    const std::u16string text = u16("A😀\uE000B😀") + u"\xD800";
    EXPECT_EQ(unwritableCharacters(shippedFonts(), text), (std::vector<char32_t>{0x1F600, 0xE000, 0xD800}));
    EXPECT_TRUE(unwritableCharacters(shippedFonts(), u"a\r\nb").empty());
    const ShapedLine line = shapeLine(shippedFonts(), text);
    EXPECT_EQ(line.at(0).font, 0u);
}

TEST(LineShaping, AMissingOrDamagedFallbackIsNamedAndLatinStillWorks) {
    const std::filesystem::path damaged =
        std::filesystem::path(QUILLET_BINARY_DIR) / "text_tests_damaged_font.ttf";
    std::ofstream(damaged) << "not a font";
    struct Case {
        std::filesystem::path file;
        std::string sentence;
        ErrorKind kind;
    };
    for (const Case& c :
         {Case{"/nonexistent/NotoNaskhArabic-Regular.ttf",
               "The Noto Naskh Arabic font that comes with Quillet is missing.", ErrorKind::fileAccess},
          Case{damaged, "The Noto Naskh Arabic font that comes with Quillet is damaged.",
               ErrorKind::damaged}}) {
        FontSet fonts(publicSans(), {{"Noto Naskh Arabic", c.file.string(), 0, {"Arab"}}});
        EXPECT_EQ(shapeLine(fonts, u"Latin").at(0).glyphs.size(), 5u);
        EXPECT_FALSE(fonts.loadFailure());
        EXPECT_EQ(unwritableCharacters(fonts, u16("Ali علي")).size(), 3u);
        ASSERT_TRUE(fonts.loadFailure());
        EXPECT_EQ(fonts.loadFailure()->message(), c.sentence);
        EXPECT_EQ(fonts.loadFailure()->kind(), c.kind);
    }
}

// Clusters, as comb cells and broken words keep them: a letter with its
// marks, a Hangul syllable, and whatever shaping draws as one.
TEST(LineShaping, ClustersAreWhatAReaderTakesForOneLetter) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> clusters;
    };
    const std::vector<Case> cases = {
        {"Latin, composed and not", "Zoë e\xCC\x81", {"Z", "o", "ë", " ", "e\xCC\x81"}},
        {"a lone combining mark",
         "\xCC\x81"
         "a",
         {"\xCC\x81", "a"}},
        {"Cyrillic with a combining accent", "до\xCC\x81м", {"д", "о\xCC\x81", "м"}},
        {"Devanagari conjuncts and vowel signs", "नमस्ते क्षत्रिय", {"न", "म", "स्ते", " ", "क्ष", "त्रि", "य"}},
        {"Bengali", "বাংলা", {"বাং", "লা"}},
        // Noto Naskh Arabic joins lam and alef as two glyphs: two letters.
        {"Arabic with vowel marks", "لا بَيْت", {"ل", "ا", " ", "بَ", "يْ", "ت"}},
        {"Hangul in jamo and composed",
         "\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB국",
         {"\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB", "국"}},
        {"Han and kana", "北京かな", {"北", "京", "か", "な"}},
        {"a joiner stays with its letter", "ع\xE2\x80\x8D", {"ع\xE2\x80\x8D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u16string text = u16(c.text);
        const std::vector<std::size_t> starts = clusterStarts(shippedFonts(), text);
        std::vector<std::string> clusters;
        for (std::size_t i = 0; i < starts.size(); ++i)
            clusters.push_back(utf16ToUtf8(
                text.substr(starts[i], (i + 1 < starts.size() ? starts[i + 1] : text.size()) - starts[i])));
        EXPECT_EQ(clusters, c.clusters);
    }
    EXPECT_TRUE(clusterStarts(shippedFonts(), u"").empty());
}

// Hostile lines are shaped whole, without a crash or a hang.
TEST(LineShaping, HostileLinesAreShapedWhole) {
    std::u16string longMixed;
    for (int i = 0; i < 1000; ++i) longMixed += u16("Aя م१ক中");
    const std::vector<std::u16string> lines = {
        u"\u0301",                                         // a lone combining mark
        u16("\u202Eabc"),                                  // an override never closed
        std::u16string(125, u'\u202B') + u16("abc عربي"),  // embeddings past the deepest level
        u16("ab\u2067عربي"),                               // an isolate never closed
        longMixed,
        std::u16string{u'\xDC00', u'a', u'\xD800'},
    };
    for (const std::u16string& line : lines) {
        const ShapedLine shaped = shapeLine(shippedFonts(), line);
        std::size_t characters = 0;
        for (const ShapedRun& run : shaped) characters += run.text.size();
        EXPECT_EQ(characters, line.size());
    }
}

}  // namespace
}  // namespace quillet

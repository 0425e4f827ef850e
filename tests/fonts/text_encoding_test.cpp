/*
 * Checks how text becomes glyphs. The tests cover which characters PublicSans lacks, how a message
 * names them, and how encodeText writes each code point as a four-digit hex glyph id. encodeText
 * also records, per glyph, the first character seen with it. A minimal font whose only cmap is a
 * Windows UCS-4 subtable covers supplementary code points and two characters sharing one glyph.
 */
#include "fonts/text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "font_builder.h"
#include "fonts/to_unicode_cmap.h"
#include "public_sans.h"

namespace quillet {
namespace {

using test::publicSans;

// The minimal font with a Windows UCS-4 map: space and no-break space share
// glyph 3, and U+1F600 is glyph 2.
TrueTypeFont fontWithSharedAndSupplementaryGlyphs() {
    std::vector<test::Table> tables = test::minimalTables();
    const test::Bytes map =
        test::format12Subtable({{0x20, 0x20, 3}, {0x41, 0x42, 1}, {0xA0, 0xA0, 3}, {0x1F600, 0x1F600, 2}});
    // Platform 3, encoding 10 is the only subtable, so every lookup in this font goes through its
    // format 12 ranges.
    test::setTable(tables, "cmap", test::cmapTable({{3, 10, map}}));
    return parseTrueType(test::buildFont(tables));
}

TEST(MissingCharactersTest, ListsEachCharacterPublicSansLacksOnceInOrder) {
    struct Case {
        std::u16string text;
        std::vector<char32_t> missing;
    };
    // Each missing character is listed once, in order of first appearance. A surrogate pair counts
    // as one code point, an unpaired high surrogate is reported as its own value 0xD83D, and line
    // breaks are never reported.
    const std::vector<Case> cases = {
        {u"", {}},
        {u"\r\n\n\r", {}},
        {u"Jane Q. Public, 18 Nov 2026 \u00E9\u00FC\u00DF\u00D8\u20AC", {}},
        {u"a\u0416b\u0416c\u0416", {0x416}},
        // One code point, not two surrogates.
        {u"\U0001F600 \u0416 \U0001F600", {0x1F600, 0x416}},
        {{u'A', char16_t{0xD83D}, u'B'}, {0xD83D}},
        {u"\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D\u4E03\u4E00",
         {0x4E00, 0x4E8C, 0x4E09, 0x56DB, 0x4E94, 0x516D, 0x4E03}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(missingCharacters(publicSans(), c.text), c.missing) << c.text.size();
}

TEST(MissingCharactersTest, TextNamesTheFirstFive) {
    struct Case {
        std::vector<char32_t> missing;
        std::string text;
    };
    const std::vector<Case> cases = {
        {{}, ""},
        {{0x416}, "\u0416"},
        {{0x1F600, 0x416}, "\U0001F600 \u0416"},
        {{0x4E00, 0x4E8C, 0x4E09, 0x56DB, 0x4E94, 0x516D, 0x4E03}, "\u4E00 \u4E8C \u4E09 \u56DB \u4E94"},
        // A lone surrogate has no UTF-8 form: it is named by its code.
        {{0xD83D}, "U+D83D"},
        // Characters nobody would see are named by their code.
        {{0x07, 0x416, 0x200B, 0xFEFF, 0x1B}, "U+0007 \u0416 U+200B U+FEFF U+001B"},
        {{0x9F, 0xE0001}, "U+009F U+E0001"},
    };
    // Only the first five are named, space separated: seven CJK characters yield five. Invisible
    // characters and lone surrogates are written as U+ and at least four hex digits, five for
    // U+E0001.
    for (const Case& c : cases) EXPECT_EQ(missingCharactersText(c.missing), c.text) << c.text;
}

TEST(EncodeTextTest, WritesOneFourDigitGlyphIdPerCodePoint) {
    UsedGlyphs used;
    // 'H' is glyph 0x42 and 'i' glyph 0x109, so the output is their ids back to back, four digits
    // each.
    EXPECT_EQ(encodeText(publicSans(), used, u"Hi"), "<00420109>");
    EXPECT_EQ(used, (UsedGlyphs{{0x42, U'H'}, {0x109, U'i'}}));
    // Empty text still gives the brackets and adds nothing to the map.
    EXPECT_EQ(encodeText(publicSans(), used, u""), "<>");
    EXPECT_EQ(used.size(), 2u);

    const TrueTypeFont font = fontWithSharedAndSupplementaryGlyphs();
    UsedGlyphs supplementary;
    // U+1F600 arrives as two UTF-16 units but becomes the single glyph 2, so two ids are written,
    // not three.
    EXPECT_EQ(encodeText(font, supplementary, u"A\U0001F600"), "<00010002>");
    EXPECT_EQ(supplementary, (UsedGlyphs{{1, U'A'}, {2, U'\U0001F600'}}));
}

TEST(EncodeTextTest, CharactersTheFontLacksBecomeGlyphZero) {
    UsedGlyphs used;
    // Both characters fall back to glyph 0, and the map keeps only the first one, U+0416.
    EXPECT_EQ(encodeText(publicSans(), used, u"\u0416\u4E00"), "<00000000>");
    EXPECT_EQ(used, (UsedGlyphs{{0, U'\u0416'}}));
}

TEST(EncodeTextTest, AGlyphKeepsTheFirstCharacterEncodedWithIt) {
    const TrueTypeFont font = fontWithSharedAndSupplementaryGlyphs();
    struct Case {
        std::vector<std::u16string> texts;
        char32_t kept;
    };
    const std::vector<Case> cases = {
        {{u"A B", u"\u00A0"}, U' '},
        {{u"\u00A0", u"A B"}, U'\u00A0'},
        {{u"\u00A0 "}, U'\u00A0'},
    };
    // Space and no-break space share glyph 3. Whichever is encoded first, across calls or within
    // one text, stays in the map, and the CMap names glyph 3 once because its first and last find
    // agree.
    for (const Case& c : cases) {
        UsedGlyphs used;
        for (const std::u16string& text : c.texts) encodeText(font, used, text);
        EXPECT_EQ(used.at(3), c.kept);
        const std::string cmap = toUnicodeCMap(used);
        EXPECT_EQ(cmap.find("<0003>"), cmap.rfind("<0003>"));
    }
}

}  // namespace
}  // namespace quillet

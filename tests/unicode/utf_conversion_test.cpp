/*
 * Checks the UTF helpers against tables of inputs and expected results. The tables cover UTF-16
 * split into code points, UTF-8 decoded to UTF-16, UTF-16 encoded back to UTF-8, surrogate
 * pairing, and the length of a leading well-formed UTF-8 character. Ill-formed input is expected
 * to come out as U+FFFD, or as the lone surrogate itself when splitting UTF-16, never as an error.
 */
#include "unicode/utf_conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillet {
namespace {

// The loop has no increment of its own: nextCodePoint moves index past the character it returns,
// so the vector gets one entry per character, not per unit.
std::vector<char32_t> codePoints(std::u16string_view text) {
    std::vector<char32_t> result;
    for (std::size_t index = 0; index < text.size();) result.push_back(nextCodePoint(text, index));
    return result;
}

TEST(Utf16CodePointsTest, PairsOnlyAHighSurrogateDirectlyFollowedByALowOne) {
    struct Case {
        std::u16string text;
        std::vector<char32_t> codePoints;
    };
    // The last three cases show the rule. A low surrogate before a high one stays two units, and a
    // letter between them breaks the pair. Of two highs, only the second, which a low directly
    // follows, pairs into 0x1F600.
    const std::vector<Case> cases = {
        {u"", {}},
        {u"A\u00E9\uFFFF", {0x41, 0xE9, 0xFFFF}},
        {u"\U0001F600", {0x1F600}},
        {u"\U00010000\U0010FFFF", {0x10000, 0x10FFFF}},
        {{char16_t{0xD83D}}, {0xD83D}},
        {{char16_t{0xDE00}, char16_t{0xD83D}}, {0xDE00, 0xD83D}},
        {{char16_t{0xD83D}, u'A', char16_t{0xDE00}}, {0xD83D, 0x41, 0xDE00}},
        {{char16_t{0xD83D}, char16_t{0xD83D}, char16_t{0xDE00}}, {0xD83D, 0x1F600}},
    };
    // The size is printed with a failure to tell the cases apart.
    for (const Case& c : cases) EXPECT_EQ(codePoints(c.text), c.codePoints) << c.text.size();
}

constexpr char16_t kReplacement = 0xFFFD;

TEST(Utf8ToUtf16Test, ReplacesEachMaximalIllFormedSubsequenceOnce) {
    struct Case {
        std::string utf8;
        std::u16string text;
    };
    // A prefix that could still begin a character costs one replacement however long it is: E2 82
    // before A, or the three bytes before the euro sign. In the overlong, surrogate and too-large
    // cases the second byte already breaks the prefix, so each byte costs one.
    const std::vector<Case> cases = {
        {"", u""},
        {"Jane \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", u"Jane \u00E9 \u20AC \U0001F600"},
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"\x80", {kReplacement}},                                      // stray continuation
        {"\xC0\xAF", {kReplacement, kReplacement}},                    // C0 never starts a character
        {"\xE0\x80\x80", {kReplacement, kReplacement, kReplacement}},  // overlong
        {"\xED\xA0\x80", {kReplacement, kReplacement, kReplacement}},  // an encoded surrogate
        {"\xF4\x90\x80\x80", {kReplacement, kReplacement, kReplacement, kReplacement}},  // past U+10FFFF
        {"\xE2\x82", {kReplacement}},                                                    // cut at the end
        {"\xE2\x82\x41", {kReplacement, u'A'}},  // cut by an ASCII letter
        {"\xF0\x9F\x98\xE2\x82\xAC", {kReplacement, u'\u20AC'}},
        {"\xFF\xFE", {kReplacement, kReplacement}},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8ToUtf16(c.utf8), c.text) << testing::PrintToString(c.utf8);
}

TEST(Utf16ToUtf8Test, LoneSurrogatesBecomeTheReplacementCharacter) {
    struct Case {
        std::u16string text;
        std::string utf8;
    };
    const std::vector<Case> cases = {
        {u"", ""},
        {u"A\u00E9\u20AC\uFFFF\U0001F600", "A\xC3\xA9\xE2\x82\xAC\xEF\xBF\xBF\xF0\x9F\x98\x80"},
        {{u'A', char16_t{0xD83D}}, "A\xEF\xBF\xBD"},
        {{char16_t{0xDE00}, char16_t{0xD83D}, char16_t{0xDE00}}, "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf16ToUtf8(c.text), c.utf8) << c.text.size();
        // Decoding then re-encoding the expected UTF-8 must give it back, so every expected string
        // is itself well formed: a lone surrogate shows there as the three bytes of U+FFFD.
        EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(c.utf8)), c.utf8) << c.text.size();
    }
}

TEST(SurrogatePairTest, OnlyAHighThenALowSurrogateMakeOneCodePoint) {
    EXPECT_EQ(surrogatePair(0xD83D, 0xDE00), std::optional<char32_t>(0x1F600));
    EXPECT_EQ(surrogatePair(0xDBFF, 0xDFFF), std::optional<char32_t>(0x10FFFF));
    EXPECT_FALSE(surrogatePair(0xDE00, 0xD83D));
    EXPECT_FALSE(surrogatePair(0xD83D, 0x0041));
    EXPECT_FALSE(surrogatePair(0x0041, 0xDE00));
    // 0x1D83D is refused although its low 16 bits are a high surrogate, so the whole value is
    // checked.
    EXPECT_FALSE(surrogatePair(0x1D83D, 0xDE00));
}

TEST(WellFormedUtf8LengthTest, MeasuresOnlyCompleteShortestForms) {
    // Only the first character is measured: "\xC3\xA9x" gives 2, not 3. An incomplete, overlong,
    // surrogate or out-of-range first character gives 0.
    const std::vector<std::pair<std::string, std::size_t>> cases = {
        {"", 0},
        {"A", 1},
        {"\xC3\xA9x", 2},
        {"\xE2\x82\xAC", 3},
        {"\xF0\x9F\x98\x80", 4},
        {"\xC0\xAF", 0},
        {"\xE0\x80\xAF", 0},
        {"\xED\xA0\x80", 0},
        {"\xF4\x90\x80\x80", 0},
        {"\xE2\x82", 0},
        {"\x80", 0},
        {"\xF5\x80\x80\x80", 0},
    };
    for (const auto& [bytes, length] : cases)
        EXPECT_EQ(wellFormedUtf8Length(bytes), length) << testing::PrintToString(bytes);
}

}  // namespace
}  // namespace quillet

/*
 * Checks that nextCodePoint reads UTF-16 text one code point at a time. It joins two units only
 * when a high surrogate is directly followed by a low one, and any other surrogate comes back
 * alone as its own value.
 */
#include "fonts/utf16_code_points.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillet {
namespace {

std::vector<char32_t> codePoints(std::u16string_view text) {
    std::vector<char32_t> result;
    // There is no increment here: nextCodePoint moves index past the one or two units it read.
    for (std::size_t index = 0; index < text.size();) result.push_back(nextCodePoint(text, index));
    return result;
}

TEST(Utf16CodePointsTest, PairsOnlyAHighSurrogateDirectlyFollowedByALowOne) {
    struct Case {
        std::u16string text;
        std::vector<char32_t> codePoints;
    };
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
    for (const Case& c : cases) EXPECT_EQ(codePoints(c.text), c.codePoints) << c.text.size();
}

}  // namespace
}  // namespace quillet

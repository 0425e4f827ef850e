#include "fonts/text_measure.h"

#include <gtest/gtest.h>

#include <string>

#include "public_sans.h"

namespace quillet {
namespace {

// Widths in PublicSans units (2000 per em), read with an independent script.
constexpr double kTextUnits = 4227;
constexpr double kCccUnits = 3261;
constexpr double kWideLineUnits = 13289;

TEST(MeasureTextItemTest, SizesTheBoxFromTheWidestLineAndTheLineCount) {
    struct Case {
        std::u16string text;
        double fontSize;
        double width;
        double height;
    };
    const std::vector<Case> cases = {
        {u"Text", 12, kTextUnits * 12 / 2000 + 2, 14.4},
        {u"a\nWide line here\nccc", 10, kWideLineUnits * 10 / 2000 + 2, 36},
        {u"ccc\n", 10, kCccUnits * 10 / 2000 + 2, 24},  // a final line feed starts an empty line
        {u"", 12, 8, 14.4},
        {u"\n\n", 12, 8, 43.2},
        {u".", 12, 8, 14.4},  // 2.7 points of text, widened to the minimum
    };
    for (const Case& c : cases) {
        const TextBoxSize size = measureTextItem(test::publicSans(), c.text, c.fontSize);
        EXPECT_DOUBLE_EQ(size.width, c.width) << c.text.size();
        EXPECT_DOUBLE_EQ(size.height, c.height) << c.text.size();
    }
}

TEST(MeasureTextItemTest, OnlyLineFeedsBreakLines) {
    // A carriage return is measured as a character, glyph 0 here, not as a break.
    const TrueTypeFont& font = test::publicSans();
    const TextBoxSize size = measureTextItem(font, u"a\rb", 10);
    EXPECT_DOUBLE_EQ(size.height, 12);
    EXPECT_DOUBLE_EQ(size.width, font.textWidth(u"a\rb", 10) + 2);
    EXPECT_GT(font.textWidth(u"a\rb", 10), font.textWidth(u"ab", 10));
}

}  // namespace
}  // namespace quillet

/*
 * Checks roundedThousandths, which scales font units by 1000 / unitsPerEm and rounds halves away
 * from zero. It also checks that a font whose 'head' gives unitsPerEm 0 is measured as if its
 * units were already thousandths.
 */
#include "fonts/font_units.h"

#include <gtest/gtest.h>

#include "font_builder.h"
#include "public_sans.h"

namespace quillet {
namespace {

TEST(RoundedThousandthsTest, ScalesToGlyphSpaceRoundingHalvesAwayFromZero) {
    // PublicSans has 2000 units per em, so odd values land on halves.
    const std::vector<std::pair<double, long>> cases = {
        {1420, 710}, {1, 1}, {-1, -1}, {-313, -157}, {2125, 1063}, {-480, -240}, {0, 0},
    };
    // For example, 1420 * 1000 / 2000 = 710, and -313 gives -156.5, which rounds to -157.
    for (const auto& [units, expected] : cases)
        EXPECT_EQ(roundedThousandths(test::publicSans().unitsPerEm(), units), expected) << units;
}

TEST(RoundedThousandthsTest, OtherEmSizes) {
    struct Case {
        std::uint16_t unitsPerEm;
        double units;
        long expected;
    };
    // 1024 * 1000 / 2048 is exactly 500, and 1025 gives 500.488, which also rounds to 500.
    const std::vector<Case> cases = {
        {1000, 537, 537},  {2048, 1229, 600},  // 600.098
        {2048, 1025, 500},                     // 500.488
        {2048, 1024, 500}, {0, 537, 537},      // no em size: taken as glyph space already
    };
    for (const Case& c : cases) {
        std::vector<test::Table> tables = test::minimalTables();
        test::setTable(tables, "head", test::headTable(c.unitsPerEm, 0));
        const TrueTypeFont font = parseTrueType(test::buildFont(tables));
        EXPECT_EQ(roundedThousandths(font.unitsPerEm(), c.units), c.expected)
            << c.unitsPerEm << " " << c.units;
    }
}

TEST(RoundedThousandthsTest, AFontWithoutEmSizeStillMeasuresFinitely) {
    std::vector<test::Table> tables = test::minimalTables();
    test::setTable(tables, "head", test::headTable(0, 0));
    const TrueTypeFont font = parseTrueType(test::buildFont(tables));
    // A and B are 600 and 700 units, taken as thousandths: 1300 / 1000 * 10 = 13. Ascender 800 and
    // descender -200 likewise scale to 8 and -2.
    EXPECT_DOUBLE_EQ(font.textWidth(u"AB", 10), 13);
    EXPECT_DOUBLE_EQ(font.scaledAscent(10), 8);
    EXPECT_DOUBLE_EQ(font.scaledDescent(10), -2);
}

}  // namespace
}  // namespace quillet

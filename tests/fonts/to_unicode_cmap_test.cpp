/*
 * Checks the ToUnicode CMap built from a glyph-to-character map. Its fixed PostScript header and
 * trailer must wrap glyph ids written as four hex digits and characters written as UTF-16 units in
 * lowercase hex. Entries must be split into bfchar blocks of at most a hundred, in ascending glyph
 * order.
 */
#include "fonts/to_unicode_cmap.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace quillet {
namespace {

TEST(ToUnicodeCMapTest, OneGlyph) {
    // Glyph 36 is 0x24 and 'A' is 0x41; the whole text is compared, so every header and trailer
    // line is pinned.
    EXPECT_EQ(toUnicodeCMap({{36, U'A'}}),
              "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
              "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
              "/CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
              "1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
              "1 beginbfchar\n"
              "<0024> <0041>\n"
              "endbfchar\n"
              "endcmap CMapName currentdict /CMap defineresource pop end end\n");
}

TEST(ToUnicodeCMapTest, WritesCodePointsAsUtf16UnitsInLowercaseHex) {
    // U+1F600 becomes the surrogate pair d83d de00, written as one eight-digit code. The lone
    // 0xD83D is written as its single unit.
    const std::string cmap = toUnicodeCMap({{0x0002, U'\U0001F600'}, {0x00AB, U'\u00E9'}, {0xFFFF, 0xD83D}});
    EXPECT_NE(cmap.find("\n3 beginbfchar\n<0002> <d83dde00>\n<00ab> <00e9>\n<ffff> <d83d>\nendbfchar\n"),
              std::string::npos);
}

// The count each block announces, checked against the lines it holds; every
// line must be a bfchar entry in ascending glyph order.
std::vector<int> blockSizes(const std::string& cmap) {
    std::vector<int> sizes;
    std::istringstream lines(cmap);
    std::string line;
    std::string previous;
    int announced = -1;
    int counted = 0;
    while (std::getline(lines, line)) {
        // std::stoi reads the leading count, e.g. 100 from "100 beginbfchar".
        if (line.ends_with(" beginbfchar")) {
            announced = std::stoi(line);
            counted = 0;
        } else if (line == "endbfchar") {
            EXPECT_EQ(counted, announced);
            sizes.push_back(announced);
            announced = -1;
        } else if (announced >= 0) {
            // An entry "<gggg> <uuuu>" is 13 characters. Because every line has the same width and
            // lowercase hex digits sort in numeric order, comparing whole lines checks ascending
            // glyph order.
            EXPECT_EQ(line.size(), 13u) << line;
            EXPECT_LT(previous, line);
            previous = line;
            ++counted;
        }
    }
    return sizes;
}

TEST(ToUnicodeCMapTest, SplitsIntoBlocksOfAtMostAHundred) {
    struct Case {
        int glyphs;
        std::vector<int> blocks;
    };
    // 250 entries split into 100, 100 and 50; no entries means no block at all.
    const std::vector<Case> cases = {{0, {}}, {1, {1}}, {100, {100}}, {101, {100, 1}}, {250, {100, 100, 50}}};
    for (const Case& c : cases) {
        UsedGlyphs used;
        // Ids step by 3, so they are not consecutive, and characters from 'a' to 'a' + 249 each
        // fit one UTF-16 unit.
        for (int i = 0; i < c.glyphs; ++i) used[static_cast<std::uint16_t>(3 * i)] = U'a' + i;
        EXPECT_EQ(blockSizes(toUnicodeCMap(used)), c.blocks) << c.glyphs;
    }
}

}  // namespace
}  // namespace quillet

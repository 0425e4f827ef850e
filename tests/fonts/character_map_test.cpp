// The 'cmap' choice and the two subtable formats, seen through parseTrueType.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "errors/user_message_error.h"
#include "font_builder.h"
#include "fonts/truetype_font.h"

namespace quillet {
namespace {

using test::Bytes;
using test::EncodingRecord;
using test::Group;
using test::Segment;

// Both unacceptable subtable choices and a missing choice are expected to end in this message from
// parseTrueType.
constexpr const char* kNoUnicodeMap = "The font has no Unicode character map.";

// Only 'cmap' differs from the minimal font, so every other table parses as usual.
Bytes fontWithCmap(Bytes cmap) {
    std::vector<test::Table> tables = test::minimalTables();
    test::setTable(tables, "cmap", std::move(cmap));
    return test::buildFont(tables);
}

// Subtables that map 'A' to the given glyph, so a test can tell which one was read.
Bytes format4A(std::uint16_t glyph) {
    // idDelta is glyph - 0x41, so 0x41 + idDelta lands on the glyph. For example, glyph 1 gives
    // -0x40. kLastSegment closes the segment list.
    return test::format4Subtable(
        {{0x41, 0x41, static_cast<std::int16_t>(glyph - 0x41), {}}, test::kLastSegment});
}
Bytes format12A(std::uint32_t glyph) {
    return test::format12Subtable({{0x41, 0x41, glyph}});
}
Bytes format0() {
    // Format 0, length 262 (a 6-byte header plus 256 one-byte glyph ids) and language 0, then all
    // glyph ids zero.
    return test::ByteWriter().u16(0).u16(262).u16(0).zeros(256).bytes;
}

// The glyph 'A' gets, or the message of the failed parse.
std::string chosenGlyphForA(const std::vector<EncodingRecord>& records) {
    // A failed parse is turned into its message, so accepted and refused cases compare as one
    // string.
    try {
        const TrueTypeFont font = parseTrueType(fontWithCmap(test::cmapTable(records)));
        const auto glyph = font.glyphFor(U'A');
        return glyph ? std::to_string(*glyph) : "(none)";
    } catch (const UserMessageError& error) {
        return error.message();
    }
}

TEST(CharacterMapTest, ChoosesTheSubtable) {
    struct Case {
        const char* name;
        std::vector<EncodingRecord> records;
        std::string result;
    };
    // Taken together, the cases show that a Windows (3, 10) format 12 wins over any format 4 in
    // whatever order. Between two records of the same kind, the later one wins. A Unicode-platform
    // format 4 is taken with any encoding id. Format 0, Macintosh records, (3, 0), mismatched
    // Windows encoding and format, and a Unicode-platform format 12 are never chosen.
    const std::vector<Case> cases = {
        {"Windows format 12 after format 4", {{3, 1, format4A(1)}, {3, 10, format12A(2)}}, "2"},
        {"Windows format 12 before format 4", {{3, 10, format12A(2)}, {3, 1, format4A(1)}}, "2"},
        {"format 12 stays before a Unicode-platform format 4",
         {{0, 3, format4A(1)}, {3, 10, format12A(2)}, {0, 4, format4A(3)}},
         "2"},
        {"last of two format 4", {{0, 3, format4A(1)}, {3, 1, format4A(3)}}, "3"},
        {"last of two format 12", {{3, 10, format12A(2)}, {3, 10, format12A(3)}}, "3"},
        {"Unicode platform format 4 alone", {{0, 3, format4A(1)}}, "1"},
        {"any Unicode platform encoding", {{0, 77, format4A(1)}}, "1"},
        {"format 0 ignored", {{1, 0, format0()}, {3, 1, format4A(1)}, {3, 1, format0()}}, "1"},
        {"Unicode platform format 12 alone", {{0, 4, format12A(2)}}, kNoUnicodeMap},
        {"Windows symbol format 4", {{3, 0, format4A(1)}}, kNoUnicodeMap},
        {"Windows BMP encoding with format 12", {{3, 1, format12A(2)}}, kNoUnicodeMap},
        {"Windows UCS-4 encoding with format 4", {{3, 10, format4A(1)}}, kNoUnicodeMap},
        {"Macintosh format 4", {{1, 0, format4A(1)}}, kNoUnicodeMap},
        {"no records", {}, kNoUnicodeMap},
    };
    // The case name appears with any mismatch.
    for (const Case& c : cases) EXPECT_EQ(chosenGlyphForA(c.records), c.result) << c.name;
}

TEST(CharacterMapTest, RecordsThatCannotQualifyAreNotFollowed) {
    Bytes cmap = test::cmapTable({{1, 0, format0()}, {3, 1, format4A(1)}});
    // The header is 4 bytes and the first record starts there with platform and encoding ids, so
    // its offset field is at 8. Pointing it far past the file is expected to do no harm, because
    // that record is never read.
    test::patchUint32(cmap, 8, 0x7FFFFFFF);  // the Macintosh record's subtable offset
    EXPECT_EQ(parseTrueType(fontWithCmap(cmap)).glyphFor(U'A'), 1);
}

// An empty glyph means the code is expected to have no mapping.
struct Probe {
    char32_t code;
    std::optional<std::uint16_t> glyph;
};

// The failing code is printed in hex next to the case name.
void expectProbes(const TrueTypeFont& font, const std::vector<Probe>& probes, const char* name) {
    for (const Probe& probe : probes)
        EXPECT_EQ(font.glyphFor(probe.code), probe.glyph)
            << name << ": U+" << std::hex << std::uint32_t{probe.code};
}

TEST(CharacterMapTest, ReadsFormat4Segments) {
    struct Case {
        const char* name;
        std::vector<Segment> segments;
        std::vector<Probe> probes;
    };
    // In the segment ending at 0xFFFF, code 0xFFFE gives (0xFFFE + 17) mod 65536 = 15, while
    // 0xFFFF itself is expected unmapped. In the glyph array case, 0x30 reads 7 + 2 = 9, 0x31
    // reads 0 and stays absent with no delta added, 0x32 gives 11, and 0x33 gives (0xFFFF + 2) mod
    // 65536 = 1.
    const std::vector<Case> cases = {
        {"segment ending at 0xFFFF",
         {{0xFFF0, 0xFFFF, 17, {}}},  // (0xFFF0 + 17) mod 65536 = 1
         {{0xFFEF, std::nullopt}, {0xFFF0, 1}, {0xFFFE, 15}, {0xFFFF, std::nullopt}}},
        {"idDelta wraps modulo 65536; glyph 0 is absent",
         {{0x41, 0x42, -0x41, {}}, {0x10, 0x10, -11, {}}, test::kLastSegment},
         {{0x41, std::nullopt}, {0x42, 1}, {0x10, 5}, {0x43, std::nullopt}}},
        {"idRangeOffset into the glyph array",
         {{0x30, 0x33, 2, {7, 0, 9, 0xFFFF}}, {0x41, 0x42, 0, {4, 5}}, test::kLastSegment},
         {{0x30, 9}, {0x31, std::nullopt}, {0x32, 11}, {0x33, 1}, {0x41, 4}, {0x42, 5}}},
        {"start after end maps nothing", {{0x42, 0x41, 1, {}}, test::kLastSegment}, {{0x41, std::nullopt}}},
        {"later segment overrides",
         {{0x41, 0x44, -0x40, {}}, {0x43, 0x43, 7 - 0x43, {}}, test::kLastSegment},
         {{0x41, 1}, {0x43, 7}, {0x44, 4}}},
    };
    // Each case sits alone in one Windows BMP record, so no other subtable competes.
    for (const Case& c : cases) {
        const TrueTypeFont font =
            parseTrueType(fontWithCmap(test::cmapTable({{3, 1, test::format4Subtable(c.segments)}})));
        expectProbes(font, c.probes, c.name);
    }
}

TEST(CharacterMapTest, ReadsFormat12Groups) {
    struct Case {
        const char* name;
        std::vector<Group> groups;
        std::vector<Probe> probes;
    };
    // Format 12 gives glyph 0 as a real mapping. A group ends where its glyph ids pass 0xFFFF:
    // start 0 stops at 0x1FFFF, and start 0xFFFE maps 0x42 to 0xFFFF and leaves 0x43 out. A later
    // group wins: 0x44 is 10 + 3 = 13, and 0x47 is 10 + 6 = 16.
    const std::vector<Case> cases = {
        {"glyph 0 is present", {{0x41, 0x42, 0}}, {{0x41, 0}, {0x42, 1}, {0x43, std::nullopt}}},
        {"at most 65,536 codes of one group",
         {{0x10000, 0x10FFFF, 0}},
         {{0x10000, 0}, {0x1FFFF, 0xFFFF}, {0x20000, std::nullopt}, {0x10FFFF, std::nullopt}}},
        {"later group overrides",
         {{0x41, 0x5A, 10}, {0x45, 0x46, 100}},
         {{0x44, 13}, {0x45, 100}, {0x47, 16}}},
        {"start after end maps nothing", {{0x42, 0x41, 1}}, {{0x41, std::nullopt}, {0x42, std::nullopt}}},
        {"glyph ids beyond 16 bits are left out",
         {{0x41, 0x43, 0xFFFE}, {0x61, 0x61, 0x10000}},
         {{0x41, 0xFFFE}, {0x42, 0xFFFF}, {0x43, std::nullopt}, {0x61, std::nullopt}}},
        {"codes beyond Unicode are left out",
         {{0x10FFFE, 0x110005, 1}},
         {{0x10FFFF, 2}, {0x110000, std::nullopt}}},
        {"whole 32-bit code range",
         {{0, 0xFFFFFFFF, 0}},
         {{0, 0}, {0xFFFF, 0xFFFF}, {0x10000, std::nullopt}}},
    };
    // Each case uses a Windows (3, 10) record, the only pairing the choice accepts for format 12.
    for (const Case& c : cases) {
        const TrueTypeFont font =
            parseTrueType(fontWithCmap(test::cmapTable({{3, 10, test::format12Subtable(c.groups)}})));
        expectProbes(font, c.probes, c.name);
    }
}

// Unlike the unchosen record above, a chosen subtable that overruns is expected to fail the whole
// parse.
TEST(CharacterMapTest, ChosenSubtableRunningPastTheFileIsDamage) {
    Bytes tooManyGroups = test::format12Subtable({{0x41, 0x41, 1}});
    // numGroups sits at offset 12 after format, reserved, length and language. Claiming 0xFFFFFFFF
    // groups of 12 bytes reaches far past the file.
    test::patchUint32(tooManyGroups, 12, 0xFFFFFFFF);
    Bytes glyphArrayCut = test::format4Subtable({{0x41, 0x42, 0, {4, 5}}, test::kLastSegment});
    // Dropping two bytes removes the last glyph id, which code 0x42 reaches through idRangeOffset.
    glyphArrayCut.resize(glyphArrayCut.size() - 2);
    for (const Bytes& cmap :
         {test::cmapTable({{3, 10, tooManyGroups}}), test::cmapTable({{3, 1, glyphArrayCut}})}) {
        try {
            parseTrueType(fontWithCmap(cmap));
            ADD_FAILURE() << "parsed";
        } catch (const UserMessageError& error) {
            EXPECT_EQ(error.message(), "The font file is damaged.");
        }
    }
}

// Glyph 2 is 700 units wide in a 1000-unit em, so at size 10 it measures 7. Two units of glyph 0
// at 500 each would give 10.
TEST(CharacterMapTest, SupplementaryCharactersAreMeasuredAsOneGlyph) {
    const TrueTypeFont font = parseTrueType(
        fontWithCmap(test::cmapTable({{3, 10, test::format12Subtable({{0x1F600, 0x1F600, 2}})}})));
    EXPECT_EQ(font.glyphFor(U'\U0001F600'), 2);
    EXPECT_DOUBLE_EQ(font.textWidth(u"\U0001F600", 10), 7);  // glyph 2 once, not glyph 0 twice
}

}  // namespace
}  // namespace quillet

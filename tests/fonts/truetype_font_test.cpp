/*
 * Tests the TrueType parser and its queries. The PublicSans cases compare metrics, cmap lookups,
 * widths and glyph ranges with values read from the file by other means. The rest build small
 * fonts with the test builder and then reshape them: removing, repeating or cutting tables,
 * pointing records past the end, or wrapping fonts in a 'ttcf' collection. Parse failures surface
 * as UserMessageError with a fixed message, while queries on a parsed font that would read outside
 * its bytes throw std::out_of_range.
 */
#include "fonts/truetype_font.h"

#include <gtest/gtest.h>

#include <string>

#include "errors/user_message_error.h"
#include "font_builder.h"
#include "public_sans.h"

namespace quillet {
namespace {

using test::Bytes;
using test::publicSans;
using test::Table;

TrueTypeFont parseTables(const std::vector<Table>& tables) {
    return parseTrueType(test::buildFont(tables));
}

// Returns the UserMessageError's message, or "(parsed)" on success; any other exception escapes
// and fails the test.
std::string parseFailure(Bytes bytes) {
    try {
        parseTrueType(std::move(bytes));
    } catch (const UserMessageError& error) {
        return error.message();
    }
    return "(parsed)";
}

// Values below were read from the file with an independent script.
TEST(PublicSansTest, GivesTheFontDescriptorMetrics) {
    const TrueTypeFont& font = publicSans();
    EXPECT_EQ(font.unitsPerEm(), 2000);
    EXPECT_EQ(font.boundingBox(), (BoundingBox{-313, -480, 2496, 2125}));
    EXPECT_EQ(font.ascender(), 1900);
    EXPECT_EQ(font.descender(), -450);
    EXPECT_EQ(font.capHeight(), 1446);
    EXPECT_EQ(font.numGlyphs(), 645);
    EXPECT_EQ(font.numberOfHMetrics(), 645);
    EXPECT_FALSE(font.longLoca());
    // An ascender of 1900 over 2000 units per em at size 10 gives 9.5; the descender of -450 gives
    // -2.25.
    EXPECT_DOUBLE_EQ(font.scaledAscent(10), 9.5);
    EXPECT_DOUBLE_EQ(font.scaledDescent(10), -2.25);
}

TEST(PublicSansTest, MapsCharactersThroughEverySegmentKind) {
    const TrueTypeFont& font = publicSans();
    // Characters absent from the cmap, including a supplementary one, give nullopt rather than
    // glyph 0.
    EXPECT_EQ(font.glyphFor(U'A'), 1);
    EXPECT_EQ(font.glyphFor(U' '), 522);
    EXPECT_EQ(font.glyphFor(U'\u00A0'), 523);
    EXPECT_EQ(font.glyphFor(U'\u201C'), 512);
    EXPECT_EQ(font.glyphFor(U'\u1EA0'), 17);
    EXPECT_EQ(font.glyphFor(U'\u4E00'), std::nullopt);
    EXPECT_EQ(font.glyphFor(U'\U0001F600'), std::nullopt);
}

TEST(PublicSansTest, MeasuresText) {
    const TrueTypeFont& font = publicSans();
    EXPECT_EQ(font.advanceWidth(1), 1420);
    // "Hello" sums to 5008 units, so at 12 points it is 5008 × 12 / 2000 = 30.048.
    EXPECT_DOUBLE_EQ(font.textWidth(u"Hello", 12), 5008 * 12 / 2000.0);
    // A character the font lacks is measured as glyph 0.
    EXPECT_DOUBLE_EQ(font.textWidth(u"\u4E00", 2000), 1372);
}

TEST(PublicSansTest, LocatesOutlinesAndTables) {
    const TrueTypeFont& font = publicSans();
    // Glyph 1's outline spans bytes 82 to 136 of 'glyf'. The space (522) and the last glyph (644)
    // are empty ranges, the latter sitting at the table's full length of 31374.
    EXPECT_EQ(font.glyphRange(1), (GlyphRange{82, 136}));
    EXPECT_EQ(font.glyphRange(522), (GlyphRange{22956, 22956}));
    EXPECT_EQ(font.glyphRange(644), (GlyphRange{31374, 31374}));
    const auto head = font.tableBytes("head");
    // head is 54 bytes and begins with major version 1 as the bytes 0, 1.
    ASSERT_EQ(head.size(), 54u);
    EXPECT_EQ(head[0], 0);
    EXPECT_EQ(head[1], 1);
    EXPECT_EQ(font.tableBytes("glyf").size(), 31374u);
    EXPECT_EQ(font.tables().at("OS/2"), (TableEntry{480, 96}));
}

TEST(TrueTypeFontTest, ParsesAMinimalFont) {
    const TrueTypeFont font = parseTables(test::minimalTables());
    EXPECT_EQ(font.unitsPerEm(), 1000);
    EXPECT_EQ(font.boundingBox(), (BoundingBox{-50, -250, 1200, 950}));
    EXPECT_EQ(font.ascender(), 800);
    EXPECT_EQ(font.descender(), -200);
    EXPECT_EQ(font.numGlyphs(), 4);
    EXPECT_EQ(font.numberOfHMetrics(), 3);
    EXPECT_EQ(font.glyphFor(U'B'), 2);
    // bytes() spans the whole built file, not just the tables that were read.
    EXPECT_EQ(font.bytes().size(), test::buildFont(test::minimalTables()).size());
}

TEST(TrueTypeFontTest, DamagedFilesFail) {
    std::vector<std::pair<std::string, Bytes>> cases;
    // Five bytes cannot hold even the 12-byte header.
    cases.emplace_back("five bytes", Bytes{0, 1, 0, 0, 0});
    // Twenty records need 320 bytes after the header, but only three records' worth follow.
    cases.emplace_back("20 tables announced, 3 records present",
                       test::ByteWriter().u32(0x00010000).u16(20).zeros(6).zeros(3 * 16).bytes);

    Bytes headOutside = test::buildFont(test::minimalTables());
    // The first record's offset is pointed just under 4 GiB, far past the file.
    test::patchUint32(headOutside, test::recordOffsetField(0), 0xFFFFFFF0);
    cases.emplace_back("head offset past the end", headOutside);

    Bytes truncatedCmap = test::buildFont(test::minimalTables());
    // Trimming the final two bytes shortens whichever table is stored last.
    truncatedCmap.resize(truncatedCmap.size() - 2);
    cases.emplace_back("truncated cmap", truncatedCmap);

    std::vector<Table> withOs2 = test::minimalTables();
    test::setTable(withOs2, "OS/2", test::os2Table(2, 700));
    Bytes os2CapHeightCut = test::buildFont(withOs2);
    os2CapHeightCut.resize(os2CapHeightCut.size() -
                           7);  // 'OS/2' comes last; sCapHeight ends 6 bytes before its end
    cases.emplace_back("OS/2 cut inside sCapHeight", os2CapHeightCut);

    std::vector<Table> farCmap = test::minimalTables();
    // One encoding record (platform 3, encoding 1) whose subtable offset 0x7FFFFFFF lies far
    // beyond the table.
    test::setTable(farCmap, "cmap", test::ByteWriter().u16(0).u16(1).u16(3).u16(1).u32(0x7FFFFFFF).bytes);
    cases.emplace_back("cmap subtable past the end", test::buildFont(farCmap));

    // Every kind of damage must give the same generic message.
    for (const auto& [name, bytes] : cases)
        EXPECT_EQ(parseFailure(bytes), "The font file is damaged.") << name;
}

// A collection of the given fonts: the 'ttcf' header, then each font with
// its table offsets moved to count from the collection's start.
Bytes collectionOf(const std::vector<Bytes>& fonts) {
    test::ByteWriter header;
    // 0x74746366 is 'ttcf', followed by version 1.0 and the face count.
    header.u32(0x74746366).u16(1).u16(0).u32(static_cast<std::uint32_t>(fonts.size()));
    // Faces start after the 12-byte header and one 4-byte offset per face: with two fonts the
    // first lands at 20 and the second at 20 plus the first's size.
    std::size_t at = 12 + 4 * fonts.size();
    for (const Bytes& font : fonts) {
        header.u32(static_cast<std::uint32_t>(at));
        at += font.size();
    }
    Bytes collection = header.bytes;
    for (const Bytes& font : fonts) {
        const std::size_t base = collection.size();
        collection.insert(collection.end(), font.begin(), font.end());
        // numTables is the big-endian u16 at bytes 4–5 of each font.
        const std::size_t records = std::size_t{font[4]} << 8 | font[5];
        for (std::size_t record = 0; record < records; ++record) {
            const std::size_t field = base + test::recordOffsetField(record);
            const std::uint32_t offset = std::uint32_t{collection[field]} << 24 |
                                         std::uint32_t{collection[field + 1]} << 16 |
                                         std::uint32_t{collection[field + 2]} << 8 | collection[field + 3];
            // Offsets in a collection count from the file's start, so each record shifts by the
            // position where its font was placed.
            test::patchUint32(collection, field, static_cast<std::uint32_t>(offset + base));
        }
    }
    return collection;
}

TEST(TrueTypeFontTest, ReadsEachFaceOfACollection) {
    std::vector<Table> tall = test::minimalTables();
    test::setTable(tall, "hhea", test::hheaTable(900, -100, 3));
    const Bytes collection = collectionOf({test::buildFont(test::minimalTables()), test::buildFont(tall)});
    EXPECT_EQ(parseTrueType(collection, 0).ascender(), 800);
    const TrueTypeFont second = parseTrueType(collection, 1);
    EXPECT_EQ(second.ascender(), 900);
    EXPECT_EQ(second.glyphFor(U'B'), 2);
    // Glyph 1 keeps the standalone range 0 to 8, so loca offsets stay relative to the face's own
    // 'glyf'.
    EXPECT_EQ(second.glyphRange(1), (GlyphRange{0, 8}));

    // A face the header does not list, a header claiming implausibly many
    // faces, and one cut inside its offsets are damaged files.
    EXPECT_EQ(parseFailure(collectionOf({test::buildFont(test::minimalTables())})), "(parsed)");
    Bytes manyFaces = collection;
    // Offset 8 holds the face count.
    test::patchUint32(manyFaces, 8, 100000);
    // Fourteen bytes end inside the first face's 4-byte offset.
    Bytes cut(collection.begin(), collection.begin() + 14);
    for (const Bytes& damaged : {manyFaces, cut})
        EXPECT_EQ(parseFailure(damaged), "The font file is damaged.");
    try {
        // Only faces 0 and 1 exist, so index 2 must fail with the damage message.
        parseTrueType(collection, 2);
        ADD_FAILURE() << "face 2 parsed";
    } catch (const UserMessageError& error) {
        EXPECT_EQ(error.message(), "The font file is damaged.");
    }
}

TEST(TrueTypeFontTest, NamesTheFirstMissingTable) {
    struct Case {
        std::vector<std::string> removed;
        std::string message;
    };
    // Each pair shows which table is checked first: head before cmap, maxp before glyf, hmtx
    // before loca.
    const std::vector<Case> cases = {
        {{"hmtx", "loca"}, "The font is missing its hmtx table."},
        {{"cmap", "head"}, "The font is missing its head table."},
        {{"maxp", "glyf"}, "The font is missing its maxp table."},
        {{"glyf"}, "The font is missing its glyf table."},
        {{"cmap"}, "The font is missing its cmap table."},
    };
    for (const Case& c : cases) {
        std::vector<Table> tables = test::minimalTables();
        for (const std::string& tag : c.removed) test::removeTable(tables, tag);
        EXPECT_EQ(parseFailure(test::buildFont(tables)), c.message) << c.removed.front();
    }
    // An empty directory is complete but has nothing in it.
    EXPECT_EQ(parseFailure({0, 1, 0, 0, 0, 0}), "The font is missing its head table.");
}

TEST(TrueTypeFontTest, MissingTablesAreReportedBeforeAnyTableIsRead) {
    std::vector<Table> tables = test::minimalTables();
    test::removeTable(tables, "cmap");
    Bytes bytes = test::buildFont(tables);
    // The first record now points past the end, yet the missing cmap is reported, so presence is
    // checked before any table is read.
    test::patchUint32(bytes, test::recordOffsetField(0), 0xFFFFFFF0);
    EXPECT_EQ(parseFailure(std::move(bytes)), "The font is missing its cmap table.");
}

TEST(TrueTypeFontTest, LaterDirectoryRecordOfATagWins) {
    std::vector<Table> tables = test::minimalTables();
    // A second hhea and a new cvt record are appended; the later hhea's 900 and -100 replace the
    // first one's metrics.
    tables.push_back({"hhea", test::hheaTable(900, -100, 3)});
    tables.push_back({"cvt ", Bytes{1, 2, 3, 4}});
    const TrueTypeFont font = parseTables(tables);
    EXPECT_EQ(font.ascender(), 900);
    EXPECT_EQ(font.descender(), -100);
    const auto cvt = font.tableBytes("cvt ");
    EXPECT_EQ(Bytes(cvt.begin(), cvt.end()), (Bytes{1, 2, 3, 4}));
}

TEST(TrueTypeFontTest, CapHeightComesFromOs2VersionTwoOnwards) {
    struct Case {
        std::optional<std::uint16_t> os2Version;
        std::int16_t capHeight;
    };
    // A missing OS/2, or one of version 0 or 1, gives 800 here; from version 2 on, the table's 700
    // is used.
    const std::vector<Case> cases = {{std::nullopt, 800}, {0, 800}, {1, 800}, {2, 700}, {4, 700}};
    for (const Case& c : cases) {
        std::vector<Table> tables = test::minimalTables();
        if (c.os2Version) test::setTable(tables, "OS/2", test::os2Table(*c.os2Version, 700));
        // 0xFFFF labels the no-OS/2 case in failure output.
        EXPECT_EQ(parseTables(tables).capHeight(), c.capHeight) << c.os2Version.value_or(0xFFFF);
    }
}

TEST(TrueTypeFontTest, GlyphsBeyondTheLastHorizontalMetricShareItsWidth) {
    const TrueTypeFont font = parseTables(test::minimalTables());
    // With three hMetrics records, glyph 3, glyph 4 past numGlyphs, and even 65535 all take the
    // last record's 700.
    const std::vector<std::pair<std::uint16_t, std::uint16_t>> widths = {{0, 500}, {1, 600}, {2, 700},
                                                                         {3, 700}, {4, 700}, {65535, 700}};
    for (const auto& [glyph, width] : widths) EXPECT_EQ(font.advanceWidth(glyph), width) << glyph;
}

TEST(TrueTypeFontTest, MeasuresUtf16Text) {
    const TrueTypeFont font = parseTables(test::minimalTables());
    struct Case {
        std::u16string text;
        double width;
    };
    const std::vector<Case> cases = {
        {u"", 0},
        {u"AB", 13},                                   // (600 + 700) at 10 / 1000
        {u"A B", 20},                                  // the space is glyph 3, sharing the last record's 700
        {u"A\n", 11},                                  // a line feed is just a character the font lacks
        {u"\U0001F600", 5},                            // one code point, one glyph 0
        {std::u16string{u'A', char16_t{0xD83D}}, 11},  // lone high surrogate at the end
        {std::u16string{char16_t{0xDE00}, u'A'}, 11},  // lone low surrogate
    };
    // Size 10 over 1000 units per em divides each width by 100. Lacking characters and lone
    // surrogates measure as glyph 0's 500, e.g. 'A' plus a lone surrogate is (600 + 500) / 100 =
    // 11.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(font.textWidth(c.text, 10), c.width) << c.text.size();
    // Ascender 800 and descender -200 at 12 points give 9.6 and -2.4.
    EXPECT_DOUBLE_EQ(font.scaledAscent(12), 9.6);
    EXPECT_DOUBLE_EQ(font.scaledDescent(12), -2.4);
}

TEST(TrueTypeFontTest, GlyphRangeReadsShortAndLongLoca) {
    const std::vector<std::uint32_t> offsets = {0, 0, 8, 8, 12};
    std::vector<Table> tables = test::minimalTables();
    const TrueTypeFont shortLoca = parseTables(tables);
    // 0x1FFFE is the largest offset a short entry can hold; the later offsets need four-byte
    // entries and reach close to 2^31.
    const std::vector<std::uint32_t> longOffsets = {0, 0x1FFFE, 0x20000, 0x20000, 0x7FFFFFFE};
    test::setTable(tables, "head", test::headTable(1000, 1));
    test::setTable(tables, "loca", test::locaTable(longOffsets, true));
    const TrueTypeFont longLoca = parseTables(tables);
    EXPECT_FALSE(shortLoca.longLoca());
    EXPECT_TRUE(longLoca.longLoca());
    // Glyph 3's end is entry 4, so the loop reads all five entries of each table.
    for (std::uint16_t glyph = 0; glyph < 4; ++glyph) {
        EXPECT_EQ(shortLoca.glyphRange(glyph), (GlyphRange{offsets[glyph], offsets[glyph + 1]}));
        EXPECT_EQ(longLoca.glyphRange(glyph), (GlyphRange{longOffsets[glyph], longOffsets[glyph + 1]}));
    }
}

TEST(TrueTypeFontTest, QueriesThatWouldReadOutsideTheFileFailAsInternalErrors) {
    Bytes bytes = test::buildFont(test::minimalTables());
    const auto end = static_cast<std::uint32_t>(bytes.size());
    // hmtx now starts four bytes before the end, room for exactly one four-byte metric record, so
    // only glyph 0 can be measured.
    test::patchUint32(bytes, test::recordOffsetField(3), end - 4);      // hmtx: one record left
    // Four bytes hold two short loca entries, enough for glyph 0's range only.
    test::patchUint32(bytes, test::recordOffsetField(4), end - 4);      // loca: two short entries left
    // Plus 4 moves from the offset field to the length field of the 'glyf' record.
    test::patchUint32(bytes, test::recordOffsetField(5) + 4, 0x10000);  // glyf: length past the end
    // Parsing still succeeds, because these tables are only read when queried.
    const TrueTypeFont font = parseTrueType(std::move(bytes));

    EXPECT_NO_THROW(font.advanceWidth(0));
    EXPECT_THROW(font.advanceWidth(1), std::out_of_range);
    EXPECT_THROW(font.textWidth(u"A", 10), std::out_of_range);
    EXPECT_NO_THROW(font.glyphRange(0));
    EXPECT_THROW(font.glyphRange(1), std::out_of_range);
    EXPECT_THROW(font.tableBytes("glyf"), std::out_of_range);
    // 'kern' is not in the font, and asking for it throws rather than returning an empty span.
    EXPECT_THROW(font.tableBytes("kern"), std::out_of_range);
}

TEST(TrueTypeFontTest, FontWithoutHorizontalMetricsParsesButCannotMeasure) {
    std::vector<Table> tables = test::minimalTables();
    // With numberOfHMetrics zero no glyph has a width, yet empty text measures 0 because no glyph
    // is looked up.
    test::setTable(tables, "hhea", test::hheaTable(800, -200, 0));
    const TrueTypeFont font = parseTables(tables);
    EXPECT_THROW(font.advanceWidth(0), std::out_of_range);
    EXPECT_DOUBLE_EQ(font.textWidth(u"", 10), 0);
}

}  // namespace
}  // namespace quillet

#include "fonts/subset_font.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "errors/user_message_error.h"
#include "font_builder.h"
#include "fonts/text_encoding.h"
#include "fonts/to_unicode_cmap.h"
#include "public_sans.h"

namespace quillet {
namespace {

using test::Bytes;
using test::Component;
using test::publicSans;
using test::Table;

// The file is read here byte by byte, apart from the code under test, so that
// the layout is judged against the format rather than against itself.
std::uint32_t u32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return (std::uint32_t{bytes[offset]} << 24) | (std::uint32_t{bytes[offset + 1]} << 16) |
           (std::uint32_t{bytes[offset + 2]} << 8) | bytes[offset + 3];
}
std::uint16_t u16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint16_t>((bytes[offset] << 8) | bytes[offset + 1]);
}

std::uint32_t checksum(Bytes data) {
    data.resize((data.size() + 3) / 4 * 4, 0);
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < data.size(); i += 4) sum += u32(data, i);
    return sum;
}

Bytes toBytes(std::span<const std::uint8_t> span) {
    return Bytes(span.begin(), span.end());
}

// Tag to table data of a font file, after checking everything about its
// layout that a strict reader checks.
std::map<std::string, Bytes> checkedTables(const Bytes& file) {
    std::map<std::string, Bytes> tables;
    EXPECT_GE(file.size(), 12u);
    if (file.size() < 12) return tables;
    EXPECT_EQ(u32(file, 0), 0x00010000u);
    const std::uint16_t numTables = u16(file, 4);
    std::uint16_t power = 1;
    std::uint16_t entrySelector = 0;
    while (power * 2 <= numTables) {
        power *= 2;
        ++entrySelector;
    }
    EXPECT_EQ(u16(file, 6), 16 * power);
    EXPECT_EQ(u16(file, 8), entrySelector);
    EXPECT_EQ(u16(file, 10), 16 * numTables - 16 * power);

    std::size_t expectedOffset = 12 + 16 * std::size_t{numTables};
    std::string previousTag;
    for (std::size_t i = 0; i < numTables; ++i) {
        const std::size_t record = 12 + 16 * i;
        const std::string tag(file.begin() + record, file.begin() + record + 4);
        const std::uint32_t offset = u32(file, record + 8);
        const std::uint32_t length = u32(file, record + 12);
        EXPECT_LT(previousTag, tag) << "directory not sorted at " << tag;
        EXPECT_EQ(offset % 4, 0u) << tag;
        EXPECT_EQ(offset, expectedOffset) << tag;
        if (offset + std::size_t{length} > file.size()) {
            ADD_FAILURE() << tag << " runs past the file";
            return tables;
        }
        Bytes data(file.begin() + offset, file.begin() + offset + length);
        if (tag == "head") std::fill(data.begin() + 8, data.begin() + 12, 0);
        EXPECT_EQ(u32(file, record + 4), checksum(data)) << tag;
        const std::size_t paddedEnd = (offset + std::size_t{length} + 3) / 4 * 4;
        for (std::size_t pad = offset + length; pad < paddedEnd; ++pad) EXPECT_EQ(file.at(pad), 0) << tag;
        expectedOffset = paddedEnd;
        previousTag = tag;
        tables[tag] = Bytes(file.begin() + offset, file.begin() + offset + length);
    }
    EXPECT_EQ(file.size(), expectedOffset);
    EXPECT_EQ(checksum(file), 0xB1B0AFBAu);
    return tables;
}

// Checks the subset's 'loca' against the full font, glyph by glyph: a kept
// glyph has the full font's outline (padded to an even length), any other is
// empty.
void expectOutlines(const TrueTypeFont& full, const std::map<std::string, Bytes>& tables,
                    const std::set<std::uint16_t>& kept) {
    const Bytes& loca = tables.at("loca");
    const Bytes& glyf = tables.at("glyf");
    ASSERT_EQ(loca.size(), 4 * (std::size_t{full.numGlyphs()} + 1));
    const auto fullGlyf = full.tableBytes("glyf");
    for (std::uint16_t glyph = 0; glyph < full.numGlyphs(); ++glyph) {
        const std::uint32_t start = u32(loca, 4 * glyph);
        const std::uint32_t end = u32(loca, 4 * glyph + 4);
        ASSERT_LE(start, end) << glyph;
        ASSERT_LE(end, glyf.size()) << glyph;
        Bytes expected;
        if (kept.contains(glyph)) {
            const GlyphRange range = full.glyphRange(glyph);
            expected.assign(fullGlyf.begin() + range.start, fullGlyf.begin() + range.end);
            if (expected.size() % 2 == 1) expected.push_back(0);
        }
        EXPECT_EQ(Bytes(glyf.begin() + start, glyf.begin() + end), expected) << "glyph " << glyph;
    }
    EXPECT_EQ(u32(loca, 4 * full.numGlyphs()), glyf.size());
}

std::vector<std::uint16_t> glyphIds(const UsedGlyphs& used) {
    std::vector<std::uint16_t> ids;
    for (const auto& entry : used) ids.push_back(entry.first);
    return ids;
}

std::string parseFailure(const Bytes& bytes) {
    try {
        parseTrueType(bytes);
    } catch (const UserMessageError& error) {
        return error.message();
    }
    return "(parsed)";
}

TEST(SubsetFontTest, PublicSansSubsetIsASoundFontFileWithOnlyTheKeptOutlines) {
    const TrueTypeFont& full = publicSans();
    UsedGlyphs used;
    encodeText(full, used, u"Jane Q. Public 18 Nov 2026");
    encodeText(full, used, u"\u00E9 \u00FC \u00DF \u00D8");
    const Bytes subset = buildSubsetFont(full, glyphIds(used));
    const auto tables = checkedTables(subset);

    std::set<std::string> tags;
    for (const auto& table : tables) tags.insert(table.first);
    EXPECT_EQ(tags, (std::set<std::string>{"OS/2", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "name",
                                           "post", "prep"}));
    for (const std::string tag : {"OS/2", "hhea", "hmtx", "maxp", "name", "post", "prep"})
        EXPECT_EQ(tables.at(tag), toBytes(full.tableBytes(tag))) << tag;

    Bytes head = toBytes(full.tableBytes("head"));
    ASSERT_EQ(tables.at("head").size(), head.size());
    std::copy_n(tables.at("head").begin() + 8, 4, head.begin() + 8);
    head[50] = 0;
    head[51] = 1;
    EXPECT_EQ(tables.at("head"), head);

    // é and ü are composites of e + U+0301 and u + U+0308; e and u are typed, the marks are not.
    std::set<std::uint16_t> kept = {0, 603, 600};
    for (const std::uint16_t glyph : glyphIds(used)) kept.insert(glyph);
    ASSERT_EQ(used.size(), 25u);
    expectOutlines(full, tables, kept);

    // The subset carries no 'cmap': it is for a PDF reader, not for this program's own.
    EXPECT_EQ(parseFailure(subset), "The font is missing its cmap table.");
}

TEST(SubsetFontTest, CompositeComponentsAreEmbeddedButNotMappedToText) {
    const TrueTypeFont& full = publicSans();
    UsedGlyphs used;
    encodeText(full, used, u"\u00E9");
    ASSERT_EQ(glyphIds(used), std::vector<std::uint16_t>{235});
    expectOutlines(full, checkedTables(buildSubsetFont(full, glyphIds(used))), {0, 235, 234, 603});
    const std::string cmap = toUnicodeCMap(used);
    EXPECT_NE(cmap.find("1 beginbfchar\n<00eb> <00e9>\n"), std::string::npos);
    EXPECT_EQ(cmap.find("<00ea>"), std::string::npos);
    EXPECT_EQ(cmap.find("<025b>"), std::string::npos);
}

TEST(SubsetFontTest, KeepsGlyphZeroTheUsedGlyphsAndEveryComponentReached) {
    const Bytes simple = test::simpleGlyph(4);
    // 1: one of each component layout, so a wrong step over arguments or
    // transform lands on the wrong glyph index; 6: nested composites;
    // 8: a component past numGlyphs; 9: glyph 0's own component.
    const std::vector<Bytes> outlines = {
        test::compositeGlyph({{0, 9}}),
        test::compositeGlyph({{test::kArg1And2AreWords, 2},
                              {test::kWeHaveAScale, 3},
                              {test::kArg1And2AreWords | test::kWeHaveAnXAndYScale, 4},
                              {test::kWeHaveATwoByTwo, 5}}),
        simple,
        simple,
        simple,
        simple,
        test::compositeGlyph({{0, 7}}),
        test::compositeGlyph({{0, 10}, {test::kArg1And2AreWords, 4000}}),
        simple,
        simple,
        simple,
        simple,
    };
    const TrueTypeFont font = parseTrueType(test::buildFont(test::tablesWithOutlines(outlines, false)));
    struct Case {
        std::vector<std::uint16_t> used;
        std::set<std::uint16_t> kept;
    };
    const std::vector<Case> cases = {
        {{}, {0}},
        {{1}, {0, 1, 2, 3, 4, 5}},
        {{6}, {0, 6, 7, 10}},
        {{11, 12, 65535}, {0, 11}},
        // Glyph 0 is kept whatever is used, but looked into only when used.
        {{0}, {0, 9}},
        {{11, 11, 11}, {0, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.used));
        const Bytes subset = buildSubsetFont(font, c.used);
        expectOutlines(font, checkedTables(subset), c.kept);
    }
}

TEST(SubsetFontTest, WritesLongLocaAndEvenOutlinesWhateverTheFullFontUsed) {
    const std::vector<Bytes> outlines = {test::simpleGlyph(3), test::simpleGlyph(0), test::simpleGlyph(1)};
    const TrueTypeFont font = parseTrueType(test::buildFont(test::tablesWithOutlines(outlines, true)));
    const auto tables = checkedTables(buildSubsetFont(font, {2}));
    // 13 bytes padded to 14, glyph 1 left out, 11 bytes padded to 12.
    EXPECT_EQ(tables.at("loca"), (test::ByteWriter().u32(0).u32(14).u32(14).u32(26).bytes));
    EXPECT_EQ(u16(tables.at("head"), 50), 1);

    const TrueTypeFont shortLoca = parseTrueType(test::buildFont(test::minimalTables()));
    ASSERT_FALSE(shortLoca.longLoca());
    const auto fromShort = checkedTables(buildSubsetFont(shortLoca, {1, 3}));
    EXPECT_EQ(fromShort.at("loca"), (test::ByteWriter().u32(0).u32(0).u32(8).u32(8).u32(12).bytes));
    EXPECT_EQ(u16(fromShort.at("head"), 50), 1);
}

TEST(SubsetFontTest, CopiesTheHintingTablesAndDropsEverythingElse) {
    std::vector<Table> tables = test::minimalTables();
    for (const std::string tag : {"cvt ", "fpgm", "prep", "name", "post", "kern", "GSUB", "gasp"})
        test::setTable(tables, tag, test::ByteWriter().text(tag).u16(7).bytes);
    test::setTable(tables, "OS/2", test::os2Table(4, 700));
    const auto subset = checkedTables(buildSubsetFont(parseTrueType(test::buildFont(tables)), {1}));
    std::set<std::string> tags;
    for (const auto& table : subset) tags.insert(table.first);
    EXPECT_EQ(tags, (std::set<std::string>{"OS/2", "cvt ", "fpgm", "glyf", "head", "hhea", "hmtx", "loca",
                                           "maxp", "name", "post", "prep"}));
    EXPECT_EQ(subset.at("cvt "), (test::ByteWriter().text("cvt ").u16(7).bytes));
}

// A damaged font must never be read outside its bytes; what the subset needs
// and cannot have is an internal error, while damage it does not touch is
// no concern of it.
TEST(SubsetFontTest, DamagedOutlinesFailAsInternalErrors) {
    const Bytes simple = test::simpleGlyph(2);
    const auto withLoca = [&](std::vector<std::uint32_t> offsets) {
        std::vector<Table> tables = test::tablesWithOutlines({simple, simple, simple}, true);
        test::setTable(tables, "loca", test::locaTable(offsets, true));
        return tables;
    };
    struct Case {
        std::string name;
        std::vector<Table> tables;
        std::vector<std::uint16_t> used;
        bool fails;
    };
    std::vector<Case> cases = {
        {"range running backwards", withLoca({0, 12, 0, 36}), {1}, true},
        {"range running past glyf", withLoca({0, 12, 24, 37}), {2}, true},
        {"damaged glyph 0", withLoca({13, 12, 24, 36}), {1}, true},
        {"damaged glyphs that are left out", withLoca({0, 12, 0, 99}), {}, false},
    };
    // The reader would take glyph 2's end from the next table, a plausible 36.
    std::vector<Table> shortLoca = withLoca({0, 12, 24});
    test::removeTable(shortLoca, "loca");
    shortLoca.push_back({"loca", test::locaTable({0, 12, 24}, true)});
    shortLoca.push_back({"zzzz", test::ByteWriter().u32(36).bytes});
    cases.push_back({"loca one entry short", shortLoca, {2}, true});
    // The last component announces one more that is not there.
    Bytes cutComposite = test::compositeGlyph({{0, 1}, {0, 2}});
    cutComposite.resize(cutComposite.size() - 6);
    cases.push_back({"component list cut short",
                     test::tablesWithOutlines({simple, simple, simple, cutComposite}, true),
                     {3},
                     true});
    // The parse read indexToLocFormat through the next table; the subset must not write past 'head'.
    std::vector<Table> shortHead = test::minimalTables();
    shortHead[0].data.resize(51);
    cases.push_back({"head cut inside indexToLocFormat", shortHead, {1}, true});

    for (const Case& c : cases) {
        const TrueTypeFont font = parseTrueType(test::buildFont(c.tables));
        if (c.fails) {
            EXPECT_THROW(buildSubsetFont(font, c.used), OutOfBoundsRead) << c.name;
        } else {
            EXPECT_NO_THROW(checkedTables(buildSubsetFont(font, c.used))) << c.name;
        }
    }
}

TEST(SubsetFontTest, RefusesToMultiplyOneOutlineAcrossOverlappingRanges) {
    // Every even glyph spans the whole 50 KB 'glyf' (the odd ones run backwards
    // and are never used): 1500 copies would make 75 MB from a 60 KB file.
    constexpr std::uint16_t kGlyphs = 3000;
    constexpr std::uint32_t kGlyfSize = 50000;
    std::vector<std::uint32_t> offsets;
    std::vector<std::uint16_t> used;
    for (std::uint16_t glyph = 0; glyph <= kGlyphs; ++glyph) {
        offsets.push_back(glyph % 2 == 0 ? 0 : kGlyfSize);
        if (glyph % 2 == 0 && glyph < kGlyphs) used.push_back(glyph);
    }
    std::vector<Table> tables = test::tablesWithOutlines({Bytes(kGlyfSize, 0)}, true);
    test::setTable(tables, "maxp", test::maxpTable(kGlyphs));
    test::setTable(tables, "loca", test::locaTable(offsets, true));
    const TrueTypeFont font = parseTrueType(test::buildFont(tables));
    EXPECT_THROW(buildSubsetFont(font, used), std::length_error);
    // A few such copies are still within reason.
    EXPECT_NO_THROW(checkedTables(buildSubsetFont(font, {2, 4})));
}

TEST(SubsetTagTest, DependsOnTheGlyphSetAlone) {
    struct Case {
        std::vector<std::uint16_t> glyphIds;
        std::string tag;
    };
    // Worked out independently with Python's unbounded integers reduced to int64.
    const std::vector<Case> cases = {
        {{}, "HAAAAA"},
        {{1}, "KNAAAA"},
        {{0, 1}, "UEABAA"},
        {{0, 2}, "VEABAA"},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, "SGCJCT"},  // the hash has wrapped negative
        {std::vector<std::uint16_t>(12, 65535), "LKIKUW"},
    };
    for (const Case& c : cases) EXPECT_EQ(subsetTag(c.glyphIds), c.tag) << testing::PrintToString(c.glyphIds);
}

}  // namespace
}  // namespace quillet

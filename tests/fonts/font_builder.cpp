/*
 * Writes TrueType structures big-endian into byte vectors so tests can put fonts together.
 * ByteWriter appends 16- and 32-bit fields high byte first, and each table builder returns one
 * table's bytes. buildFont writes the table directory, then concatenates the tables at the offsets
 * it recorded. Tests start from minimalTables, swap or add tables with setTable, drop them with
 * removeTable, and build. They may then corrupt fields with patchUint16 or patchUint32, for
 * instance at recordOffsetField. Checksums are written as zero and no table is padded.
 */
#include "font_builder.h"

#include <algorithm>

namespace quillet::test {

namespace {

// The sfnt version (4 bytes), then numTables, searchRange, entrySelector and rangeShift (2 bytes
// each).
constexpr std::size_t kDirectoryHeaderSize = 12;
// Tag, checksum, offset and length, four bytes each.
constexpr std::size_t kRecordSize = 16;

}  // namespace

// Only the low 16 bits are written, so callers can pass wider values. For example, 0x12345 becomes
// 0x23, 0x45.
ByteWriter& ByteWriter::u16(std::uint32_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    bytes.push_back(static_cast<std::uint8_t>(value));
    return *this;
}

ByteWriter& ByteWriter::u32(std::uint32_t value) {
    // The high half goes first, keeping the whole value big-endian.
    u16(value >> 16);
    return u16(value & 0xFFFF);
}

ByteWriter& ByteWriter::text(std::string_view text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
}

ByteWriter& ByteWriter::zeros(std::size_t count) {
    bytes.insert(bytes.end(), count, 0);
    return *this;
}

Bytes buildFont(const std::vector<Table>& tables) {
    ByteWriter out;
    // TrueType version 1.0 and the table count. The three binary-search fields stay zero.
    out.u32(0x00010000).u16(static_cast<std::uint32_t>(tables.size())).u16(0).u16(0).u16(0);
    // Table data starts after the header and every record. For example, seven tables start at 12 +
    // 16 * 7 = 124.
    std::size_t offset = kDirectoryHeaderSize + kRecordSize * tables.size();
    for (const Table& table : tables) {
        // Checksums stay zero. A tag must be four characters to keep each record 16 bytes long.
        out.text(table.tag).u32(0).u32(static_cast<std::uint32_t>(offset));
        out.u32(static_cast<std::uint32_t>(table.data.size()));
        offset += table.data.size();
    }
    // Tables are appended in record order with no padding, matching the offsets computed above.
    for (const Table& table : tables) out.bytes.insert(out.bytes.end(), table.data.begin(), table.data.end());
    return out.bytes;
}

void patchUint16(Bytes& bytes, std::size_t offset, std::uint16_t value) {
    // at() throws std::out_of_range for an offset past the end instead of writing there.
    bytes.at(offset) = static_cast<std::uint8_t>(value >> 8);
    bytes.at(offset + 1) = static_cast<std::uint8_t>(value);
}

void patchUint32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
    patchUint16(bytes, offset, static_cast<std::uint16_t>(value >> 16));
    patchUint16(bytes, offset + 2, static_cast<std::uint16_t>(value));
}

std::size_t recordOffsetField(std::size_t index) {
    // The offset field comes after the 4-byte tag and 4-byte checksum. For example, record 2 gives
    // 12 + 32 + 8 = 52.
    return kDirectoryHeaderSize + kRecordSize * index + 8;
}

Bytes headTable(std::uint16_t unitsPerEm, std::int16_t indexToLocFormat) {
    ByteWriter out;
    // Version, fontRevision, checkSumAdjustment 0, the head magic number, flags 0, then
    // unitsPerEm.
    out.u32(0x00010000).u32(0x00010000).u32(0).u32(0x5F0F3CF5).u16(0).u16(unitsPerEm);
    out.zeros(16);  // created, modified
    out.i16(-50).i16(-250).i16(1200).i16(950);
    // macStyle, lowestRecPPEM, fontDirectionHint, indexToLocFormat, then glyphDataFormat, which
    // completes a 54-byte table.
    out.u16(0).u16(8).i16(2).i16(indexToLocFormat).i16(0);
    return out.bytes;
}

Bytes hheaTable(std::int16_t ascender, std::int16_t descender, std::uint16_t numberOfHMetrics) {
    ByteWriter out;
    // Version, ascender, descender and lineGap 0. The 24 zero bytes that follow put
    // numberOfHMetrics at byte 34.
    out.u32(0x00010000).i16(ascender).i16(descender).i16(0);
    out.zeros(24);  // advanceWidthMax .. metricDataFormat
    out.u16(numberOfHMetrics);
    return out.bytes;
}

Bytes maxpTable(std::uint16_t numGlyphs) {
    ByteWriter out;
    // Version 0.5 of 'maxp' holds only numGlyphs, six bytes in all.
    out.u32(0x00005000).u16(numGlyphs);
    return out.bytes;
}

Bytes hmtxTable(const std::vector<std::uint16_t>& advances, const std::vector<std::int16_t>& extraBearings) {
    ByteWriter out;
    // Each advance gets a longHorMetric with left side bearing 0.
    for (const std::uint16_t advance : advances) out.u16(advance).i16(0);
    for (const std::int16_t bearing : extraBearings) out.i16(bearing);
    return out.bytes;
}

Bytes locaTable(const std::vector<std::uint32_t>& offsets, bool longFormat) {
    ByteWriter out;
    // The short format stores half of each offset, so an odd offset loses its low bit.
    for (const std::uint32_t offset : offsets) longFormat ? out.u32(offset) : out.u16(offset / 2);
    return out.bytes;
}

Bytes os2Table(std::uint16_t version, std::int16_t capHeight) {
    ByteWriter out;
    // 86 zero bytes after the version put capHeight at byte 88, and 6 more make the table 96
    // bytes.
    out.u16(version).zeros(86).i16(capHeight).zeros(6);
    return out.bytes;
}

Bytes format4Subtable(const std::vector<Segment>& segments) {
    const auto segCount = static_cast<std::uint32_t>(segments.size());
    ByteWriter out;
    // Format, a length patched below, language, segCountX2, then the three search fields left
    // zero.
    out.u16(4).u16(0).u16(0).u16(2 * segCount).u16(0).u16(0).u16(0);
    for (const Segment& segment : segments) out.u16(segment.endCode);
    // reservedPad between the endCode and startCode arrays.
    out.u16(0);
    for (const Segment& segment : segments) out.u16(segment.startCode);
    for (const Segment& segment : segments) out.i16(segment.idDelta);
    std::uint32_t glyphIndex = 0;
    for (std::uint32_t j = 0; j < segCount; ++j) {
        if (segments[j].glyphIds.empty()) {
            out.u16(0);
            continue;
        }
        // idRangeOffset counts bytes from its own entry. The remaining segCount - j entries reach
        // the glyph array, then this segment's first id is added. For example, with segCount 3, j
        // 1 and glyphIndex 4, the value is 2 * 2 + 2 * 4 = 12.
        out.u16(2 * (segCount - j) + 2 * glyphIndex);
        glyphIndex += static_cast<std::uint32_t>(segments[j].glyphIds.size());
    }
    for (const Segment& segment : segments)
        for (const std::uint16_t glyph : segment.glyphIds) out.u16(glyph);
    // The length is only known once everything is written, and it is truncated to 16 bits.
    patchUint16(out.bytes, 2, static_cast<std::uint16_t>(out.bytes.size()));
    return out.bytes;
}

Bytes format12Subtable(const std::vector<Group>& groups) {
    ByteWriter out;
    // A 16-byte header (format, reserved, length, language, numGroups), then 12 bytes per group.
    out.u16(12).u16(0).u32(static_cast<std::uint32_t>(16 + 12 * groups.size())).u32(0);
    out.u32(static_cast<std::uint32_t>(groups.size()));
    for (const Group& group : groups)
        out.u32(group.startCharCode).u32(group.endCharCode).u32(group.startGlyphId);
    return out.bytes;
}

Bytes cmapTable(const std::vector<EncodingRecord>& records) {
    ByteWriter out;
    out.u16(0).u16(static_cast<std::uint32_t>(records.size()));
    // Subtable offsets count from the start of 'cmap': a 4-byte header, then 8 bytes per record.
    std::size_t offset = 4 + 8 * records.size();
    for (const EncodingRecord& record : records) {
        out.u16(record.platformId).u16(record.encodingId).u32(static_cast<std::uint32_t>(offset));
        offset += record.subtable.size();
    }
    for (const EncodingRecord& record : records)
        out.bytes.insert(out.bytes.end(), record.subtable.begin(), record.subtable.end());
    return out.bytes;
}

Bytes minimalCmapSubtable() {
    // idDelta maps space (0x20) to 3, and A and B (0x41 and 0x42) to 1 and 2.
    return format4Subtable({{0x20, 0x20, 3 - 0x20, {}}, {0x41, 0x42, 1 - 0x41, {}}, kLastSegment});
}

std::vector<Table> minimalTables() {
    // loca offsets {0, 0, 8, 8, 12} give glyph 1 eight bytes and glyph 3 four, stored halved as 0,
    // 0, 4, 4, 6. hmtx holds three metrics plus one extra bearing, which belongs to glyph 3.
    return {
        {"head", headTable(1000, 0)},
        {"hhea", hheaTable(800, -200, 3)},
        {"maxp", maxpTable(4)},
        {"hmtx", hmtxTable({500, 600, 700}, {9999})},
        {"loca", locaTable({0, 0, 8, 8, 12}, false)},
        {"glyf", Bytes(12, 0)},
        {"cmap", cmapTable({{3, 1, minimalCmapSubtable()}})},
    };
}

Bytes simpleGlyph(std::size_t extraBytes) {
    ByteWriter out;
    out.i16(1).i16(0).i16(0).i16(100).i16(100).zeros(extraBytes);
    return out.bytes;
}

Bytes compositeGlyph(const std::vector<Component>& components) {
    ByteWriter out;
    out.i16(-1).i16(0).i16(0).i16(100).i16(100);
    for (std::size_t i = 0; i < components.size(); ++i) {
        // The caller's MORE_COMPONENTS bit is cleared and set again, so that only non-last
        // components carry it.
        std::uint16_t flags = components[i].flags & ~kMoreComponents;
        if (i + 1 < components.size()) flags |= kMoreComponents;
        out.u16(flags).u16(components[i].glyphIndex);
        // The two arguments take two bytes each with ARG_1_AND_2_ARE_WORDS, otherwise one byte
        // each.
        out.zeros((flags & kArg1And2AreWords) ? 4 : 2);
        // A transform is one, two or four 2-byte values. Only the first matching flag in this
        // order adds bytes.
        if (flags & kWeHaveAScale) {
            out.zeros(2);
        } else if (flags & kWeHaveAnXAndYScale) {
            out.zeros(4);
        } else if (flags & kWeHaveATwoByTwo) {
            out.zeros(8);
        }
    }
    return out.bytes;
}

std::vector<Table> tablesWithOutlines(const std::vector<Bytes>& outlines, bool longLoca) {
    const auto count = static_cast<std::uint16_t>(outlines.size());
    Bytes glyf;
    // loca needs one offset more than there are glyphs, since each outline ends where the next
    // starts. For example, outlines of 0 and 20 bytes give {0, 0, 20}.
    std::vector<std::uint32_t> offsets = {0};
    for (const Bytes& outline : outlines) {
        glyf.insert(glyf.end(), outline.begin(), outline.end());
        offsets.push_back(static_cast<std::uint32_t>(glyf.size()));
    }
    std::vector<Table> tables = minimalTables();
    setTable(tables, "head", headTable(1000, longLoca ? 1 : 0));
    setTable(tables, "maxp", maxpTable(count));
    // Each glyph gets its own metric, so there are no extra bearings.
    setTable(tables, "hmtx", hmtxTable(std::vector<std::uint16_t>(count, 500), {}));
    setTable(tables, "hhea", hheaTable(800, -200, count));
    setTable(tables, "loca", locaTable(offsets, longLoca));
    // 'cmap' is left as in minimalTables.
    setTable(tables, "glyf", glyf);
    return tables;
}

void setTable(std::vector<Table>& tables, std::string_view tag, Bytes data) {
    const auto found =
        std::find_if(tables.begin(), tables.end(), [&](const Table& t) { return t.tag == tag; });
    // Only the first table with a matching tag is replaced; a missing tag is appended at the end.
    if (found == tables.end()) {
        tables.push_back({std::string(tag), std::move(data)});
    } else {
        found->data = std::move(data);
    }
}

void removeTable(std::vector<Table>& tables, std::string_view tag) {
    // Removes every table with that tag, if any.
    std::erase_if(tables, [&](const Table& t) { return t.tag == tag; });
}

}  // namespace quillet::test

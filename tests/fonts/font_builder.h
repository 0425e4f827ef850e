#pragma once

// Builds small TrueType files in memory, table by table, so that each test
// shows the bytes that matter to it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillet::test {

using Bytes = std::vector<std::uint8_t>;

class ByteWriter {
public:
    ByteWriter& u16(std::uint32_t value);
    ByteWriter& i16(int value) { return u16(static_cast<std::uint16_t>(value)); }
    ByteWriter& u32(std::uint32_t value);
    ByteWriter& text(std::string_view text);
    ByteWriter& zeros(std::size_t count);
    Bytes bytes;
};

struct Table {
    std::string tag;
    Bytes data;
};

// Table directory followed by the tables in the given order, unpadded.
// Repeated tags are written as given.
Bytes buildFont(const std::vector<Table>& tables);

void patchUint16(Bytes& bytes, std::size_t offset, std::uint16_t value);
void patchUint32(Bytes& bytes, std::size_t offset, std::uint32_t value);
// Offset of the directory record's table-offset field for record `index`.
std::size_t recordOffsetField(std::size_t index);

Bytes headTable(std::uint16_t unitsPerEm, std::int16_t indexToLocFormat);
Bytes hheaTable(std::int16_t ascender, std::int16_t descender, std::uint16_t numberOfHMetrics);
Bytes maxpTable(std::uint16_t numGlyphs);
// One longHorMetric per advance (left side bearing 0), then the extra left side bearings.
Bytes hmtxTable(const std::vector<std::uint16_t>& advances, const std::vector<std::int16_t>& extraBearings);
// Offsets are the real byte offsets into 'glyf'; the short format halves them.
Bytes locaTable(const std::vector<std::uint32_t>& offsets, bool longFormat);
Bytes os2Table(std::uint16_t version, std::int16_t capHeight);

struct Segment {
    std::uint16_t startCode = 0;
    std::uint16_t endCode = 0;
    std::int16_t idDelta = 0;
    // Empty: idRangeOffset 0. Otherwise one entry per code, reached through idRangeOffset.
    std::vector<std::uint16_t> glyphIds;
};
inline const Segment kLastSegment{0xFFFF, 0xFFFF, 1, {}};
Bytes format4Subtable(const std::vector<Segment>& segments);

struct Group {
    std::uint32_t startCharCode = 0;
    std::uint32_t endCharCode = 0;
    std::uint32_t startGlyphId = 0;
};
Bytes format12Subtable(const std::vector<Group>& groups);

struct EncodingRecord {
    std::uint16_t platformId = 0;
    std::uint16_t encodingId = 0;
    Bytes subtable;
};
Bytes cmapTable(const std::vector<EncodingRecord>& records);

// A valid font of 4 glyphs: 0 notdef (width 500), 1 'A' (600, 8 bytes of
// outline), 2 'B' (700, no outline), 3 space (4 bytes of outline, no
// longHorMetric of its own, left side bearing 9999). unitsPerEm 1000,
// ascender 800, descender -200, short 'loca', no 'OS/2', 'cmap' with one
// Windows BMP format 4 subtable. 'cmap' comes last.
std::vector<Table> minimalTables();
Bytes minimalCmapSubtable();

// A simple glyph: numberOfContours 1, a bounding box, then `extraBytes` of
// filler. Enough for subsetting, which copies outlines without reading them.
Bytes simpleGlyph(std::size_t extraBytes);

constexpr std::uint16_t kArg1And2AreWords = 1u << 0;
constexpr std::uint16_t kWeHaveAScale = 1u << 3;
constexpr std::uint16_t kMoreComponents = 1u << 5;
constexpr std::uint16_t kWeHaveAnXAndYScale = 1u << 6;
constexpr std::uint16_t kWeHaveATwoByTwo = 1u << 7;

struct Component {
    std::uint16_t flags = 0;
    std::uint16_t glyphIndex = 0;
};
// numberOfContours -1 and a bounding box, then the components with as many
// zero bytes of arguments and transform as their flags announce.
// MORE_COMPONENTS is set on every component but the last.
Bytes compositeGlyph(const std::vector<Component>& components);

// The minimal font with one glyph per outline (all 500 wide) in place of its
// own four; its 'cmap' still maps space, A and B to glyphs 3, 1 and 2. Short
// 'loca' can only hold even outline lengths.
std::vector<Table> tablesWithOutlines(const std::vector<Bytes>& outlines, bool longLoca);

// Replaces the table with that tag, or appends it.
void setTable(std::vector<Table>& tables, std::string_view tag, Bytes data);
void removeTable(std::vector<Table>& tables, std::string_view tag);

}  // namespace quillet::test

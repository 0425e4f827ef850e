/*
 * Builds a code-point-to-glyph map from a font's cmap table. chooseSubtable walks the encoding
 * records and picks one format 12 or format 4 subtable. readCharacterMap then expands it, segments
 * through readSegment and segmentGlyph, groups through readGroups and expandGroups. Both paths
 * fill a CodeTable, a flat array indexed by code, before turning it into the hash map, so a later
 * write to a code overwrites an earlier one.
 */
#include "fonts/character_map.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "errors/user_message_error.h"

namespace quillet {

namespace {

constexpr const char* kNoUnicodeMapMessage = "The font has no Unicode character map.";

constexpr std::uint16_t kPlatformUnicode = 0;
constexpr std::uint16_t kPlatformWindows = 3;
constexpr std::uint16_t kWindowsUnicodeBmp = 1;
constexpr std::uint16_t kWindowsUnicodeFull = 10;
constexpr std::uint16_t kFormatSegments = 4;
constexpr std::uint16_t kFormatGroups = 12;

constexpr std::size_t kNumRecordsOffset = 2;
constexpr std::size_t kFirstRecordOffset = 4;
constexpr std::size_t kRecordSize = 8;
constexpr std::size_t kRecordEncoding = 2;
constexpr std::size_t kRecordSubtableOffset = 4;

constexpr std::size_t kSegCountX2Offset = 6;
constexpr std::size_t kEndCodesOffset = 14;
constexpr std::size_t kStartCodesOffset = 16;  // plus segCountX2, as the arrays follow one another
// Format 4 stops before 0xFFFF: that code only closes the segment list.
constexpr std::uint32_t kSegmentCodeLimit = 0xFFFF;

constexpr std::size_t kNumGroupsOffset = 12;
constexpr std::size_t kFirstGroupOffset = 16;
constexpr std::size_t kGroupSize = 12;
// Bounds the entries one group can add. Clipping glyph ids to 16 bits below
// happens to imply it; it is kept explicit so the bound does not hang on that.
constexpr std::uint32_t kMaxCodesPerGroup = 65536;
// Codes beyond Unicode can never be asked for, and glyph ids beyond 16 bits
// cannot exist in a TrueType font; both are left out of the map.
constexpr std::uint32_t kMaxCodePoint = 0x10FFFF;
constexpr std::uint32_t kMaxGlyphId = 0xFFFF;

struct Subtable {
    std::size_t offset = 0;
    std::uint16_t format = 0;
};

// Collects code -> glyph in a flat array first: overlapping segments or groups
// in a hostile font would otherwise cost one hash update per code and group.
class CodeTable {
public:
    // Every code starts as kNoGlyph, which no 16-bit glyph id can equal, so toMap can tell codes
    // that were set from codes that were not.
    explicit CodeTable(std::size_t codeCount) : glyphs_(codeCount, kNoGlyph) {}

    // Nothing checks the index here: readSegments keeps codes below 0xFFFF, and expandGroups sizes
    // its table from the highest lastCode.
    void set(std::uint32_t code, std::uint32_t glyph) { glyphs_[code] = glyph; }

    CharacterMap toMap() const {
        CharacterMap map;
        map.reserve(static_cast<std::size_t>(std::count_if(
            glyphs_.begin(), glyphs_.end(), [](std::uint32_t glyph) { return glyph != kNoGlyph; })));
        for (std::size_t code = 0; code < glyphs_.size(); ++code)
            if (glyphs_[code] != kNoGlyph)
                map.emplace(static_cast<char32_t>(code), static_cast<std::uint16_t>(glyphs_[code]));
        return map;
    }

private:
    static constexpr std::uint32_t kNoGlyph = 0xFFFFFFFF;
    std::vector<std::uint32_t> glyphs_;
};

bool mayHoldUnicode(std::uint16_t platform, std::uint16_t encoding) {
    return platform == kPlatformUnicode ||
           (platform == kPlatformWindows &&
            (encoding == kWindowsUnicodeBmp || encoding == kWindowsUnicodeFull));
}

bool isFullUnicode(std::uint16_t platform, std::uint16_t encoding, std::uint16_t format) {
    return platform == kPlatformWindows && encoding == kWindowsUnicodeFull && format == kFormatGroups;
}

bool isBmpUnicode(std::uint16_t platform, std::uint16_t encoding, std::uint16_t format) {
    return format == kFormatSegments &&
           (platform == kPlatformUnicode || (platform == kPlatformWindows && encoding == kWindowsUnicodeBmp));
}

// A later full-Unicode format 12 replaces any earlier choice, while a format 4 replaces only a
// format 4 or nothing. For a Windows 3/10 format 12 record followed by a Unicode format 4 record,
// the second is skipped and the format 12 subtable is returned.
std::optional<Subtable> chooseSubtable(const BigEndianReader& file, std::size_t cmap) {
    const std::uint16_t numRecords = file.uint16At(checkedAdd(cmap, kNumRecordsOffset));
    std::optional<Subtable> choice;
    for (std::size_t j = 0; j < numRecords; ++j) {
        const std::size_t record = checkedAdd(cmap, kFirstRecordOffset + kRecordSize * j);
        const std::uint16_t platform = file.uint16At(record);
        const std::uint16_t encoding = file.uint16At(checkedAdd(record, kRecordEncoding));
        // Records that cannot qualify are not followed, so a broken one does not spoil the font.
        if (!mayHoldUnicode(platform, encoding)) continue;
        // The subtable offset counts from the start of the cmap table, not from the start of the
        // file.
        const std::size_t offset = checkedAdd(cmap, file.uint32At(checkedAdd(record, kRecordSubtableOffset)));
        const std::uint16_t format = file.uint16At(offset);
        if (isFullUnicode(platform, encoding, format)) {
            choice = Subtable{offset, format};
        } else if (isBmpUnicode(platform, encoding, format) && !(choice && choice->format == kFormatGroups)) {
            choice = Subtable{offset, format};
        }
    }
    return choice;
}

struct Segment {
    std::uint16_t startCode = 0;
    std::uint16_t endCode = 0;
    std::uint16_t idDelta = 0;
    std::uint16_t idRangeOffset = 0;
    std::size_t idRangeOffsetPosition = 0;  // idRangeOffset counts from here
};

// Format 4 keeps four parallel uint16 arrays of segCountX2 bytes each, with a two-byte gap after
// endCodes. For segCountX2 = 4, endCodes sit at 14, startCodes at 20, idDeltas at 24 and
// idRangeOffsets at 28 within the subtable.
Segment readSegment(const BigEndianReader& file, std::size_t subtable, std::size_t segCountX2,
                    std::size_t j) {
    const std::size_t endCodes = checkedAdd(subtable, kEndCodesOffset);
    const std::size_t startCodes = checkedAdd(subtable, kStartCodesOffset + segCountX2);
    const std::size_t idDeltas = checkedAdd(startCodes, segCountX2);
    const std::size_t idRangeOffsets = checkedAdd(idDeltas, segCountX2);
    const std::size_t at = 2 * j;
    Segment segment;
    segment.endCode = file.uint16At(checkedAdd(endCodes, at));
    segment.startCode = file.uint16At(checkedAdd(startCodes, at));
    segment.idDelta = file.uint16At(checkedAdd(idDeltas, at));
    // The position is kept because idRangeOffset counts from its own place in the file, and
    // segmentGlyph reads from there.
    segment.idRangeOffsetPosition = checkedAdd(idRangeOffsets, at);
    segment.idRangeOffset = file.uint16At(segment.idRangeOffsetPosition);
    return segment;
}

std::uint16_t segmentGlyph(const BigEndianReader& file, const Segment& segment, std::uint32_t code) {
    // The delta addition wraps at 16 bits: code 0x41 with idDelta 0xFFE0 gives 0x10021, which is
    // cut to glyph 0x21. Otherwise the glyph id is read at the offset's own position plus
    // idRangeOffset plus 2 * (code - startCode), and a 0 read there stays 0 without the delta.
    if (segment.idRangeOffset == 0) return static_cast<std::uint16_t>(code + segment.idDelta);
    const std::size_t distance = segment.idRangeOffset + std::size_t{2} * (code - segment.startCode);
    const std::uint16_t glyph = file.uint16At(checkedAdd(segment.idRangeOffsetPosition, distance));
    return glyph == 0 ? 0 : static_cast<std::uint16_t>(glyph + segment.idDelta);
}

CharacterMap readSegments(const BigEndianReader& file, std::size_t subtable) {
    const std::size_t segCountX2 = file.uint16At(checkedAdd(subtable, kSegCountX2Offset));
    // 0xFFFF entries cover codes 0 to 0xFFFE, matching the loop's stop at code <
    // kSegmentCodeLimit.
    CodeTable table(kSegmentCodeLimit);
    for (std::size_t j = 0; j < segCountX2 / 2; ++j) {
        const Segment segment = readSegment(file, subtable, segCountX2, j);
        // The counter is 32-bit, so an endCode of 0xFFFF cannot make it wrap. A segment whose
        // startCode exceeds its endCode adds nothing.
        for (std::uint32_t code = segment.startCode; code <= segment.endCode && code < kSegmentCodeLimit;
             ++code) {
            const std::uint16_t glyph = segmentGlyph(file, segment, code);
            // Glyph 0 is never stored, so a code that maps to it stays unset or keeps the glyph an
            // earlier segment gave it.
            if (glyph != 0) table.set(code, glyph);
        }
    }
    return table.toMap();
}

struct Group {
    std::uint32_t firstCode = 0;
    std::uint32_t lastCode = 0;
    std::uint32_t firstGlyph = 0;
};

// The part of a group that can reach the map, or nothing.
std::optional<Group> readGroup(const BigEndianReader& file, std::size_t offset) {
    const std::uint32_t startCharCode = file.uint32At(offset);
    const std::uint32_t endCharCode = file.uint32At(checkedAdd(offset, 4));
    const std::uint32_t startGlyphId = file.uint32At(checkedAdd(offset, 8));
    // A group is dropped when its codes run backwards, when it starts beyond Unicode, or when its
    // first glyph already exceeds 16 bits.
    if (startCharCode > endCharCode || startCharCode > kMaxCodePoint || startGlyphId > kMaxGlyphId)
        return std::nullopt;
    const std::uint64_t first = startCharCode;
    // Clipped to the group's end, to 65536 codes, to the last code whose glyph stays at most
    // 0xFFFF, and to 0x10FFFF. With startCharCode 0x41, endCharCode 0x100000 and startGlyphId
    // 0xFFF0, the glyph bound wins and last = 0x50. The 64-bit sums cannot wrap.
    const std::uint64_t last = std::min({std::uint64_t{endCharCode}, first + kMaxCodesPerGroup - 1,
                                         first + (kMaxGlyphId - startGlyphId), std::uint64_t{kMaxCodePoint}});
    return Group{startCharCode, static_cast<std::uint32_t>(last), startGlyphId};
}

std::vector<Group> readGroups(const BigEndianReader& file, std::size_t subtable) {
    const std::uint32_t numGroups = file.uint32At(checkedAdd(subtable, kNumGroupsOffset));
    const std::size_t firstGroup = checkedAdd(subtable, kFirstGroupOffset);
    // No reserve: the count is the file's claim; the reads stop at the file's end.
    std::vector<Group> groups;
    for (std::size_t i = 0; i < numGroups; ++i) {
        // A count larger than the file holds ends in OutOfBoundsRead at the first group past the
        // file's end.
        const std::size_t offset = checkedAdd(firstGroup, checkedMultiply(kGroupSize, i));
        if (const auto group = readGroup(file, offset)) groups.push_back(*group);
    }
    return groups;
}

CharacterMap expandGroups(const std::vector<Group>& groups) {
    std::uint32_t highestCode = 0;
    for (const Group& group : groups) highestCode = std::max(highestCode, group.lastCode);
    // The table spans 0 through the highest lastCode, at most 0x110000 entries because readGroup
    // clips codes. With no groups it has one unset entry, and the map comes out empty.
    CodeTable table(std::size_t{highestCode} + 1);
    for (const Group& group : groups)
        for (std::uint32_t code = group.firstCode; code <= group.lastCode; ++code)
            table.set(code, group.firstGlyph + (code - group.firstCode));
    return table.toMap();
}

}  // namespace

CharacterMap readCharacterMap(const BigEndianReader& file, std::size_t cmapOffset) {
    const std::optional<Subtable> subtable = chooseSubtable(file, cmapOffset);
    // A font with no qualifying subtable is reported as unsupported, not as damaged.
    if (!subtable) throw UserMessageError(ErrorKind::unsupported, kNoUnicodeMapMessage);
    if (subtable->format == kFormatGroups) return expandGroups(readGroups(file, subtable->offset));
    return readSegments(file, subtable->offset);
}

}  // namespace quillet

/*
 * Parses one face of a TrueType file into its table directory, metrics and character map, then
 * answers glyph, width and outline-offset queries from the bytes it keeps. parseTrueType reads the
 * directory, checks the required tables, fills FontMetrics from 'head', 'hhea', 'maxp' and 'OS/2',
 * and reads 'cmap'; an OutOfBoundsRead during those steps becomes the damaged-font message. After
 * the parse the font owns the bytes, and each query builds a fresh BigEndianReader over them.
 * Queries let OutOfBoundsRead pass out unchanged.
 */
#include "fonts/truetype_font.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "errors/user_message_error.h"
#include "fonts/font_collection.h"
#include "fonts/font_units.h"
#include "unicode/utf_conversion.h"

namespace quillet {

namespace {

constexpr const char* kDamagedMessage = "The font file is damaged.";

// Enough for the table count at offset 4; everything after it is checked read by read.
constexpr std::size_t kMinimumFileSize = 6;

// Checked in this order; the first one absent is the one the message names.
constexpr std::array<std::string_view, 7> kRequiredTables = {"head", "hhea", "maxp", "hmtx",
                                                             "loca", "glyf", "cmap"};

// Byte offsets of fields inside 'head', made absolute by fieldAt.
constexpr std::size_t kHeadUnitsPerEm = 18;
constexpr std::size_t kHeadXMin = 36;
constexpr std::size_t kHeadYMin = 38;
constexpr std::size_t kHeadXMax = 40;
constexpr std::size_t kHeadYMax = 42;
constexpr std::size_t kHeadIndexToLocFormat = 50;
constexpr std::int16_t kLongLocaFormat = 1;

// Byte offsets of fields inside 'hhea'.
constexpr std::size_t kHheaAscender = 4;
constexpr std::size_t kHheaDescender = 6;
constexpr std::size_t kHheaNumberOfHMetrics = 34;

constexpr std::size_t kMaxpNumGlyphs = 4;

// Byte offsets inside 'OS/2'; sCapHeight at 88 only exists from version 2 on.
constexpr std::size_t kOs2Version = 0;
constexpr std::size_t kOs2CapHeight = 88;
// sCapHeight arrived with version 2 of 'OS/2'.
constexpr std::uint16_t kFirstOs2VersionWithCapHeight = 2;

// A longHorMetric record is an advance width followed by a left side bearing, so the width is the
// first two of its four bytes.
constexpr std::size_t kLongHorMetricSize = 4;
constexpr std::size_t kLongLocaEntrySize = 4;
constexpr std::size_t kShortLocaEntrySize = 2;
// Short 'loca' stores offsets halved.
constexpr std::uint32_t kShortLocaScale = 2;

// Throws for the first tag of kRequiredTables the directory lacks, so a font without both 'loca'
// and 'cmap' is reported as missing 'loca'; 'OS/2' is optional and is not checked here.
void requireTables(const TableDirectory& tables) {
    for (const std::string_view tag : kRequiredTables)
        if (!tables.contains(tag))
            throw UserMessageError(ErrorKind::damaged,
                                   "The font is missing its " + std::string(tag) + " table.");
}

// Absolute file position of a field `field` bytes into a table, with the addition done through
// checkedAdd.
std::size_t fieldAt(const TableEntry& table, std::size_t field) {
    return checkedAdd(table.offset, field);
}

void readHead(const BigEndianReader& file, const TableEntry& head, FontMetrics& metrics) {
    metrics.unitsPerEm = file.uint16At(fieldAt(head, kHeadUnitsPerEm));
    metrics.boundingBox =
        BoundingBox{file.int16At(fieldAt(head, kHeadXMin)), file.int16At(fieldAt(head, kHeadYMin)),
                    file.int16At(fieldAt(head, kHeadXMax)), file.int16At(fieldAt(head, kHeadYMax))};
    // Only a format value of exactly 1 selects the long form; 0 or any other value reads 'loca' as
    // short offsets.
    metrics.longLoca = file.int16At(fieldAt(head, kHeadIndexToLocFormat)) == kLongLocaFormat;
}

void readHhea(const BigEndianReader& file, const TableEntry& hhea, FontMetrics& metrics) {
    metrics.ascender = file.int16At(fieldAt(hhea, kHheaAscender));
    metrics.descender = file.int16At(fieldAt(hhea, kHheaDescender));
    metrics.numberOfHMetrics = file.uint16At(fieldAt(hhea, kHheaNumberOfHMetrics));
}

// Without an 'OS/2' table, or with one older than version 2, cap height falls back to the
// ascender; for example a version 1 table yields `ascender`.
std::int16_t readCapHeight(const BigEndianReader& file, const TableDirectory& tables, std::int16_t ascender) {
    const auto os2 = tables.find("OS/2");
    if (os2 == tables.end()) return ascender;
    if (file.uint16At(fieldAt(os2->second, kOs2Version)) < kFirstOs2VersionWithCapHeight) return ascender;
    return file.int16At(fieldAt(os2->second, kOs2CapHeight));
}

// The unchecked find(...)->second lookups rely on requireTables having run first.
FontMetrics readMetrics(const BigEndianReader& file, const TableDirectory& tables) {
    FontMetrics metrics;
    readHead(file, tables.find("head")->second, metrics);
    readHhea(file, tables.find("hhea")->second, metrics);
    metrics.numGlyphs = file.uint16At(fieldAt(tables.find("maxp")->second, kMaxpNumGlyphs));
    metrics.capHeight = readCapHeight(file, tables, metrics.ascender);
    return metrics;
}

}  // namespace

// The size check comes first so the table count at offset 4 can be read; the reader views the
// local `bytes`, which are moved into the font only after every read is done. A UserMessageError
// from the calls in the try, such as a missing table or character map, passes through unchanged;
// only OutOfBoundsRead is translated.
TrueTypeFont parseTrueType(std::vector<std::uint8_t> bytes, std::uint32_t faceIndex) {
    if (bytes.size() < kMinimumFileSize) throw UserMessageError(ErrorKind::damaged, kDamagedMessage);
    TrueTypeFont font;
    try {
        const BigEndianReader file(bytes);
        font.tables_ = readTableDirectory(file, faceDirectoryOffset(file, faceIndex));
        requireTables(font.tables_);
        font.metrics_ = readMetrics(file, font.tables_);
        font.characterMap_ = readCharacterMap(file, font.tables_.find("cmap")->second.offset);
    } catch (const OutOfBoundsRead&) {
        throw UserMessageError(ErrorKind::damaged, kDamagedMessage);
    }
    // These lookups stay outside the try because requireTables already proved both tables exist.
    font.hmtx_ = font.tables_.find("hmtx")->second;
    font.loca_ = font.tables_.find("loca")->second;
    font.bytes_ = std::move(bytes);
    return font;
}

std::optional<std::uint16_t> TrueTypeFont::glyphFor(char32_t codePoint) const {
    const auto entry = characterMap_.find(codePoint);
    if (entry == characterMap_.end()) return std::nullopt;
    return entry->second;
}

// Reads the record for the glyph, or the last record when the id is past the list. Example:
// numberOfHMetrics 3 and glyph 10 use record 2, read at offset 8 in 'hmtx'.
std::uint16_t TrueTypeFont::advanceWidth(std::uint16_t glyphId) const {
    // With no longHorMetric record there is no width to fall back to.
    if (metrics_.numberOfHMetrics == 0) throw OutOfBoundsRead();
    const std::size_t record = std::min<std::size_t>(glyphId, metrics_.numberOfHMetrics - 1u);
    return BigEndianReader(bytes_).uint16At(fieldAt(hmtx_, kLongHorMetricSize * record));
}

// Sums advances in font units as code points are decoded; nextCodePoint moves `index`, so each
// surrogate pair counts once. A code point the map lacks measures as glyph 0. Example: two
// 500-unit glyphs at size 12 with 1000 units per em give 1000 * 12 / 1000 = 12 points.
double TrueTypeFont::textWidth(std::u16string_view text, double size) const {
    std::uint64_t units = 0;
    for (std::size_t index = 0; index < text.size();)
        units += advanceWidth(glyphFor(nextCodePoint(text, index)).value_or(0));
    return static_cast<double>(units) * size / scalingUnitsPerEm(metrics_.unitsPerEm);
}

// Example: ascender 800, 1000 units per em, size 10 gives 8; a negative descender likewise gives a
// negative scaled descent.
double TrueTypeFont::scaledAscent(double size) const {
    return metrics_.ascender * size / scalingUnitsPerEm(metrics_.unitsPerEm);
}

double TrueTypeFont::scaledDescent(double size) const {
    return metrics_.descender * size / scalingUnitsPerEm(metrics_.unitsPerEm);
}

// The span points into bytes_, so it is valid only while the font lives.
std::span<const std::uint8_t> TrueTypeFont::tableBytes(std::string_view tag) const {
    const auto table = tables_.find(tag);
    if (table == tables_.end()) throw std::out_of_range("the font has no table '" + std::string(tag) + "'");
    return BigEndianReader(bytes_).bytesAt(table->second.offset, table->second.length);
}

// A glyph's outline runs from its own 'loca' entry to the next one, so entries glyphId and glyphId
// + 1 are both read. Short entries are stored halved: a stored 0x0010 gives offset 32. The product
// is computed in 32 bits, so a short entry of 0xFFFF gives 131070.
GlyphRange TrueTypeFont::glyphRange(std::uint16_t glyphId) const {
    const BigEndianReader file(bytes_);
    if (metrics_.longLoca) {
        const std::size_t entry = fieldAt(loca_, kLongLocaEntrySize * glyphId);
        return GlyphRange{file.uint32At(entry), file.uint32At(checkedAdd(entry, kLongLocaEntrySize))};
    }
    const std::size_t entry = fieldAt(loca_, kShortLocaEntrySize * glyphId);
    return GlyphRange{kShortLocaScale * file.uint16At(entry),
                      kShortLocaScale * file.uint16At(checkedAdd(entry, kShortLocaEntrySize))};
}

}  // namespace quillet

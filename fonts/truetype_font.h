#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "fonts/character_map.h"
#include "fonts/table_directory.h"

namespace quillet {

// In font units, as 'head' gives it.
struct BoundingBox {
    std::int16_t xMin = 0;
    std::int16_t yMin = 0;
    std::int16_t xMax = 0;
    std::int16_t yMax = 0;

    friend bool operator==(const BoundingBox&, const BoundingBox&) = default;
};

// Offsets of one glyph's outline data within 'glyf'; start == end means the
// glyph has no outline. Taken from 'loca' as they stand, so a damaged font
// can give end < start or offsets past the table.
struct GlyphRange {
    std::uint32_t start = 0;
    std::uint32_t end = 0;

    friend bool operator==(const GlyphRange&, const GlyphRange&) = default;
};

struct FontMetrics {
    std::uint16_t unitsPerEm = 0;
    BoundingBox boundingBox;
    bool longLoca = false;
    std::int16_t ascender = 0;
    std::int16_t descender = 0;
    std::uint16_t numberOfHMetrics = 0;
    std::uint16_t numGlyphs = 0;
    std::int16_t capHeight = 0;
};

// A parsed TrueType font with 'glyf' outlines. Immutable; owns its bytes, and
// the spans it hands out look into them, so they live as long as the font.
// Queries after the parse check their reads against the bytes and raise
// OutOfBoundsRead (an internal error, never a user message) instead of
// reading outside them.
class TrueTypeFont {
public:
    // Nothing when the character map has no entry for the code point.
    std::optional<std::uint16_t> glyphFor(char32_t codePoint) const;
    // Glyph ids at or beyond numberOfHMetrics share the last record's width.
    std::uint16_t advanceWidth(std::uint16_t glyphId) const;
    // Width in points of one line of UTF-16 text; characters the font lacks
    // count as glyph 0. No kerning, no line breaking. This and the scaled
    // metrics take a unitsPerEm of 0 as 1000 (scalingUnitsPerEm).
    double textWidth(std::u16string_view text, double size) const;
    double scaledAscent(double size) const;
    double scaledDescent(double size) const;
    // The table must be in the directory; std::out_of_range otherwise.
    std::span<const std::uint8_t> tableBytes(std::string_view tag) const;
    GlyphRange glyphRange(std::uint16_t glyphId) const;

    std::span<const std::uint8_t> bytes() const { return bytes_; }
    const TableDirectory& tables() const { return tables_; }
    std::uint16_t unitsPerEm() const { return metrics_.unitsPerEm; }
    BoundingBox boundingBox() const { return metrics_.boundingBox; }
    bool longLoca() const { return metrics_.longLoca; }
    std::int16_t ascender() const { return metrics_.ascender; }
    std::int16_t descender() const { return metrics_.descender; }
    std::int16_t capHeight() const { return metrics_.capHeight; }
    std::uint16_t numGlyphs() const { return metrics_.numGlyphs; }
    std::uint16_t numberOfHMetrics() const { return metrics_.numberOfHMetrics; }

private:
    friend TrueTypeFont parseTrueType(std::vector<std::uint8_t> bytes, std::uint32_t faceIndex);
    TrueTypeFont() = default;

    std::vector<std::uint8_t> bytes_;
    TableDirectory tables_;
    FontMetrics metrics_;
    CharacterMap characterMap_;
    TableEntry hmtx_;
    TableEntry loca_;
};

// Parses a TrueType font file, or one face of a TrueType collection (the
// index is ignored for a single font; the font keeps the whole collection's
// bytes, since the face's tables lie anywhere in them). Raises
// UserMessageError with "The font file is damaged.", "The font is missing its
// <tag> table." or "The font has no Unicode character map.".
TrueTypeFont parseTrueType(std::vector<std::uint8_t> bytes, std::uint32_t faceIndex = 0);

}  // namespace quillet

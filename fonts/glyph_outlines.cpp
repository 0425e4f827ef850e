/*
 * Slices one glyph's outline bytes out of 'glyf', bounding its 'loca' range by the number of
 * 'loca' entries and by the size of 'glyf' before slicing.
 */
#include "fonts/glyph_outlines.h"

namespace quillet {

namespace {

constexpr std::size_t kLongLocaEntrySize = 4;
constexpr std::size_t kShortLocaEntrySize = 2;

}  // namespace

// The entry count is the 'loca' byte size divided by 4 for long entries or by 2 for short ones. A
// 10-byte short 'loca' gives 5 entries, which covers glyphs 0 to 3.
GlyphOutlines::GlyphOutlines(const TrueTypeFont& font)
    : font_(&font),
      glyf_(font.tableBytes("glyf")),
      locaEntries_(font.tableBytes("loca").size() /
                   (font.longLoca() ? kLongLocaEntrySize : kShortLocaEntrySize)) {}

std::span<const std::uint8_t> GlyphOutlines::of(std::uint16_t glyphId) const {
    // A glyph's range ends where the next entry starts.
    if (std::size_t{glyphId} + 1 >= locaEntries_) throw OutOfBoundsRead();
    const GlyphRange range = font_->glyphRange(glyphId);
    // A backwards range would make the subspan length wrap around, and an end past glyf_ would
    // slice beyond the table.
    if (range.start > range.end || range.end > glyf_.size()) throw OutOfBoundsRead();
    return glyf_.subspan(range.start, range.end - range.start);
}

}  // namespace quillet

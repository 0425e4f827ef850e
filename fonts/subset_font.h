#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fonts/truetype_font.h"

namespace quillet {

// A TrueType file with the outlines of the used glyphs, glyph 0 and every
// component of a kept composite glyph. Glyph ids keep their values (glyphs
// left out stay in place with empty outlines), so 'hhea', 'hmtx' and 'maxp'
// are copied as they are and nothing needs renumbering. Only the tables a
// PDF reader draws with are carried: 'cmap' and the layout tables are left
// out, so the subset is not a font this program's own reader accepts.
// Ids at or beyond numGlyphs are ignored. A damaged font raises
// OutOfBoundsRead; one whose 'loca' points many glyphs at the same large
// outline, so that the subset would grow past any real font's, raises
// std::length_error.
std::vector<std::uint8_t> buildSubsetFont(const TrueTypeFont& font,
                                          const std::vector<std::uint16_t>& usedGlyphIds);

// The six capital letters that prefix the subset's font name. They depend on
// the sorted glyph ids alone, so saving the same glyphs again gives the same
// name, and a different set almost always a different one.
std::string subsetTag(const std::vector<std::uint16_t>& sortedGlyphIds);

}  // namespace quillet

#pragma once

#include <cstdint>
#include <vector>

#include "fonts/glyph_outlines.h"

namespace quillet {

// The glyphs a subset must carry: glyph 0, the used glyphs and, through
// composite glyphs, every glyph they are drawn from, however deeply nested.
// Indexed by glyph id, numGlyphs long; ids at or beyond numGlyphs are
// dropped, used or referenced. Raises OutOfBoundsRead for a damaged outline
// of a glyph it has to look into.
std::vector<bool> keptGlyphs(const GlyphOutlines& outlines, std::uint16_t numGlyphs,
                             const std::vector<std::uint16_t>& usedGlyphIds);

}  // namespace quillet

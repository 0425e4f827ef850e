#pragma once

#include <cstdint>
#include <map>

namespace quillet {

// Glyph id to the first code point encoded with it during one save. Ordered
// by glyph id, the order in which the subset's widths and its ToUnicode CMap
// list the glyphs.
using UsedGlyphs = std::map<std::uint16_t, char32_t>;

}  // namespace quillet

#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace quillet {

// Glyph id to the first code point encoded with it during one save. Ordered
// by glyph id, the order in which the subset's widths and its ToUnicode CMap
// list the glyphs.
using UsedGlyphs = std::map<std::uint16_t, char32_t>;

// Glyph id to the characters it stands for, for a shaped font: a ligature
// stands for several, the first glyph of a cluster for the whole cluster, and
// the cluster's other glyphs for nothing (an empty text).
using GlyphTexts = std::map<std::uint16_t, std::u16string>;

}  // namespace quillet

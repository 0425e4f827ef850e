#pragma once

#include <cstddef>
#include <string>

#include "fonts/used_glyphs.h"

namespace quillet {

// The ToUnicode CMap that maps each used glyph back to its character, so that
// a reader can search and copy the text. One bfchar line per glyph in blocks
// of at most 100 (the most a bfchar block may hold), with no ranges, so the
// text depends only on the map.
std::string toUnicodeCMap(const UsedGlyphs& used);

// The same for a shaped font: each glyph to its text, at most
// kMaxToUnicodeUnits UTF-16 units of it (the whole cluster's words are carried
// by the content's ActualText where they matter); glyphs that stand for
// nothing are left out.
inline constexpr std::size_t kMaxToUnicodeUnits = 64;
std::string toUnicodeCMap(const GlyphTexts& used);

}  // namespace quillet

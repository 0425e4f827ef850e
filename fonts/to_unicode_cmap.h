#pragma once

#include <string>

#include "fonts/used_glyphs.h"

namespace quillet {

// The ToUnicode CMap that maps each used glyph back to its character, so that
// a reader can search and copy the text. One bfchar line per glyph in blocks
// of at most 100 (the most a bfchar block may hold), with no ranges, so the
// text depends only on the map.
std::string toUnicodeCMap(const UsedGlyphs& used);

}  // namespace quillet

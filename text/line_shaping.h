#pragma once

#include <string_view>
#include <vector>

#include "fonts/shaped_text.h"
#include "text/font_set.h"

namespace quillet {

// The characters of a text that no font of the set has, in order of first
// occurrence and without repeats; line feed and carriage return never count.
// When one is found and a fallback font could not be read, that font's
// sentence (FontSet::loadFailure) explains it better than the characters do.
std::vector<char32_t> unwritableCharacters(FontSet& fonts, std::u16string_view text);

// Shapes one line (no line breaks) into runs drawn left to right. A line the
// primary font writes whole, left to right, is one run of its glyphs taken
// straight from its character map, one per character, with its own widths:
// exactly the text as it was written before there were fallback fonts.
// Anything else is split by direction (the bidirectional algorithm), by
// script, and by the first font that has the script's characters (the
// primary first); runs of a fallback font are shaped by HarfBuzz, with the
// rest of the line as context. A character no font has becomes glyph 0 of
// the primary font: callers refuse such text first (unwritableCharacters).
ShapedLine shapeLine(FontSet& fonts, std::u16string_view line);

// Where each cluster of a line starts (UTF-16 indices, ascending), in the
// order it was typed: a grapheme cluster (graphemeStarts), widened to what
// shaping draws as one (a Devanagari conjunct with its vowel signs, a
// lam-alef ligature).
std::vector<std::size_t> clusterStarts(FontSet& fonts, std::u16string_view line);

}  // namespace quillet

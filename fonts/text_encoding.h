#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fonts/truetype_font.h"
#include "fonts/used_glyphs.h"

namespace quillet {

// The code points of a text that the font has no glyph for, in order of
// first occurrence and without repeats. Line feed and carriage return never
// count: callers split lines before they draw.
std::vector<char32_t> missingCharacters(const TrueTypeFont& font, std::u16string_view text);

// The first few missing characters as UTF-8, joined by single spaces, for
// the message that refuses the text; callers put their own prefix before it.
std::string missingCharactersText(const std::vector<char32_t>& missing);

// The text as a PDF hexadecimal string of two-byte glyph ids, for a font
// shown with Identity-H. Code points the font lacks become glyph 0: callers
// check the text with missingCharacters first. Each glyph is recorded in
// `used` with the first code point that brought it, so the ToUnicode CMap
// gives back the character the user typed first.
std::string encodeText(const TrueTypeFont& font, UsedGlyphs& used, std::u16string_view text);

}  // namespace quillet

#include "fonts/text_encoding.h"

#include <algorithm>
#include <set>

#include "fonts/hex_digits.h"
#include "fonts/utf16_code_points.h"

namespace quillet {

namespace {

constexpr char32_t kLineFeed = 10;
constexpr char32_t kCarriageReturn = 13;
// A message stays readable however garbled the text is.
constexpr std::size_t kMaxCharactersNamed = 5;

}  // namespace

std::vector<char32_t> missingCharacters(const TrueTypeFont& font, std::u16string_view text) {
    std::vector<char32_t> missing;
    std::set<char32_t> seen;
    for (std::size_t index = 0; index < text.size();) {
        const char32_t codePoint = nextCodePoint(text, index);
        if (codePoint == kLineFeed || codePoint == kCarriageReturn || font.glyphFor(codePoint)) continue;
        if (seen.insert(codePoint).second) missing.push_back(codePoint);
    }
    return missing;
}

std::string missingCharactersText(const std::vector<char32_t>& missing) {
    std::string text;
    const std::size_t named = std::min(missing.size(), kMaxCharactersNamed);
    for (std::size_t i = 0; i < named; ++i) {
        if (i > 0) text.push_back(' ');
        appendUtf8(text, missing[i]);
    }
    return text;
}

std::string encodeText(const TrueTypeFont& font, UsedGlyphs& used, std::u16string_view text) {
    std::string encoded = "<";
    for (std::size_t index = 0; index < text.size();) {
        const char32_t codePoint = nextCodePoint(text, index);
        const std::uint16_t glyph = font.glyphFor(codePoint).value_or(0);
        used.emplace(glyph, codePoint);
        appendHex4(encoded, glyph);
    }
    encoded.push_back('>');
    return encoded;
}

}  // namespace quillet

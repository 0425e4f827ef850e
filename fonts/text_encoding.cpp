#include "fonts/text_encoding.h"

#include <algorithm>
#include <set>

#include "fonts/hex_digits.h"
#include "unicode/utf_conversion.h"

namespace quillet {

namespace {

constexpr char32_t kLineFeed = 10;
constexpr char32_t kCarriageReturn = 13;
// A message stays readable however garbled the text is.
constexpr std::size_t kMaxCharactersNamed = 5;

// Characters a reader of the message would not see: controls, spaces other
// than the plain one, the invisible formatting characters, and a lone
// surrogate (half of a character that lost its other half).
bool isInvisible(char32_t c) {
    return (c >= 0xD800 && c <= 0xDFFF) || c < 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD || c == 0x034F ||
           c == 0x061C || c == 0x115F || c == 0x1160 || c == 0x1680 || c == 0x180E ||
           (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) ||
           c == 0x3000 || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || c == 0xFFA0 ||
           (c >= 0xFFF0 && c <= 0xFFFB) || (c >= 0xE0000 && c <= 0xE0FFF);
}

// "U+0007": four hexadecimal digits at least, as Unicode writes them.
std::string codePointName(char32_t c) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string digits;
    for (char32_t rest = c; rest != 0 || digits.size() < 4; rest >>= 4)
        digits.insert(digits.begin(), kDigits[rest & 0xF]);
    return "U+" + digits;
}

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
        if (isInvisible(missing[i]))
            text += codePointName(missing[i]);
        else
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

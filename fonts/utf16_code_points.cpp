/*
 * Decodes UTF-16 one code point at a time, joining a valid surrogate pair and passing every other
 * unit through unchanged.
 */
#include "fonts/utf16_code_points.h"

#include <cstdint>

namespace quillet {

namespace {

constexpr std::uint32_t kSurrogateMask = 0xFC00;
constexpr std::uint32_t kHighSurrogate = 0xD800;
constexpr std::uint32_t kLowSurrogate = 0xDC00;
constexpr std::uint32_t kSurrogatePayload = 0x3FF;
constexpr std::uint32_t kFirstSupplementary = 0x10000;

// The mask keeps the top six bits: D800 to DBFF are high surrogates and DC00 to DFFF are low ones.
bool isHighSurrogate(char16_t unit) {
    return (unit & kSurrogateMask) == kHighSurrogate;
}
bool isLowSurrogate(char16_t unit) {
    return (unit & kSurrogateMask) == kLowSurrogate;
}

}  // namespace

char32_t nextCodePoint(std::u16string_view text, std::size_t& index) {
    const char16_t unit = text[index++];
    if (!isHighSurrogate(unit) || index == text.size() || !isLowSurrogate(text[index])) return unit;
    const char16_t low = text[index++];
    // Example: D83D DE00 gives 0x10000 + (0x03D << 10) + 0x200 = 0x1F600.
    return kFirstSupplementary + ((unit & kSurrogatePayload) << 10) + (low & kSurrogatePayload);
}

}  // namespace quillet

#pragma once

#include <string>
#include <string_view>

namespace quillet {

// White space and line terminators in the Unicode sense of the pattern \s:
// the characters with the White_Space property (tab to carriage return,
// space, U+0085, U+00A0, U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F,
// U+205F, U+3000) and the byte-order mark U+FEFF.
bool isUnicodeWhiteSpace(char32_t character);

std::u32string withoutWhiteSpace(std::u32string_view text);

}  // namespace quillet

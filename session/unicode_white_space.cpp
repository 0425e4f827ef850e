/*
 * Tests characters against a fixed white-space set and strips them from UTF-32 text, which the
 * signed-copy check uses to compare typed text with a page's text whatever the spacing.
 */
#include "session/unicode_white_space.h"

#include <algorithm>

namespace quillet {

bool isUnicodeWhiteSpace(char32_t c) {
    switch (c) {
        case U'\t':
        case U'\n':
        case U'\v':
        case U'\f':
        case U'\r':
        case U' ':
        case U'\u0085':
        case U'\u00A0':
        case U'\u1680':
        case U'\u2028':
        case U'\u2029':
        case U'\u202F':
        case U'\u205F':
        case U'\u3000':
        case U'\uFEFF':
            return true;
        default:
            // One range test covers the eleven spaces of varied widths from U+2000 to U+200A.
            return c >= U'\u2000' && c <= U'\u200A';
    }
}

std::u32string withoutWhiteSpace(std::u32string_view text) {
    std::u32string kept;
    // At most every character is kept, so the kept text never needs more room than this.
    kept.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept),
                 [](char32_t c) { return !isUnicodeWhiteSpace(c); });
    return kept;
}

}  // namespace quillet

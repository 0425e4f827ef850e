#pragma once

#include <cstdint>
#include <vector>

#include "text/code_points.h"

namespace quillet {

// The embedding level of each character of one paragraph (even: left to
// right, odd: right to left), the paragraph's direction taken from its first
// strong character, as the Unicode bidirectional algorithm resolves them.
std::vector<std::uint8_t> bidiLevels(const std::vector<CodePoint>& text);

// Whether a character asks for the bidirectional algorithm at all: a
// right-to-left letter or number, or an explicit embedding, override or
// isolate. A text without one is drawn left to right as it stands.
bool needsBidi(char32_t codePoint);

// Whether a character is a strong right-to-left letter (class R or AL).
bool isRightToLeftLetter(char32_t codePoint);

// The character drawn in its place in a right-to-left run: "(" for ")".
char32_t mirrored(char32_t codePoint);

}  // namespace quillet

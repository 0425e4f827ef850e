#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillet {

// Returns the code point that starts at `index` of a UTF-16 text and moves
// `index` past it. A high surrogate directly followed by a low surrogate is
// one code point; any other unit, a lone surrogate included, stands for
// itself, so every text walks to its end without an error.
// `index` must be below text.size().
char32_t nextCodePoint(std::u16string_view text, std::size_t& index);

// Appends the UTF-16 units of a code point: one unit below U+10000 (a lone
// surrogate taken from a text stays itself), a surrogate pair up to
// U+10FFFF, and U+FFFD for anything larger.
void appendUtf16(std::u16string& out, char32_t codePoint);

// Appends the UTF-8 bytes of a code point. Surrogates and values past
// U+10FFFF have no UTF-8 form and become U+FFFD.
void appendUtf8(std::string& out, char32_t codePoint);

// Each maximal ill-formed subsequence (a stray continuation byte, a lead byte
// that can never start a character, a truncated, overlong or surrogate
// sequence, a value past U+10FFFF) becomes one U+FFFD, as Unicode recommends,
// so that the same bytes always give the same text.
std::u16string utf8ToUtf16(std::string_view utf8);

bool isHighSurrogate(char32_t unit);

// The code point a high and a low surrogate stand for together; nothing when
// they are not such a pair.
std::optional<char32_t> surrogatePair(char32_t high, char32_t low);

// How many bytes the well-formed UTF-8 sequence at the start of `bytes` takes;
// 0 when it does not start with one.
std::size_t wellFormedUtf8Length(std::string_view bytes);

// Lone surrogates become U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

}  // namespace quillet

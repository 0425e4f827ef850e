#pragma once

#include <cstddef>
#include <string_view>

namespace quillet {

// Returns the code point that starts at `index` of a UTF-16 text and moves
// `index` past it. A high surrogate directly followed by a low surrogate is
// one code point; any other unit, a lone surrogate included, stands for
// itself, so every text walks to its end without an error.
// `index` must be below text.size().
char32_t nextCodePoint(std::u16string_view text, std::size_t& index);

}  // namespace quillet

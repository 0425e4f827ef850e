#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace quillet {

// One character of a UTF-16 text and where it starts in it.
struct CodePoint {
    char32_t value = 0;
    std::uint32_t offset = 0;
};

// The text's characters in order; a lone surrogate stands for itself.
std::vector<CodePoint> codePoints(std::u16string_view text);

}  // namespace quillet

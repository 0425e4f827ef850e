/*
 * Splits UTF-16 text into code points with their UTF-16 start offsets; each offset is taken before
 * nextCodePoint moves index past the character.
 */
#include "text/code_points.h"

#include "unicode/utf_conversion.h"

namespace quillet {

std::vector<CodePoint> codePoints(std::u16string_view text) {
    std::vector<CodePoint> points;
    points.reserve(text.size());
    for (std::size_t index = 0; index < text.size();) {
        const auto offset = static_cast<std::uint32_t>(index);
        points.push_back({nextCodePoint(text, index), offset});
    }
    return points;
}

}  // namespace quillet

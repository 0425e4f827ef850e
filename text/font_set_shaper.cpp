/*
 * Implements LineShaper over a FontSet. Shaping, cluster and coverage queries go to the
 * line-shaping functions, and the class adds a per-unit right-to-left mask and space-free font
 * names.
 */
#include "text/font_set_shaper.h"

#include <algorithm>

#include "text/bidi_levels.h"
#include "text/code_points.h"
#include "text/line_shaping.h"

namespace quillet {

ShapedLine FontSetShaper::shape(std::u16string_view line) {
    return shapeLine(*fonts_, line);
}

std::vector<std::size_t> FontSetShaper::clusterStarts(std::u16string_view line) {
    return quillet::clusterStarts(*fonts_, line);
}

std::vector<char32_t> FontSetShaper::unwritable(std::u16string_view text) {
    return unwritableCharacters(*fonts_, text);
}

std::vector<bool> FontSetShaper::rightToLeftLetters(std::u16string_view text) {
    std::vector<bool> letters(text.size(), false);
    const std::vector<CodePoint> points = codePoints(text);
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!isRightToLeftLetter(points[i].value)) continue;
        // Every UTF-16 unit of the letter is marked. A letter at offset 3 whose next character
        // starts at 5 marks units 3 and 4.
        const std::size_t end = i + 1 < points.size() ? points[i + 1].offset : text.size();
        std::fill(letters.begin() + points[i].offset, letters.begin() + end, true);
    }
    return letters;
}

std::string FontSetShaper::postScriptName(std::size_t index) {
    std::string name(fonts_->name(index));
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    return name;
}

}  // namespace quillet

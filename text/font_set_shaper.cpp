#include "text/font_set_shaper.h"

#include <algorithm>

#include "text/line_shaping.h"

namespace quillet {

ShapedLine FontSetShaper::shape(std::u16string_view line) {
    return shapeLine(*fonts_, line);
}

std::vector<char32_t> FontSetShaper::unwritable(std::u16string_view text) {
    return unwritableCharacters(*fonts_, text);
}

std::string FontSetShaper::postScriptName(std::size_t index) {
    std::string name(fonts_->name(index));
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    return name;
}

}  // namespace quillet

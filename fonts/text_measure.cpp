/*
 * Measures a text item's box. The text is split at line feeds and the widest line is taken; a
 * margin is added and a minimum width enforced. Each line adds 1.2 times the font size to the
 * height. A line is measured with the font's own widths unless the font lacks one of its
 * characters and a shaper is given.
 */
#include "fonts/text_measure.h"

#include <algorithm>
#include <limits>

#include "unicode/utf_conversion.h"

namespace quillet {

namespace {

constexpr char16_t kLineFeed = u'\n';
// Keeps an empty or one-dot item large enough to see and to grab.
constexpr double kMinimumWidth = 8;
constexpr double kHorizontalMargin = 2;
constexpr double kLineHeightPerPoint = 1.2;

bool fontHasAll(const TrueTypeFont& font, std::u16string_view line) {
    for (std::size_t i = 0; i < line.size();)
        if (!font.glyphFor(nextCodePoint(line, i))) return false;
    return true;
}

double lineWidth(const TrueTypeFont& font, std::u16string_view line, double fontSize, LineShaper* shaper) {
    // Shaping is used only when a shaper exists and the primary font lacks some character of the
    // line.
    if (!shaper || fontHasAll(font, line)) return font.textWidth(line, fontSize);
    return shapedWidth(shaper->shape(line), fontSize);
}

}  // namespace

TextBoxSize measureTextItem(const TrueTypeFont& font, std::u16string_view text, double fontSize,
                            LineShaper* shaper) {
    // Starting at the lowest double lets the first line always set the width. The loop runs at
    // least once, so empty text still measures one empty line.
    double widest = std::numeric_limits<double>::lowest();
    std::size_t lines = 0;
    std::size_t lineStart = 0;
    for (;;) {
        const std::size_t lineEnd = text.find(kLineFeed, lineStart);
        widest =
            std::max(widest, lineWidth(font, text.substr(lineStart, lineEnd - lineStart), fontSize, shaper));
        ++lines;
        if (lineEnd == std::u16string_view::npos) break;
        lineStart = lineEnd + 1;
    }
    // Two lines at 10 points give a height of 2 × 10 × 1.2 = 24. A widest line of 3 points gives
    // max(8, 5) = 8.
    return TextBoxSize{std::max(kMinimumWidth, widest + kHorizontalMargin),
                       static_cast<double>(lines) * fontSize * kLineHeightPerPoint};
}

}  // namespace quillet

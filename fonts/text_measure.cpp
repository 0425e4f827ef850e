#include "fonts/text_measure.h"

#include <algorithm>
#include <limits>

namespace quillet {

namespace {

constexpr char16_t kLineFeed = u'\n';
// Keeps an empty or one-dot item large enough to see and to grab.
constexpr double kMinimumWidth = 8;
constexpr double kHorizontalMargin = 2;
constexpr double kLineHeightPerPoint = 1.2;

}  // namespace

TextBoxSize measureTextItem(const TrueTypeFont& font, std::u16string_view text, double fontSize) {
    double widest = std::numeric_limits<double>::lowest();
    std::size_t lines = 0;
    std::size_t lineStart = 0;
    for (;;) {
        const std::size_t lineEnd = text.find(kLineFeed, lineStart);
        widest = std::max(widest, font.textWidth(text.substr(lineStart, lineEnd - lineStart), fontSize));
        ++lines;
        if (lineEnd == std::u16string_view::npos) break;
        lineStart = lineEnd + 1;
    }
    return TextBoxSize{std::max(kMinimumWidth, widest + kHorizontalMargin),
                       static_cast<double>(lines) * fontSize * kLineHeightPerPoint};
}

}  // namespace quillet

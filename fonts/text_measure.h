#pragma once

#include <string_view>

#include "fonts/line_shaper.h"
#include "fonts/truetype_font.h"

namespace quillet {

// In points.
struct TextBoxSize {
    double width = 0;
    double height = 0;
};

// The box of a text or date item: as wide as its widest line plus a margin,
// never narrower than a grabbable minimum, and one line height per line.
// Lines end at line feeds. A line with characters the font lacks is measured
// as the shaper shapes it, or, without one, with glyph 0 for them.
TextBoxSize measureTextItem(const TrueTypeFont& font, std::u16string_view text, double fontSize,
                            LineShaper* shaper = nullptr);

}  // namespace quillet

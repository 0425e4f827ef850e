#pragma once

#include "fonts/truetype_font.h"

namespace quillet {

// PDF glyph space: widths and font descriptor values are in thousandths of
// the font size.
constexpr double kGlyphSpaceUnitsPerEm = 1000;

// unitsPerEm as a divisor. A font that gives 0 is taken to be drawn in glyph
// space already, so that measuring and the PDF metrics stay finite.
double scalingUnitsPerEm(const TrueTypeFont& font);

// A value in font units scaled to glyph space and rounded to the nearest
// integer, halves away from zero: the numbers of /W and the font descriptor.
long roundedThousandths(const TrueTypeFont& font, double fontUnits);

}  // namespace quillet

#pragma once

#include <cstdint>

namespace quillet {

// PDF glyph space: widths and font descriptor values are in thousandths of
// the font size.
constexpr double kGlyphSpaceUnitsPerEm = 1000;

// A font's unitsPerEm as a divisor. A font that gives 0 is taken to be drawn
// in glyph space already, so that measuring and the PDF metrics stay finite.
double scalingUnitsPerEm(std::uint16_t unitsPerEm);

// A value in the font units of a font with `unitsPerEm`, scaled to glyph space
// and rounded to the nearest integer, halves away from zero: the numbers of /W
// and the font descriptor.
long roundedThousandths(std::uint16_t unitsPerEm, double fontUnits);

}  // namespace quillet

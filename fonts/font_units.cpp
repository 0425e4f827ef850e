#include "fonts/font_units.h"

#include <cmath>

namespace quillet {

double scalingUnitsPerEm(std::uint16_t unitsPerEm) {
    return unitsPerEm == 0 ? kGlyphSpaceUnitsPerEm : unitsPerEm;
}

long roundedThousandths(std::uint16_t unitsPerEm, double fontUnits) {
    // The scale is formed first, so every number of one font is multiplied by the same factor.
    const double scale = kGlyphSpaceUnitsPerEm / scalingUnitsPerEm(unitsPerEm);
    return std::lround(fontUnits * scale);
}

}  // namespace quillet

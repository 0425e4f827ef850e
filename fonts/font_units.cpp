#include "fonts/font_units.h"

#include <cmath>

namespace quillet {

double scalingUnitsPerEm(const TrueTypeFont& font) {
    return font.unitsPerEm() == 0 ? kGlyphSpaceUnitsPerEm : font.unitsPerEm();
}

long roundedThousandths(const TrueTypeFont& font, double fontUnits) {
    // The scale is formed first, so every number of one font is multiplied by the same factor.
    const double scale = kGlyphSpaceUnitsPerEm / scalingUnitsPerEm(font);
    return std::lround(fontUnits * scale);
}

}  // namespace quillet

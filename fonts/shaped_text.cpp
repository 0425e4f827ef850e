/*
 * Gives widths in points. A run's glyph advances are summed in 64-bit font units and scaled by the
 * size over the run's units per em; a line's width is the sum of its runs' widths.
 */
#include "fonts/shaped_text.h"

#include "fonts/font_units.h"

namespace quillet {

double shapedWidth(const ShapedRun& run, double size) {
    std::int64_t units = 0;
    for (const ShapedGlyph& glyph : run.glyphs) units += glyph.advance;
    return static_cast<double>(units) * size / scalingUnitsPerEm(run.unitsPerEm);
}

double shapedWidth(const ShapedLine& line, double size) {
    double width = 0;
    for (const ShapedRun& run : line) width += shapedWidth(run, size);
    return width;
}

}  // namespace quillet

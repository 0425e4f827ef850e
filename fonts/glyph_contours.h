#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fonts/truetype_font.h"

namespace quillet {

// One point of a TrueType outline in font units, y up. Off-curve points are
// the control points of quadratic curves; two in a row imply an on-curve
// point half-way between them.
struct OutlinePoint {
    double x = 0;
    double y = 0;
    bool onCurve = true;
};

using QuadraticContour = std::vector<OutlinePoint>;

// A glyph's outline is read from a file we do not trust; these bound what
// one glyph may cost however its composites refer to each other.
constexpr int kMaxCompositeDepth = 8;
constexpr std::size_t kMaxGlyphOutlinePoints = 20'000;
constexpr std::size_t kMaxGlyphComponents = 512;

// The closed contours of one glyph from 'glyf', composites resolved into
// their components' contours moved and scaled as the composite says. A glyph
// without an outline (a space) has none. Raises UserMessageError "The font
// file is damaged." when the outline runs past its bytes, its flags or end
// points contradict each other, a composite nests deeper than
// kMaxCompositeDepth or names a glyph the font does not have, or the glyph
// passes kMaxGlyphOutlinePoints or kMaxGlyphComponents.
std::vector<QuadraticContour> glyphContours(const TrueTypeFont& font, std::uint16_t glyphId);

}  // namespace quillet

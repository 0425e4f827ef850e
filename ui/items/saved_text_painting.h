#pragma once

#include <QRawFont>
#include <string>

#include "fonts/truetype_font.h"

class QPainter;

namespace quillet {

// Paints the lines of a text or date item as the saved copy writes them, in
// a painter whose unit is the point and whose origin is the item's top left:
// each character's glyph of the editor's font by the font's own character
// map (glyph 0 for one it lacks), placed by the font's advances rounded to
// thousandths of the size as the copy lists them, without kerning or
// shaping, starting one point in, line k's baseline at the font's ascent
// plus 1.2 sizes per line before it. `raw` is the same font file for Qt.
void paintSavedText(QPainter& painter, const std::string& text, double fontSize, const TrueTypeFont& font,
                    QRawFont raw);

}  // namespace quillet

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/truetype_font.h"
#include "pdf/write/pdf_update.h"

namespace quillet {

// Writes, as new objects of the update, a subset of the font with the given
// glyphs (FontFile2), its descriptor, a CIDFontType2 font with the glyphs'
// widths (CIDToGIDMap Identity) and the ToUnicode CMap, and then, under
// `reference`, the Type0 font (Identity-H) that a page shows text with. The
// base name is "<subset tag>+<baseName>".
void writeType0Font(PdfUpdate& update, const PdfRef& reference, const TrueTypeFont& font,
                    std::string_view baseName, const std::vector<std::uint16_t>& glyphs,
                    const std::string& toUnicode);

// The width of a glyph in thousandths of the font size, as /W gives it.
long glyphWidth(const TrueTypeFont& font, std::uint16_t glyph);

}  // namespace quillet

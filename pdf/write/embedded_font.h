#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/truetype_font.h"
#include "fonts/used_glyphs.h"
#include "pdf/write/pdf_update.h"

namespace quillet {

// The embedded PublicSans of one save: collects the glyphs the save's text
// uses and, at the end, writes one Type0 font with a subset of them.
class EmbeddedFont {
public:
    // Parses the font; fails with the font reader's messages.
    explicit EmbeddedFont(std::vector<std::uint8_t> fontBytes);

    // The Type0 font's reference, reserved in the update on first use.
    std::shared_ptr<PdfRef> fontReference(PdfUpdate& update);
    // Writes FontFile2, descriptor, CID font and ToUnicode, and the Type0
    // dictionary under the reserved reference; nothing when no text was placed.
    void writeFontObjects(PdfUpdate& update) const;

    const TrueTypeFont& font() const { return font_; }
    UsedGlyphs& usedGlyphs() { return used_; }
    const UsedGlyphs& usedGlyphs() const { return used_; }

private:
    TrueTypeFont font_;
    UsedGlyphs used_;
    std::shared_ptr<PdfRef> reference_;
};

// The text as a hexadecimal string of glyph codes for the embedded font,
// recording the glyphs it uses.
std::string encodeText(EmbeddedFont& font, std::u16string_view text);

}  // namespace quillet

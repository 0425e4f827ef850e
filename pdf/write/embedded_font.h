#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/line_shaper.h"
#include "fonts/truetype_font.h"
#include "fonts/used_glyphs.h"
#include "pdf/write/pdf_update.h"

namespace quillet {

// The embedded fonts of one save: PublicSans, and the fallback fonts that
// text in other scripts needs. Collects the glyphs the save's text uses and,
// at the end, writes one Type0 font with a subset of them per font used.
class EmbeddedFont {
public:
    // Parses the font; fails with the font reader's messages. Without a
    // shaper only what PublicSans has can be written.
    explicit EmbeddedFont(std::vector<std::uint8_t> fontBytes, std::shared_ptr<LineShaper> shaper = nullptr);

    // PublicSans's Type0 font reference, reserved in the update on first use.
    std::shared_ptr<PdfRef> fontReference(PdfUpdate& update);
    // A fallback font's reference (index 1 onwards), reserved on first use.
    std::shared_ptr<PdfRef> fallbackReference(PdfUpdate& update, std::size_t index);
    // Writes FontFile2, descriptor, CID font and ToUnicode, and the Type0
    // dictionary under each reserved reference; nothing when no text was placed.
    void writeFontObjects(PdfUpdate& update) const;

    const TrueTypeFont& font() const { return font_; }
    UsedGlyphs& usedGlyphs() { return used_; }
    const UsedGlyphs& usedGlyphs() const { return used_; }
    // Nothing when the save writes PublicSans only.
    LineShaper* shaper() const { return shaper_.get(); }
    GlyphTexts& fallbackGlyphs(std::size_t index) { return fallbacks_[index].used; }

private:
    struct Fallback {
        GlyphTexts used;
        std::shared_ptr<PdfRef> reference;
    };

    TrueTypeFont font_;
    UsedGlyphs used_;
    std::shared_ptr<PdfRef> reference_;
    std::shared_ptr<LineShaper> shaper_;
    std::map<std::size_t, Fallback> fallbacks_;
};

// The text as a hexadecimal string of glyph codes for the embedded font,
// recording the glyphs it uses.
std::string encodeText(EmbeddedFont& font, std::u16string_view text);

}  // namespace quillet
